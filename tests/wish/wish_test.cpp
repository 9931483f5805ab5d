// The wish pool: which pool runs, the daily counts, the three draws and what
// each gives, suits won by a draw, the tabs and arrows; its reward window and
// its details window.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "book_fixture.h"
#include "game/core/date_time.h"
#include "game/core/loading_panel.h"
#include "game/dice/dice_panel.h"
#include "game/state/helper.h"
#include "game/wish/register.h"
#include "game/wish/wish_details_panel.h"
#include "game/wish/wish_panel.h"
#include "game/wish/wish_reward_panel.h"

namespace book_test {
namespace {

using game::WishPanel;

// Runs the wish pool against the shipped tables, with player data, clock and settings changed per
// test. Many tests open the pool several times, since its lists and daily counts are set up on
// opening.
class WishTest : public BookWishTest {
 protected:
  void SetUp() override {
    BookWishTest::SetUp();
    game::RegisterWishPanels();
  }

  // The pool, opened as its buttons open it and popped fully open.
  WishPanel* OpenWish() {
    PC().OpenByName("WishPanel");
    // Waits out the pop, so that positions and buttons are in their final state.
    Seconds(0.35);
    return PC().Get<WishPanel>();
  }
  void CloseWish() {
    PC().Close(WishPanel::kTypeName);
    Seconds(0.25);
  }
  // Closes the reward window of the last draw once it has shown.
  void CloseReward() {
    // The window's content appears after a flash of about 1.5 s; waiting 1.6 s closes it in its
    // normal state.
    Seconds(1.6);
    PC().Close("WishRewardPanel");
    Frames(1);
  }
  static game::CommonData& Common() { return game::CommonData::Instance(); }
  // at() fails on an unknown key instead of adding a row, so a misspelt setting cannot go
  // unnoticed. Set it before the pool opens.
  static void SetGlobal(const std::string& key, const std::string& value) { Common().GlobalTable.at(key).param1 = value; }
  static bool Interactable(game::PanelBase* panel, const std::string& path) {
    return panel->Get<engine::Button>(path).interactable;
  }
  static bool Active(game::PanelBase* panel, const std::string& path) { return panel->FindChecked(path).activeSelf(); }
  // Every wish item of a pool, rare or common.
  static std::vector<int> PoolItems(int week, bool rare) {
    std::vector<int> ids;
    for (const auto& [id, row] : Common().WishItemTable)
      if (row.appearWeek == week && row.IsRare() == rare) ids.push_back(id);
    return ids;
  }
  static void Own(const std::vector<int>& ids) {
    // Marks the items as owned without a draw, so no ticket is spent and no suit check is asked
    // for here.
    for (int id : ids) Player().SetWishItem(id);
  }
  // The layout the open reward window shows (2 or 3), 0 when none is open.
  static int ShownLayout() {
    auto* reward = PC().Get<game::WishRewardPanel>();
    // In these tests layout 2 shows a common item and layout 3 a rare one, so the number tells
    // which kind was drawn.
    return reward ? reward->layout : 0;
  }
  static void AddDays(double days) {
    const int64_t now = engine::ToLocalMicros(engine::WallClock::Now());
    // Works in microseconds, so parts of a day count too: 0.02 days are 1728 s.
    engine::WallClock::Set(engine::FromLocalMicros(now + static_cast<int64_t>(days * 86400e6)));
  }
};

TEST_F(WishTest, ThePoolsTakeTurnsEveryFourteenDaysFromTheFirstOpen) {
  // The whole fourteens in the day number decide, rounded toward zero. Days 13 and -1 contain none
  // and give pool 1; 14 and -14 contain one and give pool 2.
  const std::pair<int, int> days[] = {{0, 1}, {13, 1}, {14, 2}, {27, 2}, {28, 1}, {-1, 1}, {-14, 2}};
  for (const auto& [day, pool] : days) EXPECT_EQ(WishPanel::PoolOfDay(day), pool) << "day " << day;

  WishPanel* wish = OpenWish();
  // The first opening stores its own time, and later pools are counted from it.
  const std::string anchor = Prefs().GetString("WishweekTime");
  EXPECT_EQ(anchor, game::FormatDateTime(engine::WallClock::Now()));
  EXPECT_EQ(wish->currentWeek, 1);
  CloseWish();
  struct Case {
    double daysLater;
    int week;
    std::vector<int> suits;
  };
  // The steps add up: 13.99 days is still the first pool, and 0.02 more makes 14.01, just past the
  // change.
  for (const Case& c : {Case{13.99, 1, {27, 28, 29}}, Case{0.02, 2, {30, 31, 32}}}) {
    SCOPED_TRACE(testing::Message() << "week " << c.week);
    AddDays(c.daysLater);
    wish = OpenWish();
    EXPECT_EQ(wish->currentWeek, c.week);
    EXPECT_EQ(wish->shownSuits, c.suits);
    // Nothing is owned yet, so the list must hold every common item of the pool.
    EXPECT_EQ(Common().CurrentWishItemList.size(), PoolItems(c.week, false).size());
    for (const auto& row : Common().CurrentWishItemList) EXPECT_EQ(row.appearWeek, c.week);
    for (const auto& row : Common().CurrentRareWishItemList) EXPECT_EQ(row.appearWeek, c.week);
    EXPECT_EQ(Prefs().GetString("WishweekTime"), anchor);  // never moved
    CloseWish();
    EXPECT_TRUE(Common().CurrentWishItemList.empty());
  }
}

TEST_F(WishTest, ANewDayTopsTicketsUpToTwoOnlyWhileTheTopUpWasUsedAndGivesThreeVideoDraws) {
  struct Case {
    const char* what;
    bool newDay;
    int tickets, topUpUntouched, videos;
    int ticketsAfter, topUpAfter, videosAfter;
  };
  // Tickets are raised to two, not by two: one becomes two and five stay five. An untouched top-up
  // blocks the next one, so zero stays zero, while the three videos come back regardless.
  const Case cases[] = {
      {"none left", true, 0, 0, 0, 2, 1, 3},
      {"one left", true, 1, 0, 1, 2, 1, 3},
      {"five from the board", true, 5, 0, 0, 5, 1, 3},
      {"yesterday's top-up untouched", true, 0, 1, 0, 0, 1, 3},
      {"the same day", false, 0, 0, 1, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Player().SetWishFreeNum(c.tickets);
    Player().SetWishFreeDayNum(c.topUpUntouched);
    Player().SetWishAdsNum(c.videos);
    if (c.newDay) {
      // Without its stored date the next opening counts as the first of a new day; the other
      // branch marks today as already seen.
      Prefs().Delete("WishNum");
    } else {
      game::Helper::SetNewDay("WishNum");
    }
    WishPanel* wish = OpenWish();
    EXPECT_EQ(Player().WishFreeNum(), c.ticketsAfter);
    EXPECT_EQ(Player().WishFreeDayNum(), c.topUpAfter);
    EXPECT_EQ(Player().WishAdsNum(), c.videosAfter);
    // Opening the pool marks the day as used, so a second opening today gives nothing more.
    EXPECT_FALSE(game::Helper::IsNewDay("WishNum"));
    const bool tickets = c.ticketsAfter > 0;
    // The ticket button and the video button take turns: one shows while tickets are left, the
    // other once they are gone.
    EXPECT_EQ(Active(wish, "BG/ButtonGroup/FreeWish"), tickets);
    EXPECT_EQ(Active(wish, "BG/ButtonGroup/FreeAdsWish"), !tickets);
    CloseWish();
  }
}

TEST_F(WishTest, FreeDrawsSpendTicketsThenVideoDrawsSpendTheDaysVideos) {
  Prefs().Delete("WishNum");
  WishPanel* wish = OpenWish();  // a new day: 2 tickets, 3 videos
  // Empties the event log, so the counts below cover the draws alone.
  Tracked();
  EXPECT_EQ(TextAt(wish, "BG/ButtonGroup/FreeWish/Text"), Lang(10179) + " x2");
  std::set<int> drawn;
  for (int ticket = 2; ticket >= 1; --ticket) {
    Press(wish, "BG/ButtonGroup/FreeWish");
    ASSERT_NE(PC().Get("WishRewardPanel"), nullptr);
    EXPECT_EQ(ShownLayout(), 2);
    const std::vector<int> owned = Player().GetWishItem();
    // `drawn` holds the items of the earlier draws, so this checks that a draw adds exactly one.
    ASSERT_EQ(owned.size(), drawn.size() + 1);
    const std::vector<int> pool = PoolItems(1, false);
    EXPECT_NE(std::find(pool.begin(), pool.end(), owned.back()), pool.end());
    EXPECT_TRUE(drawn.insert(owned.back()).second);  // never the same item twice
    EXPECT_EQ(Player().WishFreeNum(), ticket - 1);
    CloseReward();
  }
  // This counter goes up by one for each draw, whatever paid for it: 2 after the tickets and 5
  // after the videos.
  EXPECT_EQ(Player().GetCollectItem(2), 2);
  std::vector<std::string> events = Tracked();
  // "WishFree" once, for the first free draw of the day.
  EXPECT_EQ(std::count(events.begin(), events.end(), "WishFree"), 1);
  // rfind with position 0 matches at the start only, so the item number that follows may be
  // anything.
  EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("WishReward DressComonID=", 0) == 0; }), 2);
  // Spending a ticket clears the mark of an untouched top-up, which lets the next new day top up
  // again.
  EXPECT_EQ(Player().WishFreeDayNum(), 0);

