/*
 * Shows one drawn dress item in the layout for common or rare items and lets its picture fly off
 * on closing. Inited gathers the parts that both layouts share; OnShow then switches on one layout
 * and points showImage at the picture inside it. OnClosed needs that reference and itemFlyFlag, so
 * a window that was never shown starts no flight.
 */
#include "game/wish/wish_reward_panel.h"

#include <any>

#include "engine/base/log.h"
#include "game/config/common_data.h"
#include "game/config/language_manager.h"
#include "game/core/event_center.h"
#include "game/core/shared/assets.h"
#include "game/currency/currency_collect.h"
#include "game/dress/big_equip_type.h"
#include "game/state/game_data.h"

namespace game {

namespace {

// The slot argument comes as BigEquipType or as its int.
int SlotArg(const PanelArgs& para, const char* panel) {
  if (!para.empty())
    if (const auto* slot = std::any_cast<BigEquipType>(&para[0])) return static_cast<int>(*slot);
  return PanelArg<int>(para, 0, panel);
}

}  // namespace

void WishRewardPanel::OnInit() {
  shineStep = -2.0f;
  Listen(EventType::GoldChange, &WishRewardPanel::OnGoldChange);
}

void WishRewardPanel::Inited() {
  BG = &FindChecked("BG");
  hlhs = &Get<engine::Image>("hlhs");
  shineTransform = &FindChecked("BG/shan").rect();
  goldText = &Get<engine::Text>("BG/Gold/Text");
  OnClickEventForButton(&Get<engine::Button>("BG/YesButton"), [this] { Close(); });
  Get<engine::Text>("BG/YesButton/Text").SetText(LanguageManager::Instance().Text(10066));
  Get<engine::Text>("BG/title/Text").SetText(LanguageManager::Instance().Text(10054));
  TwinkleStars("BG/star", 0.3f, 0.3f);
}

void WishRewardPanel::OnShow(const PanelArgs& para) {
  const int slot = SlotArg(para, kTypeName);
  const int id = PanelArg<int>(para, 1, kTypeName);
  // Argument 2 is not read; WishPanel sends 0 there.
  layout = PanelArg<int>(para, 3, kTypeName);
  if (layout != 2 && layout != 3) {
    engine::Log::Error("WishRewardPanel: layout {} does not exist; the common one shows", layout);
    layout = 2;
  }
  // Runs after the layout is corrected, so exactly one of the two is active: for 3, Type2 goes off
  // and Type3 on.
  for (int k : {2, 3}) FindChecked("BG/Type" + std::to_string(k)).SetActive(k == layout);
  OnGoldChange(GameData::Instance().WishGold());
  showImage = &Get<engine::Image>("BG/Type" + std::to_string(layout) + "/reward/Image");
  // Set before the bundle is looked up, so the flight takes place even when no picture is found.
  itemFlyFlag = true;
  const auto& paths = CommonData::Instance().DressPath;
  auto path = paths.find(slot);
  if (path == paths.end()) {
    engine::Log::Error("WishRewardPanel: item {} has the slot {}, which has no picture bundle", id, slot);
    return;
  }
  showImage->SetSprite(assets::Sprite(path->second.picName, std::to_string(id)));
}

void WishRewardPanel::OpenAnimation() { FlashOpen(hlhs.get(), BG.get()); }

void WishRewardPanel::OnClosed() {
  if (!itemFlyFlag) return;
  UICurrencyCollect* fx = UICurrencyCollect::_instance.get();
  engine::Image* picture = showImage.get();
  // Without an active collector, or with the picture already gone, the window closes with no
  // flight.
  if (!fx || !picture) return;
  // The picture's parent flies, so whatever else the frame holds goes along.
  if (engine::GameObject* frame = picture->gameObject()->parent()) fx->FlyDressItem(*frame);
}

// The optional always holds a value; null inside it means that the button is missing or not active
// yet.
std::optional<engine::Button*> WishRewardPanel::BackButton() {
  auto* yes = root()->FindComponent<engine::Button>("BG/YesButton");
  return yes && yes->gameObject()->activeInHierarchy() ? yes : nullptr;
}

void WishRewardPanel::OnGoldChange(int n) {
  if (auto* t = goldText.get()) t->SetText(std::to_string(n));
}

}  // namespace game
