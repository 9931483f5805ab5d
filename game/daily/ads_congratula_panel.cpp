#include "game/daily/ads_congratula_panel.h"

#include <string>

#include "engine/base/log.h"
#include "engine/core/tween.h"
#include "game/config/common_data.h"
#include "game/config/language_manager.h"
#include "game/core/shared/assets.h"

namespace game {

void AdsCongratulaPanel::OnInit() { shineStep = -5.0f; }

void AdsCongratulaPanel::Inited() {
  showImage = &Get<engine::Image>("BG/item");
  shineTransform = &FindChecked("BG/shan").rect();
  TwinkleStars("BG/star", 0.1f, 0.1f);
  LanguageManager& lang = LanguageManager::Instance();
  Get<engine::Text>("BG/YesButton/Text").SetText(lang.Text(10016));
  if (auto* title = root()->FindComponent<engine::Text>("BG/title/Text")) title->SetText(lang.Text(10054));
}

void AdsCongratulaPanel::OnShow(const PanelArgs& para) {
  const int kind = PanelArg<int>(para, 0, kTypeName);
  const int id = PanelArg<int>(para, 1, kTypeName);
  const bool room = PanelArg<int>(para, 2, kTypeName) != 0;
  std::queue<CacheRewardClass>& queue = CommonData::Instance().CacheReward;
  if (onScreen_) {
    // Opened again while an item waits for its confirm: that item stays, and
    // a single dress item given directly follows it like a queued one.
    if (queue.empty() && id != 0 && !room) queue.push(CacheRewardClass{kind, id});
    return;
  }
  if (!queue.empty()) {
    const CacheRewardClass head = queue.front();
    queue.pop();
    Show(head.bigType, head.id, room);
  } else {
    Show(kind, id, room);
  }
  onScreen_ = true;
  const int shown = ++showing_;
  // Bound per showing: a second tap of the same showing's button, played out
  // after the next item came up, must not close that one unseen.
  Rebind(&Get<engine::Button>("BG/YesButton"), [this, shown] {
    if (showing_ == shown && onScreen_) Close();
  });
}

void AdsCongratulaPanel::Show(int kind, int id, bool room) {
  shownKind_ = kind;
  shownId_ = id;
  engine::Image* image = showImage.get();
  if (!image) return;
  const auto& paths = room ? CommonData::Instance().RoomPath : CommonData::Instance().DressPath;
  auto row = paths.find(kind);
  if (row == paths.end()) {
    engine::Log::Error("congratulation window: no picture path for {} {} (item {})", room ? "room category" : "slot",
                       kind, id);
    image->SetSprite(nullptr);
  } else {
    image->SetSprite(assets::Sprite(row->second.picName, std::to_string(id)));
  }
  // Each new item pops in, so one showing is told from the next.
  engine::RectTransform& rt = image->rect();
  engine::KillTweens(rt);
  engine::TweenScale(rt, engine::Vector3::one(), 0.3f).From(engine::Vector3{0.4f, 0.4f, 1.0f}).SetEase(engine::Ease::OutBack);
}

std::optional<engine::Button*> AdsCongratulaPanel::BackButton() {
  return root()->FindComponent<engine::Button>("BG/YesButton");
}

void AdsCongratulaPanel::CloseAnimation() {
  onScreen_ = false;
  Panel::CloseAnimation();
  // Closed and cached by now: the next queued item reopens this very window
  // on the cached path, which cancels its pending destruction.
  if (!CommonData::Instance().CacheReward.empty()) PanelController::Instance().Open<AdsCongratulaPanel>(0, 0, 0);
}

}  // namespace game