  EXPECT_FALSE(Active(wish, "BG/ButtonGroup/FreeWish"));
  EXPECT_EQ(TextAt(wish, "BG/ButtonGroup/FreeAdsWish/Text"), Lang(10231) + " x3");
  for (int video = 3; video >= 1; --video) {
    Press(wish, "BG/ButtonGroup/FreeAdsWish");
    ASSERT_EQ(ads_->positions.back(), "WishAds");
    EXPECT_EQ(Player().WishAdsNum(), video);  // spent only when the video pays
    ads_->Pay();
    EXPECT_EQ(Player().WishAdsNum(), video - 1);
    EXPECT_EQ(Player().GetWishItem().size(), drawn.size() + 1);
    // Added after the size check, which compares with the number of items before this draw.
    drawn.insert(Player().GetWishItem().back());
    CloseReward();
  }
  EXPECT_EQ(Player().GetCollectItem(2), 5);
  // With the last video spent, the text replaces the "x" count and the button can no longer be
  // pressed.
  EXPECT_EQ(TextAt(wish, "BG/ButtonGroup/FreeAdsWish/Text"), Lang(10196));
  EXPECT_FALSE(Interactable(wish, "BG/ButtonGroup/FreeAdsWish"));
  EXPECT_TRUE(Active(wish, "BG/ButtonGroup/FreeAdsWish/CloseButton"));
  EXPECT_EQ(TextAt(wish, "BG/ButtonGroup/FreeAdsWish/CloseButton/Text"), Lang(10196));
  events = Tracked();
  EXPECT_NE(std::find(events.begin(), events.end(), "WishUseUp"), events.end());
}

