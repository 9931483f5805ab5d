// The two reward popups of the board (and of the book, the air drop, the
// letter collection and the wheel): an item popup with a caption and a suit
// popup, each optionally offering a rewarded ad for an extra reward. The
// caller has granted the base reward already; the popups only run the
// caller's callBack once an ad has paid out, and play the closing effects.
// Open argument: para[0] RewardInfo.
#pragma once

#include <optional>

#include "engine/core/components.h"
#include "game/core/panel.h"
#include "game/core/shared/reward_info.h"
#include "game/core/shared/reward_window.h"

namespace game {

class BookRewardPanel final : public Panel<BookRewardPanel, RewardWindow> {
 public:
  static constexpr PanelSetup kSetup{"BookRewardPanel", "Windows/BookRewardPanel", PanelOrder::CanvasWindows};

  void Inited() override;
  void OnShow(const PanelArgs& para) override;
  void OpenAnimation() override;
  void CloseAnimation() override;

  engine::Weak<engine::RectTransform> BG;
  engine::Weak<engine::Button> yesButton;
  engine::Weak<engine::Text> yesText;
  engine::Weak<engine::Button> defaultButton;
  engine::Weak<engine::Text> defaultText;
  RewardInfo rewardInfo;

 private:
  void WatchAd();
  // After a confirm without ad or a decline: five rolls or more open the
  // interstitial gate (no interstitial is ever shown).
  static void InterstitialCheck();
};

class BookRewardSuitPanel final : public Panel<BookRewardSuitPanel, RewardWindow> {
 public:
  static constexpr PanelSetup kSetup{"BookRewardSuitPanel", "Windows/BookRewardSuitPanel", PanelOrder::CanvasWindows};

  void Inited() override;
  void OnShow(const PanelArgs& para) override;
  void CloseAnimation() override;
  // The back key declines the offered ad, or confirms when none is offered
  // (the window has no close button of its own).
  std::optional<engine::Button*> BackButton() override;

  engine::Weak<engine::Button> yesButton;
  engine::Weak<engine::Text> yesText;
  engine::Weak<engine::Button> defaultButton;
  engine::Weak<engine::Text> defaultText;
  bool adStarted = false;
  RewardInfo rewardInfo;
};

}  // namespace game
