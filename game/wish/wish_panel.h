// The wish pool: draws of dress items without repetition from one of two
// pools that take turns every 14 days, counted from the first open of the
// panel ("WishweekTime", never moved afterwards). Each pool is a short list
// of wish suits ("wishweek1suit", "wishweek2suit"); its items are the wish
// items of that week (`appearWeek` 1 or 2) the player does not own yet. A
// suit whose items are all owned is won (the book then shows it as owned).
//
// Three ways to draw, each giving one item of the running pool:
//   free   one wish ticket (WishFreeNum); topped up to 2 on a new day
//   video  one rewarded video ("WishAds"), 3 a day (WishAdsNum)
//   gold   "wishcostcoin" gold; rare with the chance "seniorwishcommon" (in
//          percent) while rare items are left, and the only draw that gives them
// Free and video draws need a common item left: both buttons are disabled
// without one, and a video draw is refused before the video is asked for.
// A drawn item is saved before its reward window opens.
//
// The next pool can be looked at (its tab), not drawn from. No open arguments.
#pragma once

#include <string>
#include <vector>

#include "engine/core/components.h"
#include "game/config/records.h"
#include "game/core/panel.h"
#include "game/core/shared/pop_window.h"

namespace game {

class UICurrencyCollect;

class WishPanel final : public Panel<WishPanel, PopWindow> {
 public:
  static constexpr PanelSetup kSetup{"WishPanel", "WishPanel", PanelOrder::CanvasWindows};
  static constexpr int kPoolDays = 14;
  static constexpr int kTicketTopUp = 2;
  static constexpr int kAdDrawsPerDay = 3;
  // The layouts of the reward window: a common and a rare item.
  static constexpr int kCommonLayout = 2;
  static constexpr int kRareLayout = 3;

  // The pool running `days` whole days after the first open: 1 for days 0
  // to 13, 2 for 14 to 27, 1 again from 28, and so on (days before the
  // first open, after the clock was set back, count the same way).
  static int PoolOfDay(int days);

  void OnInit() override;
  void Inited() override;
  void Destroy(PanelBase* panel, const std::string& name) override;

  // Ticket top-up and the day's video draws on the first open of a new day.
  void DailyRefresh();
  // The draw buttons after a free or video draw (`trackUsedUp`: say so when
  // the day's video draws are used up).
  void RefreshButtons(bool trackUsedUp);
  // The free draw while tickets are left, else the video draw.
  void FreeOrAdDraw();
  void GoldDraw();
  // Wins every wish suit whose items are all owned now (once each).
  static void SuitCheck();
  // The running pool (true) or the next one, from its first suit.
  void ShowPool(bool current);
  // Browses the shown suits by `step` (-1 or +1); never past either end.
  void Browse(int step);

  void OnGoldChange(int n);

  std::vector<int> pool1Suits, pool2Suits;
  std::vector<int> currentPoolSuits, nextPoolSuits;
  std::vector<int> shownSuits;
  int shownIndex = 0;
  int currentWeek = 1;
  static constexpr const char* weekBg = "WeekBg";

  engine::Weak<engine::Button> thisWeekOff, nextWeekOff;
  engine::Weak<engine::GameObject> thisWeekOn, nextWeekOn;
  engine::Weak<engine::GameObject> buttonGroup;
  engine::Weak<engine::Button> freeWishButton, adsWishButton, goldWishButton;
  engine::Weak<engine::Text> freeWishText, adsWishText, usedUpText;
  engine::Weak<engine::GameObject> CloseButton;
  engine::Weak<engine::Button> leftButton, rightButton;
  engine::Weak<engine::RectTransform> BG;
  engine::Weak<engine::Text> suitNameText, goldText;

 private:
  // Draws one item of `list` (common or rare): saved as owned, taken off the
  // list, shown in the reward window.
  static void DrawItem(std::vector<WishItemTable>& list, bool rare);
  // Free and video draws need a common item.
  void DisableCommonDrawsWhenEmpty();
  void ShowSuit();
  void SetArrows();
  // What a video draw does once the video paid; the panel may be gone then.
  static void PayAdDraw(engine::Weak<WishPanel> self);

  bool showingCurrent_ = true;
  engine::Weak<UICurrencyCollect> ownCollect_;
  engine::Weak<UICurrencyCollect> previousCollect_;
};

// Rebuilds the running pool's lists of items not owned yet
// (CommonData::CurrentWishItemList and CurrentRareWishItemList, and the owned
// items in UnLockWishDict) for pool `week`.
void BuildWishLists(int week);

}  // namespace game