TEST_F(WishTest, TheVideoDrawIsRefusedBeforeAnyVideoWhenNoCommonItemIsLeft) {
  Own(PoolItems(1, false));
  Player().SetWishFreeNum(0);
  Player().SetWishAdsNum(3);
  // Marks today as seen. Otherwise the opening would start a new day and bring the tickets back up
  // to two.
  game::Helper::SetNewDay("WishNum");
  WishPanel* wish = OpenWish();
  // The list holds what can still be drawn, so it is empty once every common item is owned.
  EXPECT_TRUE(Common().CurrentWishItemList.empty());
  EXPECT_FALSE(Interactable(wish, "BG/ButtonGroup/FreeWish"));
  EXPECT_FALSE(Interactable(wish, "BG/ButtonGroup/FreeAdsWish"));
  EXPECT_TRUE(Interactable(wish, "BG/ButtonGroup/GoldWish"));  // rare items remain
  wish->FreeOrAdDraw();  // a press that got through all the same
  // The check has to come before the request: a video watched for nothing would cost the player a
  // view and give no item.
  EXPECT_TRUE(ads_->positions.empty());
  EXPECT_EQ(Player().WishAdsNum(), 3);
  EXPECT_EQ(PC().Get("WishRewardPanel"), nullptr);
}

TEST_F(WishTest, TheRareChanceDecidesTheGoldDrawWhileBothKindsAreLeft) {
  struct Case {
    const char* chance;
    int firstLayout;   // while both kinds are left
    size_t firstRun;   // draws of that kind until it runs out
    int thenLayout;
  };
  // At 0 the gold draw gives common items until none are left, and at 100 rare ones. The draw
  // after that must switch to the other kind instead of failing.
  const Case cases[] = {{"0", 2, PoolItems(1, false).size(), 3}, {"100", 3, PoolItems(1, true).size(), 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "seniorwishcommon " << c.chance);
    Prefs().Delete("UnlockWishItem");
    // Ownership is kept in the stored value and in memory. Both are cleared, or the second case
    // would start with the items of the first.
    Common().UnLockWishDict.clear();
    SetGlobal("seniorwishcommon", c.chance);
    // Enough for 40 draws at 400 each; the longer run and its one extra draw have to fit in.
    Player().SetWishGold(400 * 40);
    WishPanel* wish = OpenWish();
    Tracked();
    for (size_t k = 0; k < c.firstRun; ++k) {
      // Called directly, since the price and the choice of kind are tested here and not the
      // button.
      wish->GoldDraw();
      ASSERT_EQ(ShownLayout(), c.firstLayout) << "draw " << k;
      CloseReward();
    }
    wish->GoldDraw();
    EXPECT_EQ(ShownLayout(), c.thenLayout);
    CloseReward();
    // Each draw costs 400, the one that had to switch kinds included.
    EXPECT_EQ(Player().WishGold(), 400 * 40 - 400 * static_cast<int>(c.firstRun + 1));
    const std::vector<std::string> events = Tracked();
    EXPECT_EQ(std::count(events.begin(), events.end(), "WishGold"), static_cast<long>(c.firstRun + 1));
    const char* key = c.firstLayout == 3 ? "WishReward DressRateID=" : "WishReward DressComonID=";
    // The extra draw logs the other kind's event, so this count stops at firstRun while "WishGold"
    // counts one more.
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [key](const std::string& e) { return e.rfind(key, 0) == 0; }),
              static_cast<long>(c.firstRun));
    CloseWish();
  }
}

