// The seven-day sign-in: each calendar day on which the player presses the
// sign-in button (or today's card) claims the next day of a one-time series
// of seven; its dress items are granted and shown one after another by the
// congratulation window. Days need not be consecutive. After the seventh
// claim the series is complete for good and the sign-in suit of the book
// counts as won.
//
// States: claimable (a new calendar day since the last claim, fewer than 7
// days claimed): the claimed cards ticked, the next one highlighted with a
// turning glow, the button on; claimed today: the last claimed card
// highlighted, the button off; complete (7 days): every card ticked.
// Open arguments: none.
#pragma once

#include <vector>

#include "engine/core/components.h"
#include "engine/core/tween.h"
#include "game/core/panel.h"
#include "game/core/shared/pop_window.h"

namespace game {

class SigninPanel final : public Panel<SigninPanel, PopWindow> {
 public:
  static constexpr PanelSetup kSetup{"SigninPanel", "SigninPanel", PanelOrder::CanvasWindows};
  static constexpr int kDays = 7;

  // Whether a day can be claimed now: a new calendar day on the "Signin" key
  // and at most 6 days claimed. A last claim dated after today (the clock
  // was set back) is not followed by a new day, whatever the key's
  // field-by-field test says. The first read ever stores yesterday.
  static bool IsClaimable();
  // Days claimed so far, 0 to 7.
  static int ClaimedDays();

  void Inited() override;

  // The claim of the sign-in button and of today's card; nothing unless a
  // day is claimable (so a second press on the same day does nothing).
  void Claim();

  std::vector<engine::Weak<engine::RectTransform>> dayCells;
  engine::Weak<engine::Button> signinButton;
  engine::Weak<engine::Text> signinText;
  engine::Weak<engine::RectTransform> BG;

  // The endless turn of today's highlight (inactive when none turns).
  engine::Tween todayTurn;

 private:
  void RefreshButton();
  void RefreshDes();
  void ShowCells();
  void ShowRewards();
};

}  // namespace game
