// Landings of every cell kind: payouts, daily limits, popups and their ads.
#include <gtest/gtest.h>

#include <algorithm>

#include "board_fixture.h"
#include "game/book/book_reward_panel.h"
#include "game/dice/addappoint_panel.h"
#include "game/dice/dice_grid.h"
#include "game/wheel/turn_reward_panel.h"

using namespace game;

namespace {

// Lands on single board cells and checks what each landing pays, counts, opens and logs. A test
// describes a cell with Row, puts it on the board with Cell and lands on it through Land, then
// reads the stored totals and the texts of the popup. The ad service is a fake: pressing the
// popup's button only records a position, and the reward comes when the test calls ads_->Pay().
// Popups outlive a landing, so tests that land again on the same cell and expect no popup must
// call CloseAll first.
class CellsTest : public dice_test::BoardTest {
 protected:
  void TearDown() override {
    // The cells go while the base fixture still stands, because they work on slots placed in its
    // scene.
    Dice().DiceGridList.clear();
    cells_.clear();
    BoardTest::TearDown();
  }
  // A cell of `row`'s kind in a slot of its own (at a place on no axis).
  DiceGridBase* Cell(DiceMapJsonObject row) {
    // The cell is made from the ID alone, so its row has to be in the table first. Each test uses
    // IDs of its own, 50 to 61, which also keeps the slot names apart.
    Dice().GridMapTable.emplace(row.ID, row);
    engine::GameObject* slot = scene_->Find("CanvasRoot/Canvas")->AddChild("Slot" + std::to_string(row.ID));
    slot->rect().SetAnchoredPosition({-300, -450});
    slot->rect().SetSizeDelta({140, 140});
    // cells_ owns the cell. The raw pointer handed out stays good when the vector grows, since
    // only the unique_ptr moves, and ends with TearDown.
    cells_.push_back(MakeDiceGrid(&slot->rect(), row.ID));
    return cells_.back().get();
  }
  // maxValue counts landings per day and matters only with ceiling set. language holds two text
  // ids: first the ad button's, then the decline button's.
  static DiceMapJsonObject Row(int id, GridInstanceType kind, DiceAwardType award, int value, int maxValue,
                               bool ceiling, bool ads, std::vector<int> language = {}) {
    DiceMapJsonObject r;
    r.ID = id;
    r.gridType = static_cast<int>(kind);
    r.awardType = static_cast<int>(award);
    r.Value = value;
    r.maxValue = maxValue;
    r.ceiling = ceiling;
    r.adlanguage = ads;
    r.language = std::move(language);
    r.group = {1, 1, 1, 1, 1, 1};
    return r;
  }
  // Lands, then reports the popup (null when none opened).
  template <class P>
  P* Land(DiceGridBase* cell) {
    // The result comes from asking the panel manager, not from the cell. A popup of type P left
    // open by an earlier landing would be reported as well, and a popup of another type gives
    // null.
    cell->OnTrigger();
    return PC().Get<P>();
  }
  static void CloseAll() {
    for (const char* name : {"BookRewardPanel", "BookRewardSuitPanel", "TurnRewardPanel", "AddappointPanel"})
      PC().Close(name);
    Seconds(0.05);
  }
  std::vector<std::unique_ptr<DiceGridBase>> cells_;
};

// Landings 1 to 3 bring the gold to 100, 200 and 300 while the popup counts 1/3 to 3/3. The fourth
// pays nothing and shows one toast.
TEST_F(CellsTest, GoldCapOfThreeOverTwoDays) {
  Data().SetWishGold(0);
  DiceGridBase* gold = Cell(Row(50, GridInstanceType::Gold, DiceAwardType::Gold, 100, 3, true, true, {10350, 10351}));
  for (int landing = 1; landing <= 3; ++landing) {
    SCOPED_TRACE(landing);
    auto* popup = Land<BookRewardPanel>(gold);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Data().WishGold(), 100 * landing);
    EXPECT_EQ(TextAt(popup, "BG/Image/Text"), "X100");
    EXPECT_EQ(TextAt(popup, "BG/des"), Lang(10234, landing, 3));
    EXPECT_TRUE(popup->rewardInfo.isGold);
    CloseAll();
  }
  EXPECT_TRUE(TakeShownToasts().empty());
  EXPECT_EQ(Land<BookRewardPanel>(gold), nullptr);  // the fourth landing of the day
  EXPECT_EQ(Data().WishGold(), 300);
  EXPECT_EQ(TakeShownToasts(), std::vector<std::string>{Lang(10232)});
  // The next day counts from 0 again.
  engine::WallClock::Set(engine::CivilTime{2026, 3, 5, 8, 0, 0, 0});
  auto* popup = Land<BookRewardPanel>(gold);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Data().WishGold(), 400);
  EXPECT_EQ(TextAt(popup, "BG/des"), Lang(10234, 1, 3));
}