TEST_F(WishTest, AGoldDrawWithoutTheGoldOnlySaysSo) {
  // One short of the price, the closest amount that must still be refused.
  Player().SetWishGold(399);
  WishPanel* wish = OpenWish();
  game::TakeShownToasts();
  Press(wish, "BG/ButtonGroup/GoldWish");
  EXPECT_EQ(game::TakeShownToasts(), std::vector<std::string>{Lang(10195)});
  EXPECT_EQ(Player().WishGold(), 399);
  EXPECT_TRUE(Player().GetWishItem().empty());
  // A refused draw must leave no trace: no gold spent, no item, no count and no window.
  EXPECT_EQ(Player().GetCollectItem(2), 0);
  EXPECT_EQ(PC().Get("WishRewardPanel"), nullptr);
}

TEST_F(WishTest, ASuitCompletedByAGoldDrawIsWonOnceHoweverOftenItIsChecked) {
  // Every item of suit 27 but one rare item is owned, and so is every other
  // rare item of the pool: a rare draw can only give that one.
  std::vector<int> items = Common().WishSuitTable.at(27).group.suitId;
  const int last = 11015;
  // The setup depends on this item being rare. If the table changed, the draw below could not give
  // it.
  ASSERT_TRUE(Common().WishItemTable.at(last).IsRare());
  // `items` is a copy, so the suit's own list in the table keeps all its members. The item has to
  // be in it, as erasing at the end is not allowed.
  items.erase(std::find(items.begin(), items.end(), last));
  Own(items);
  for (int rare : PoolItems(1, true))
    if (rare != last) Player().SetWishItem(rare);
  SetGlobal("seniorwishcommon", "100");
  // Pays for exactly two draws: the one that completes the suit and one after it.
  Player().SetWishGold(800);
  WishPanel* wish = OpenWish();
  Tracked();
  wish->GoldDraw();
  EXPECT_EQ(Player().GetWishItem().back(), last);
  // The suit check runs as part of the draw, so the win is stored before the reward window closes.
  EXPECT_EQ(PrefInt("WishSuitIsUnlock27"), 1);
  EXPECT_EQ(Player().SuitUnlockNum(), 1);
  std::vector<std::string> events = Tracked();
  EXPECT_NE(std::find(events.begin(), events.end(), "UnlockSuit SuitID=27"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "WishSuitUnlock27"), events.end());
  CloseReward();
  // Later draws and checks win it no more.
  wish->GoldDraw();
  // Run once more by hand. The suit is still complete, so the stored mark alone keeps it from
  // being won again.
  WishPanel::SuitCheck();
  EXPECT_EQ(Player().SuitUnlockNum(), 1);
  events = Tracked();
  EXPECT_EQ(std::count(events.begin(), events.end(), "UnlockSuit SuitID=27"), 0);
  CloseReward();
  // The book shows it as owned.
  CloseWish();
  PC().OpenByName("BookPanel");
  Seconds(0.35);
  auto* book = PC().Get("BookPanel");
  ASSERT_NE(book, nullptr);
  // The owned suits have their own list in the book; the entry named after the suit must be in it.
  EXPECT_NE(book->Find("BG/SuitPanel/Scroll ViewAlready/Viewport/mask2d/Content/BookItem27"), nullptr);
}

