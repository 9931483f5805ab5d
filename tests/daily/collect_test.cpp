// The letter collection: rows by counter and target (once-a-day and
// repeatable), claims paying one letter not yet held, the go buttons, the
// combine into a suit or gold, and the day key written on closing.
#include <gtest/gtest.h>

#include "daily_fixture.h"
#include "game/daily/collect_panels.h"
#include "game/state/helper.h"
#include "game/wheel/turn_reward_panel.h"
#include "engine/base/clock.h"

using namespace game;

namespace {

class CollectTest : public daily_test::DailyTest {
 protected:
  void SetUp() override {
    DailyTest::SetUp();
    Helper::SetNewDay(ConstClass::CollectNewDay);  // as the launcher's day reset leaves it
  }
  CollectTextPanel* Open() {
    auto* panel = PC().Open<CollectTextPanel>();
    EXPECT_NE(panel, nullptr);
    Seconds(0.35);
    return panel;
  }
  void CloseAll() {
    for (const char* name : {WordRewardPanel::kTypeName, CollectTextPanel::kTypeName}) PC().Close(name);
    Seconds(0.3);
  }
  // Row `key` of the letter table, given a type and a target.
  static void SetRow(int key, int type, int target) {
    CollectTable& row = Common().CollectTextTable.at(key);
    row.type = type;
    row.param = target;
  }
  static std::string Row(int key) { return "BG/Scroll View/Viewport/Content/Row" + std::to_string(key); }
  // "go", "get", "done" or "" for the one look a row shows.
  static std::string Look(CollectTextPanel* panel, int key) {
    const bool go = Active(panel, Row(key) + "/LeaveButton"), get = Active(panel, Row(key) + "/GetButton"),
               done = Active(panel, Row(key) + "/FinishButton");
    if (go + get + done > 1) return "several";
    return go ? "go" : get ? "get" : done ? "done" : "";
  }
  static std::string Des(CollectTextPanel* panel, int key) { return TextAt(panel, Row(key) + "/des"); }
  static int Letters(CollectTextPanel* panel) {
    int n = 0;
    for (const auto& image : panel->letterImages) n += image.get() && image->activeSelf();
    return n;
  }
  // Takes the letter the window shows and closes it.
  static int TakeLetter() {
    auto* word = PC().Get<WordRewardPanel>();
    EXPECT_NE(word, nullptr);
    if (!word) return -2;
    const int shown = word->shownPosition;
    Press(word, "mask");
    Seconds(0.3);
    return shown;
  }
  static void HoldLetters(std::initializer_list<int> positions) {
    for (int p : positions) Game().SetCollectWord(p, false);
  }
};

TEST_F(CollectTest, AOnceADayRowCapsItsCountAtTheTargetAndIsClaimedOnce) {
  SetRow(2, 0, 5);
  Game().SetCollectItem(2, 9);
  CollectTextPanel* panel = Open();
  EXPECT_EQ(Des(panel, 2), Lang(10302, 5, 5, 5));
  EXPECT_EQ(Look(panel, 2), "get");
  EXPECT_EQ(TextAt(panel, Row(2) + "/GetButton/Text"), Lang(10066));
  DoubleTap(panel, Row(2) + "/GetButton");
  EXPECT_EQ(Look(panel, 2), "done");
  EXPECT_EQ(Game().GetCollectState(2), 2);
  EXPECT_EQ(Game().GetCollectItem(2), 9);  // a once-a-day row spends nothing
  // The back key closes the letter window as the mask does.
  auto* word = PC().Get<WordRewardPanel>();
  ASSERT_NE(word, nullptr);
  EXPECT_EQ(PC().BackKeyButton(*scene_), &word->Get<engine::Button>("mask"));
  const int letter = TakeLetter();
  EXPECT_EQ(Game().GetCollectWord(), std::vector<int>{letter});
  EXPECT_EQ(Letters(panel), 1);
  panel->items[2]->Claim();  // used up
  EXPECT_EQ(PC().Get<WordRewardPanel>(), nullptr);
  CloseAll();
  panel = Open();  // and it stays done
  EXPECT_EQ(Look(panel, 2), "done");
  EXPECT_EQ(Letters(panel), 1);
}

TEST_F(CollectTest, ARepeatableRowIsClaimedOncePerFullTargetThenGoesBackToOpen) {
  SetRow(1, 1, 3);
  Game().SetCollectItem(1, 7);
  CollectTextPanel* panel = Open();
  EXPECT_EQ(Des(panel, 1), Lang(10301, 3, 7, 3));
  Press(panel, Row(1) + "/GetButton");
  EXPECT_EQ(Game().GetCollectItem(1), 4);
  EXPECT_EQ(Des(panel, 1), Lang(10301, 3, 4, 3));
  EXPECT_EQ(Look(panel, 1), "get");
  const int first = TakeLetter();
  Press(panel, Row(1) + "/GetButton");
  EXPECT_EQ(Game().GetCollectItem(1), 1);
  EXPECT_EQ(Game().GetCollectState(1), 0);
  EXPECT_EQ(Look(panel, 1), "");  // neither claim nor go until built again
  const int second = TakeLetter();
  EXPECT_NE(first, second);
  EXPECT_EQ(Game().GetCollectWord().size(), 2u);
  panel->items[1]->Claim();
  EXPECT_EQ(Game().GetCollectItem(1), 1);
  CloseAll();
  panel = Open();
  EXPECT_EQ(Look(panel, 1), "go");
  EXPECT_EQ(Des(panel, 1), Lang(10301, 3, 1, 3));
}

TEST_F(CollectTest, RowsShowTheirLookByCounterAndState) {
  // Shipped rows: 0 sign-in (target 1), 6 videos (target 2, repeatable).
  CollectTextPanel* panel = Open();
  EXPECT_EQ(Look(panel, 0), "go");
  EXPECT_EQ(TextAt(panel, Row(0) + "/LeaveButton/Text"), Lang(10272));
  EXPECT_EQ(Look(panel, 6), "");  // videos: no go button
  EXPECT_EQ(Des(panel, 6), Lang(10306, 2, 0, 2));
  EXPECT_EQ(Letters(panel), 0);
  EXPECT_FALSE(panel->combineButton->interactable);
  EXPECT_EQ(TextAt(panel, "BG/TombrayGroup/Compound/Text"), Lang(10273));
  EXPECT_TRUE(Active(panel, "BG/titleen"));
  EXPECT_FALSE(Active(panel, "BG/titlecn"));
  CloseAll();
  Game().SetCollectItem(6, 2);
  panel = Open();
  EXPECT_EQ(Look(panel, 6), "get");
}

TEST_F(CollectTest, EachLetterIsOneNotYetHeldAndWithAllHeldAClaimPaysNone) {
  HoldLetters({0, 1, 2, 4, 5, 6});
  Game().SetCollectItem(0, 1);
  Game().SetCollectItem(3, 1);
  CollectTextPanel* panel = Open();
  EXPECT_EQ(Letters(panel), 6);
  Press(panel, Row(0) + "/GetButton");
  auto* word = PC().Get<WordRewardPanel>();
  ASSERT_NE(word, nullptr);
  EXPECT_EQ(word->shownPosition, 3);  // the only one left
  EXPECT_EQ(word->wordImage->sprite->name, "B");
  TakeLetter();
  EXPECT_TRUE(panel->combineButton->interactable);
  // All seven held: the claim is used up all the same, no letter comes.
  Press(panel, Row(3) + "/GetButton");
  EXPECT_EQ(Look(panel, 3), "done");
  EXPECT_EQ(TakeLetter(), -1);
  EXPECT_EQ(Game().GetCollectWord().size(), 7u);
}

TEST_F(CollectTest, SevenLettersCombineIntoASuitNotYetWonAndAgainTheSameDay) {
  HoldLetters({6, 5, 4, 3, 2, 1, 0});
  Game().SetADSDressSuit(21);
  Game().SetADSDressSuit(23);
  CollectTextPanel* panel = Open();
  Tracked();
  DoubleTap(panel, "BG/TombrayGroup/Compound");
  const std::vector<int> owned = Game().GetADSDressSuit();
  ASSERT_EQ(owned.size(), 3u);
  EXPECT_TRUE(owned[2] == 22 || owned[2] == 24) << owned[2];
  EXPECT_TRUE(IsOpen("BookRewardSuitPanel"));
  EXPECT_EQ(Tracked(), std::vector<std::string>{"TaskCompound"});
  EXPECT_TRUE(Game().GetCollectWord().empty());
  EXPECT_TRUE(Game().IsGetTodayCollect());
  EXPECT_EQ(Letters(panel), 0);
  EXPECT_FALSE(panel->combineButton->interactable);
  // Seven more the same day combine again.
  for (int p = 0; p < 7; ++p) {
    Game().SetCollectWord(p, false);
    panel->Word(p);
  }
  EXPECT_TRUE(panel->combineButton->interactable);
  panel->Combine();
  EXPECT_EQ(Game().GetADSDressSuit().size(), 4u);
}

TEST_F(CollectTest, WithEveryLetterSuitWonCombiningPaysThreeHundredGold) {
  for (int id : Common().GlobalInts("collectiontask")) Game().SetADSDressSuit(id);
  HoldLetters({0, 1, 2, 3, 4, 5, 6});
  const int gold = Game().WishGold();
  CollectTextPanel* panel = Open();
  Press(panel, "BG/TombrayGroup/Compound");
  EXPECT_EQ(Game().WishGold(), gold + 300);
  auto* reward = PC().Get<TurnRewardPanel>();
  ASSERT_NE(reward, nullptr);
  EXPECT_FALSE(reward->isCaching);
  EXPECT_EQ(Game().GetADSDressSuit().size(), Common().GlobalInts("collectiontask").size());
}

TEST_F(CollectTest, GoButtonsCloseTheListAndLeadToWhereTheCounterRises) {
  struct Case {
    int counter;
    const char* opens;
    bool closesRoom;
  };
  const Case cases[] = {{0, "SigninPanel", false}, {1, "TurnPanel", false},       {2, "WishPanel", false},
                        {3, "DressPanel", true},   {4, "DicePanel", true},         {5, "TestPrincessPanel", false}};
  for (const Case& c : cases) {
    for (const char* name : {"SigninPanel", "TurnPanel", "WishPanel", "DressPanel", "DicePanel", "TestPrincessPanel"})
      PC().Close(name);
    Seconds(0.5);
    PC().OpenByName("RoomPanel");
    CollectTextPanel* panel = Open();
    // The lower rows are reached by scrolling, as the player does.
    panel->Get<engine::ScrollRect>("BG/Scroll View").SetVerticalNormalizedPosition(c.counter < 3 ? 1.0f : 0.0f);
    Seconds(0.1);
    Tracked();
    Press(panel, Row(c.counter) + "/LeaveButton");
    Seconds(0.5);
    EXPECT_FALSE(IsOpen(CollectTextPanel::kTypeName)) << c.counter;
    EXPECT_TRUE(IsOpen(c.opens)) << c.counter;
    EXPECT_EQ(IsOpen("RoomPanel"), !c.closesRoom) << c.counter;
    const std::vector<std::string> tracked = Tracked();  // and whatever the screen opened tracks
    ASSERT_FALSE(tracked.empty()) << c.counter;
    EXPECT_EQ(tracked.front(), "GotoTask JumpID=" + std::to_string(c.counter));
  }
}

TEST_F(CollectTest, ClosingTheListStoresTheDayAndTheDetailsOpenAndClose) {
  CollectTextPanel* panel = Open();
  Press(panel, "BG/Details");
  auto* details = PC().Get<DetailsPanel>();
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(TextAt(details, "BG/Des"), Lang(10275));
  Press(details, "BG/Close");
  Seconds(0.3);
  EXPECT_EQ(PC().Get<DetailsPanel>(), nullptr);
  Prefs().Delete(ConstClass::CollectNewDay);
  Press(panel, "BG/Close");
  Seconds(0.3);
  EXPECT_EQ(PC().Get<CollectTextPanel>(), nullptr);
  EXPECT_EQ(Prefs().GetString(ConstClass::CollectNewDay), "2026/3/4 10:20:30");
  EXPECT_EQ(CollectTextPanel::_instance.get(), nullptr);
}

TEST_F(CollectTest, ADayThatBeginsWhileTheGameRunsStartsTheLettersOver) {
  Game().SetCollectItem(0, 1);
  CollectTextPanel* panel = Open();
  Press(panel, Row(0) + "/GetButton");
  TakeLetter();
  // Later the same day: everything is still there.
  engine::WallClock::Set(engine::CivilTime{2026, 3, 4, 23, 59, 0, 0});
  CloseAll();
  panel = Open();
  EXPECT_EQ(Look(panel, 0), "done");
  EXPECT_EQ(Letters(panel), 1);
  // Past midnight, the panel still open: a fresh day from its closing on,
  // and again when it is open across the next midnight and built anew.
  engine::WallClock::Set(engine::CivilTime{2026, 3, 5, 0, 1, 0, 0});
  CloseAll();
  panel = Open();
  EXPECT_EQ(Look(panel, 0), "go");
  EXPECT_EQ(Letters(panel), 0);
  Game().SetCollectItem(0, 1);
  CloseAll();
  engine::WallClock::Set(engine::CivilTime{2026, 3, 6, 0, 1, 0, 0});
  panel = Open();
  EXPECT_EQ(Look(panel, 0), "go");
  EXPECT_EQ(Letters(panel), 0);
  EXPECT_EQ(Game().GetCollectItem(0), 0);
  EXPECT_TRUE(Game().GetCollectWord().empty());
  EXPECT_FALSE(Helper::IsNewDay(ConstClass::CollectNewDay));
}

}  // namespace