TEST_F(CellsTest, EveryLandingBouncesAndIsTrackedEvenAtTheLimit) {
  DiceGridBase* gold = Cell(Row(51, GridInstanceType::Gold, DiceAwardType::Gold, 10, 1, true, false, {10350}));
  Events();
  // Taken before the first landing, so both bounces are measured against the scale at rest.
  const engine::Vector3 rest = gold->transform->localScale();
  Land<BookRewardPanel>(gold);
  Seconds(0.1);
  EXPECT_GT(gold->transform->localScale().x, rest.x * 1.1f);  // up to 1.2 in 0.1 s
  // 0.45 s after the landing, just past the 0.4 s the bounce lasts.
  Seconds(0.35);
  EXPECT_NEAR(gold->transform->localScale().x, rest.x, 1e-4);  // up, down, up, down: back after 0.4 s
  CloseAll();
  Land<BookRewardPanel>(gold);  // at the limit: toast, no popup
  EXPECT_EQ(PC().Get<BookRewardPanel>(), nullptr);
  const auto events = Events();
  EXPECT_EQ(std::count(events.begin(), events.end(), std::string("DiceReward ID=51")), 2);
  // The first bounce is long over, so a raised scale here can only come from the landing that paid
  // nothing.
  Seconds(0.1);
  EXPECT_GT(gold->transform->localScale().x, rest.x * 1.1f);
}

// maxValue is 1 but ceiling is off, so three landings pay 3 x 150 = 450 and the day's sum for this
// award stays 0.
TEST_F(CellsTest, RowWithoutCeilingPaysEveryTimeAndCountsNothing) {
  DiceGridBase* gold = Cell(Row(52, GridInstanceType::GoldMore, DiceAwardType::GoldMore, 150, 1, false, false, {10350}));
  Data().SetWishGold(0);
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(Land<BookRewardPanel>(gold), nullptr);
    CloseAll();
  }
  EXPECT_EQ(Data().WishGold(), 450);
  EXPECT_EQ(Data().GetDiceReardSum(DiceAwardType::GoldMore), 0);
}

TEST_F(CellsTest, GoldAdPaysTheAmountOnceMoreAndTheTagCarriesTheRow) {
  Data().SetWishGold(0);
  // Starts above 0 so that the reset by the paid ad can be seen.
  Dice().StimulateNum = 3;
  auto* popup = Land<BookRewardPanel>(Cell(Row(53, GridInstanceType::Gold, DiceAwardType::Gold, 60, 12, true, true,
                                                {10350, 10351})));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(TextAt(popup, "BG/YesButton/Text"), Lang(10350));
  EXPECT_EQ(TextAt(popup, "BG/defaultButton/Text"), Lang(10351));
  Press(popup, "BG/YesButton");
  // The ad position ends in the row's ID, here 53.
  EXPECT_EQ(ads_->positions, std::vector<std::string>{"DiceRewardAds53"});
  EXPECT_EQ(Data().WishGold(), 60);  // not yet: the video runs
  ads_->Pay();
  EXPECT_EQ(Data().WishGold(), 120);
  EXPECT_EQ(Dice().StimulateNum, 0);
  EXPECT_EQ(PC().Get<BookRewardPanel>(), nullptr);
}

// The landing pays 2 and the ad adds twice the value, 4, which makes 6 in all. Gold and wish
// tickets add the value only once.
TEST_F(CellsTest, WheelTicketsWithAPaidAdGiveThreeTimesTheValue) {
  const int before = Data().TurnFreeNum();
  // The row says no ad; the wheel-ticket cell offers one anyway.
  auto* popup = Land<BookRewardPanel>(Cell(Row(54, GridInstanceType::TurnTime, DiceAwardType::TurnTime, 2, 6, true, false)));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Data().TurnFreeNum(), before + 2);
  EXPECT_TRUE(popup->FindChecked("BG/defaultButton").activeSelf());
  // The row carries no language ids, so these two button texts come from the cell itself.
  EXPECT_EQ(TextAt(popup, "BG/YesButton/Text"), Lang(10243));
  EXPECT_EQ(TextAt(popup, "BG/defaultButton/Text"), Lang(10241));
  EXPECT_EQ(TextAt(popup, "BG/des"), Lang(10235, 1, 6));
  // This is the path of a button on the board panel, so renaming that button breaks the target.
  EXPECT_EQ(popup->rewardInfo.target, "BG/Turn");
  Press(popup, "BG/YesButton");
  ads_->Pay();
  EXPECT_EQ(Data().TurnFreeNum(), before + 6);
}

TEST_F(CellsTest, WishTicketsAdPaysThemOnceMore) {
  const int before = Data().WishFreeNum();
  auto* popup = Land<BookRewardPanel>(Cell(Row(55, GridInstanceType::WishTime, DiceAwardType::WishTime, 1, 4, true, true,
                                                {10352, 10351})));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Data().WishFreeNum(), before + 1);
  EXPECT_EQ(popup->rewardInfo.target, "BG/WishButton");
  Press(popup, "BG/YesButton");
  ads_->Pay();
  EXPECT_EQ(Data().WishFreeNum(), before + 2);
}