TEST_F(WishTest, TheArrowsBrowseThePoolAndNeverPastItsEnds) {
  struct Case {
    std::string suits;
    std::vector<std::pair<int, int>> steps;  // step, index after it
  };
  // A step past either end leaves the index where it is: with three suits, +1 from index 2 stays
  // at 2. A pool of one suit cannot move at all.
  const Case cases[] = {
      {"27#28#29", {{+1, 1}, {+1, 2}, {+1, 2}, {-1, 1}, {-1, 0}, {-1, 0}}},
      {"28", {{+1, 0}, {-1, 0}}},
      {"27#29", {{+1, 1}, {+1, 1}, {-1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.suits);
    // Written before the opening, which reads the pool's suits from this setting.
    SetGlobal("wishweek1suit", c.suits);
    WishPanel* wish = OpenWish();
    const int n = static_cast<int>(wish->shownSuits.size());
    for (const auto& [step, index] : c.steps) {
      wish->Browse(step);
      EXPECT_EQ(wish->shownIndex, index);
      // An arrow is enabled only while there is a suit on its side, so with a single suit both are
      // off.
      EXPECT_EQ(Interactable(wish, "BG/Left"), index > 0);
      EXPECT_EQ(Interactable(wish, "BG/Right"), index < n - 1);
      const int suit = wish->shownSuits[static_cast<size_t>(index)];
      EXPECT_EQ(TextAt(wish, "BG/SuitName/Text"), Lang(Common().WishSuitTable.at(suit).name));
      // The background picture is named after the suit number, which shows that picture and title
      // changed together.
      EXPECT_EQ(SpriteName(wish->BG->gameObject()->GetComponent<engine::Image>()), std::to_string(suit));
    }
    CloseWish();
  }
}

TEST_F(WishTest, TheNextPoolCanBeLookedAtButNotDrawnFrom) {
  WishPanel* wish = OpenWish();
  // Moves off the first suit, so the check for index 0 below proves that changing the tab starts
  // again at the front.
  wish->Browse(1);
  Press(wish, "BG/NextWeekC");
  EXPECT_EQ(wish->shownSuits, (std::vector<int>{30, 31, 32}));
  EXPECT_EQ(wish->shownIndex, 0);
  // Hiding the whole group takes away the ticket, video and gold draws at once.
  EXPECT_FALSE(Active(wish, "BG/ButtonGroup"));
  EXPECT_TRUE(Active(wish, "BG/NextWeekO"));
  EXPECT_FALSE(Active(wish, "BG/NextWeekC"));
  EXPECT_TRUE(Active(wish, "BG/ThisWeekC"));
  EXPECT_FALSE(Active(wish, "BG/ThisWeekO"));
  Press(wish, "BG/ThisWeekC");
  EXPECT_EQ(wish->shownSuits, (std::vector<int>{27, 28, 29}));
  EXPECT_TRUE(Active(wish, "BG/ButtonGroup"));
  EXPECT_EQ(TextAt(wish, "BG/ButtonGroup/GoldWish/Price/Text"), "x400");
}

TEST_F(WishTest, TheRewardWindowFlashesThenShowsTheItemInItsLayoutAndClosingFliesItEvenMidFlash) {
  WishPanel* wish = OpenWish();
  // Flying pictures are added as children of the pool's background, so that is where the copy is
  // looked for later.
  engine::GameObject* collect = wish->BG->gameObject();
  for (int layout : {2, 3}) {
    SCOPED_TRACE(testing::Message() << "layout " << layout);
    PC().OpenByName("WishRewardPanel", game::BigEquipType::Dress, 11015, 0, layout);
    auto* reward = PC().Get<game::WishRewardPanel>();
    ASSERT_NE(reward, nullptr);
    // Just before the end of the flash; the 0.2 s that follow carry it past the end. Until then
    // the back key has no button to press.
    Seconds(1.4);
    EXPECT_FALSE(reward->BG->activeSelf());  // the flash still runs
    EXPECT_EQ(PC().BackKeyButton(*scene_), nullptr);
    Seconds(0.2);
    EXPECT_TRUE(reward->BG->activeSelf());
    // The back key confirms: the window has no close button of its own.
    EXPECT_EQ(PC().BackKeyButton(*scene_), &reward->Get<engine::Button>("BG/YesButton"));
    EXPECT_TRUE(Active(reward, "BG/Type" + std::to_string(layout)));
    // 5 - layout is the other one of the pair: 3 for 2, and 2 for 3.
    EXPECT_FALSE(Active(reward, "BG/Type" + std::to_string(5 - layout)));
    const auto& picture = reward->Get<engine::Image>("BG/Type" + std::to_string(layout) + "/reward/Image");
    EXPECT_EQ(SpriteName(&picture), "11015");
    // The test loader puts "thumb/" before the bundle, so this shows that the thumbnail was asked
    // for, and from the bundle named in row 11.
    EXPECT_EQ(picture.sprite->bundle, "thumb/" + Common().DressPath.at(11).picName);
    PC().Close("WishRewardPanel");
    Frames(1);
  }
  // Closed during the flash: the picture flies all the same, to the details button.
  const size_t before = collect->children().size();
  PC().OpenByName("WishRewardPanel", 15, 15023, 0, 3);
  // Well inside the flash, when the item's layout has not been shown yet.
  Seconds(0.5);
  PC().Close("WishRewardPanel");
  Frames(1);
  EXPECT_EQ(PC().Get("WishRewardPanel"), nullptr);
  ASSERT_EQ(collect->children().size(), before + 1);
  // New children go to the end, so the last one is the copy made by this close.
  engine::GameObject* copy = collect->children().back().get();
  EXPECT_EQ(copy->name(), "reward(Clone)");
  Seconds(1.1);
  // By the end of the flight the copy has shrunk to nothing on the details button.
  EXPECT_FLOAT_EQ(copy->rect().localScale().x, 0.0f);
  EXPECT_LT(engine::Distance(copy->rect().position(), wish->FindChecked("BG/DetailsButton").rect().position()), 1e-3f);
}

TEST_F(WishTest, TheDetailsListEverySuitWithItsItemsOwnedOrCoveredAndRareOnesInTheirOwnCells) {
  // Suit 27 of 8 items and suit 28 of 9.
  auto& short8 = Common().WishSuitTable.at(27).group.suitId;
  // Both names refer to the table's own lists, so the new contents reach the window, provided they
  // are written before it opens.
  auto& tall9 = Common().WishSuitTable.at(28).group.suitId;
  short8 = {11015, 15023, 13028, 18011, 2010, 3010, 7012, 10007};
  tall9 = {7012, 10007, 13029, 16020, 15024, 12010, 14010, 2010, 3010};
  // 7012 belongs to both suits and 16020 to the second alone, which gives the counts 1/8 and 2/9
  // below.
  Own({7012, 16020});
  WishPanel* wish = OpenWish();
  Press(wish, "BG/DetailsButton");
  auto* details = PC().Get<game::WishDetailsPanel>();
  ASSERT_NE(details, nullptr);
  ASSERT_EQ(details->blocks.size(), 3u);
  EXPECT_EQ(details->blocks[0]->itemTransform->gameObject()->name(), "27");
  auto heightOf = [](const game::WishVerticalItem& b) { return b.itemTransform->sizeDelta().y; };
  // The ninth item needs more room, so the taller block is the one with nine.
  EXPECT_LT(heightOf(*details->blocks[0]), heightOf(*details->blocks[1]));  // 8 short, 9 tall
  EXPECT_EQ(details->blocks[0]->itemTransform->gameObject()->FindComponentChecked<engine::Text>("title").text,
            Lang(10400) + "(1/8)");
  EXPECT_EQ(details->blocks[1]->itemTransform->gameObject()->FindComponentChecked<engine::Text>("title").text,
            Lang(10401) + "(2/9)");
  for (const auto& item : details->blocks[1]->items) {
    engine::GameObject* cell = item->itemTransform->gameObject();
    const int id = item->wishItemRecord.ID;
    SCOPED_TRACE(id);
    // The cover lies over items that are not owned; owned ones show their picture freely.
    EXPECT_EQ(cell->Find("mask")->activeSelf(), !item->IsUnlock());
    EXPECT_EQ(item->IsUnlock(), id == 7012 || id == 16020);
    EXPECT_EQ(cell->FindComponentChecked<engine::Text>("mask/Text").text, Lang(10183));
    EXPECT_EQ(SpriteName(item->showImage.get()), std::to_string(id));
    // Rare cells come from their own template (its star badge).
    EXPECT_EQ(cell->Find("badge") != nullptr, item->wishItemRecord.IsRare());
  }
  // Makes sure the loop met a rare item that is owned; otherwise the badge check could pass on
  // common cells alone.
  EXPECT_TRUE(Common().WishItemTable.at(16020).IsRare());
}

// Opened over the board, the pool's gold counter and details button lie
// right on the board's own counter and home button, on a screen of the
// layout's height and on taller and shorter ones: no dimmed copy of them
// peeks out beside the pool's.
TEST_F(WishTest, OverTheBoardItsCounterAndDetailsButtonCoverTheBoardsOwn) {
  for (const float height : {1920.0f, 2340.0f, 1620.0f}) {
    SCOPED_TRACE(testing::Message() << "screen 1080 x " << height);
    // Resized before either window opens, so both are laid out for this height.
    scene_->FindChecked("CanvasRoot").rect().SetSizeDelta({1080, height});
    PC().OpenByName("DicePanel");
    Seconds(1.1);
    game::PanelBase* board = PC().Get<game::DicePanel>();
    ASSERT_NE(board, nullptr);
    WishPanel* wish = OpenWish();
    ASSERT_NE(wish, nullptr);
    Seconds(0.3);  // the pop's overshoot has settled
    const auto box = [](const engine::GameObject& obj) {
      engine::Vector3 c[4];
      obj.rect().GetWorldCorners(c);
      // Corners 0 and 2 are the lower left and the upper right, enough to describe an upright box.
      return std::pair{c[0], c[2]};
    };
    // The first path is in the pool and the second in the board; the details button has to cover
    // the board's Return button.
    const std::pair<const char*, const char*> pairs[] = {{"BG/Gold", "BG/Gold"}, {"BG/DetailsButton", "BG/Return"}};
    for (const auto& [mine, theirs] : pairs) {
      SCOPED_TRACE(mine);
      const auto [lo, hi] = box(wish->FindChecked(mine));
      const auto [blo, bhi] = box(board->FindChecked(theirs));
      // The pool's box must contain the board's, with one unit to spare for rounding: if the
      // board's left edge is at 40, the pool's may be at 41 but no further right.
      EXPECT_LE(lo.x, blo.x + 1);
      EXPECT_LE(lo.y, blo.y + 1);
      EXPECT_GE(hi.x, bhi.x - 1);
      EXPECT_GE(hi.y, bhi.y - 1);
    }
    CloseWish();
    // Closed as well, so the next height starts with a newly laid out board.
    PC().Close("DicePanel");
    Frames(1);
  }
}

}  // namespace
}  // namespace book_test
