/*
 * Fills the wheel's reward window from one TurnRewardType and starts the coin flight when it
 * closes. Inited looks up the window's parts and keeps weak references to those that later calls
 * change. OnShow writes the reward into them and notes the gold in goldNum and flyGold, which
 * OnClosed reads to decide on the flight. OnGoldChange keeps the counter in step with the player's
 * gold.
 */
#include "game/wheel/turn_reward_panel.h"

#include "engine/core/tween.h"
#include "game/config/language_manager.h"
#include "game/core/event_center.h"
#include "game/core/helper_ui.h"
#include "game/currency/currency_collect.h"
#include "game/state/game_data.h"

namespace game {

void TurnRewardPanel::OnInit() {
  shineStep = -2.0f;
  Listen(EventType::GoldChange, &TurnRewardPanel::OnGoldChange);
}

void TurnRewardPanel::Inited() {
  BG = &FindChecked("BG");
  OnClickEventForButton(&Get<engine::Button>("BG/YesButton"), [this] { Close(); });
  shineTransform = &FindChecked("BG/shan").rect();
  TwinkleStars("BG/star", 0.3f, 0.3f);
  Get<engine::Text>("BG/YesButton/Text").SetText(LanguageManager::Instance().Text(10066));
  Get<engine::Text>("BG/title/Text").SetText(LanguageManager::Instance().Text(10054));
  goldText = &Get<engine::Text>("BG/Gold/Text");
  hlhs = &Get<engine::Image>("hlhs");
  showImage = &Get<engine::Image>("BG/Type5/reward/Image");
}

void TurnRewardPanel::OpenAnimation() { FlashOpen(hlhs.get(), BG.get()); }

void TurnRewardPanel::OnShow(const PanelArgs& para) {
  const TurnRewardType& reward = PanelArg<TurnRewardType>(para, 0, kTypeName);
  // Read straight from GameData, since a GoldChange event brings only later changes.
  if (auto* t = goldText.get()) t->SetText(std::to_string(GameData::Instance().WishGold()));
  goldNum = reward.num;
  if (reward.num > 0) {
    flyGold = true;
    engine::GameObject& amount = FindChecked("BG/Type5/reward/Text");
    amount.SetActive(true);
    amount.GetComponent<engine::Text>()->SetText("x" + std::to_string(reward.num));
  }
  if (!reward.des.empty()) {
    engine::GameObject& des = FindChecked("BG/Des");
    des.SetActive(true);
    des.GetComponent<engine::Text>()->SetText(reward.des);
  }
  if (auto* img = showImage.get()) img->SetSprite(reward.sprite);
}

void TurnRewardPanel::OnClosed() {
  if (!flyGold) return;
  if (UICurrencyCollect* fx = UICurrencyCollect::_instance.get()) {
    // Integer division: 57 gold gives 5, and anything under 10 gives 0.
    fx->maxIcon = goldNum / 10;
    fx->BoombToCollectCurrency(goldNum / 10);
  }
}

// The optional is engaged either way; a null pointer inside it stands for a button that is missing
// or hidden.
std::optional<engine::Button*> TurnRewardPanel::BackButton() {
  auto* yes = root()->FindComponent<engine::Button>("BG/YesButton");
  return yes && yes->gameObject()->activeInHierarchy() ? yes : nullptr;
}

void TurnRewardPanel::OnGoldChange(int n) {
  if (auto* t = goldText.get()) t->SetText(std::to_string(n));
}

}  // namespace game