// The row's Value of 999 is ignored: the cell pays a fixed 50, so 10 becomes 60.
TEST_F(CellsTest, DressCellPaysFiftyThroughTheWheelWindow) {
  Data().SetWishGold(10);
  auto* window = Land<TurnRewardPanel>(Cell(Row(56, GridInstanceType::DressItem, DiceAwardType::DressItem, 999, 8, true, false)));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Data().WishGold(), 60);
  EXPECT_EQ(TextAt(window, "BG/Type5/reward/Text"), "x50");
  EXPECT_EQ(TextAt(window, "BG/Des"), Lang(10225));
}

TEST_F(CellsTest, SuitCandidatesAreTheUnownedAwardSuitsAndTheSuitComesOnlyWithTheAd) {
  const std::vector<int> award = CommonData::Instance().GlobalInts("diceawards");
  // With at least three award suits this owns one or more and leaves exactly the first two as
  // candidates.
  ASSERT_GE(award.size(), 3u);
  // Own all but two.
  for (size_t i = 2; i < award.size(); ++i) Data().SetADSDressSuit(award[i]);
  auto* cell = static_cast<DiceGridSuit*>(Cell(Row(57, GridInstanceType::DressSuit, DiceAwardType::DressSuit, 0, 5, true,
                                                    true, {10353, 10354})));
  auto* popup = Land<BookRewardSuitPanel>(cell);
  ASSERT_NE(popup, nullptr);
  // The whole vector is compared, so the candidates must also keep the order of the award list.
  EXPECT_EQ(cell->suitCandidates, (std::vector<int>{award[0], award[1]}));
  const int chosen = cell->suitCandidates[static_cast<size_t>(cell->chosenIndex)];
  // Declined: nothing granted.
  Press(popup, "BG/defaultButton");
  EXPECT_EQ(Data().GetADSDressSuit().size(), award.size() - 2);
  // The next landing offers the same two again; this time the ad pays.
  popup = Land<BookRewardSuitPanel>(cell);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(cell->suitCandidates.size(), 2u);
  // Read before the ad pays, because chosenIndex points into a list that the next landing builds
  // again.
  const int offered = cell->suitCandidates[static_cast<size_t>(cell->chosenIndex)];
  Press(popup, "BG/YesButton");
  EXPECT_EQ(ads_->positions.back(), "DiceRewardAds57");
  ads_->Pay();
  auto owned = Data().GetADSDressSuit();
  EXPECT_NE(std::find(owned.begin(), owned.end(), offered), owned.end());
  // A third landing offers only the one left, without repeats.
  popup = Land<BookRewardSuitPanel>(cell);
  ASSERT_NE(popup, nullptr);
  // An assert, since the next line reads element 0.
  ASSERT_EQ(cell->suitCandidates.size(), 1u);
  EXPECT_NE(cell->suitCandidates[0], offered);
  (void)chosen;
}

// With no candidate left the cell pays 300 gold. The row's Value is 0, so the amount does not come
// from the table.
TEST_F(CellsTest, EverySuitOwnedPaysThreeHundredGoldThroughTheWheelWindow) {
  for (int id : CommonData::Instance().GlobalInts("diceawards")) Data().SetADSDressSuit(id);
  Data().SetWishGold(0);
  auto* window = Land<TurnRewardPanel>(Cell(Row(58, GridInstanceType::DressSuit, DiceAwardType::DressSuit, 0, 5, true, true,
                                                 {10353, 10354})));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Data().WishGold(), 300);
  EXPECT_EQ(TextAt(window, "BG/Type5/reward/Text"), "x300");
  EXPECT_EQ(TextAt(window, "BG/Des"), Lang(10224));
  EXPECT_EQ(PC().Get<BookRewardSuitPanel>(), nullptr);
}

// Opening the chooser must not credit anything by itself, so the count is read before and after.
TEST_F(CellsTest, AppointLandingOpensTheChooserWithoutTouchingTheCount) {
  ASSERT_EQ(State().Appoint(), 0);
  EXPECT_NE(Land<AddappointPanel>(Cell(Row(59, GridInstanceType::Appoint, DiceAwardType::Appoint, 0, 3, true, false))), nullptr);
  EXPECT_EQ(State().Appoint(), 0);
}

TEST_F(CellsTest, StartAndRestCellsOpenNothing) {
  Data().SetWishGold(5);
  Cell(Row(60, GridInstanceType::Start, DiceAwardType::None, 0, 0, false, false))->OnTrigger();
  Cell(Row(61, GridInstanceType::Game, DiceAwardType::None, 0, 0, false, false))->OnTrigger();
  // Looks at the whole panel list, so a panel of any type would fail the test.
  EXPECT_TRUE(PC().panels.empty());
  EXPECT_EQ(Data().WishGold(), 5);
}

}  // namespace
