// The daily screens through the game program's drive mode, across restarts
// on the same data folder and across days.
#include <gtest/gtest.h>

#include "tests/support/drive_test.h"

using nlohmann::json;

namespace {

class DailyDrive : public test_support::DriveTest {
 protected:
  std::unique_ptr<DriveProcess> StartAt(const std::string& now) {
    Run run;
    run.now = now;
    return DriveTest::Start(run);
  }
  static json Send(DriveProcess& g, const json& c) {
    json r = g.Send(c);
    EXPECT_TRUE(r.is_object() && r.value("ok", false)) << c.dump() << " -> " << r.dump() << "\n" << g.log();
    return r;
  }
  static bool Shown(DriveProcess& g, const std::string& panel, const std::string& path) {
    const json r = g.Send({{"cmd", "query"}, {"panel", panel}, {"path", path}});
    return r.value("exists", false) && r.value("activeInHierarchy", false);
  }
  static void Quit(DriveProcess& g) {
    Send(g, {{"cmd", "quit"}});
    EXPECT_EQ(g.Wait(), 0);
  }
};

// The day's letter progress survives a restart on the same day (the day key
// moves with the launcher's reset, not only when the letter panel closes)
// and is cleared at the first start on a later day.
TEST_F(DailyDrive, LetterProgressIsKeptAcrossARestartTheSameDayAndClearedTheNextDay) {
  {
    auto g = StartAt("2027-01-05 09:30:00");
    Advance(*g, 0.5);  // past the launcher's day resets
    Send(*g, {{"cmd", "prefs"}, {"op", "set"}, {"key", "CollectData1"}, {"value", 2}});
    Send(*g, {{"cmd", "prefs"}, {"op", "set"}, {"key", "CollectState1"}, {"value", 1}});
    Send(*g, {{"cmd", "prefs"}, {"op", "set"}, {"key", "CollectWord"}, {"value", "3"}});
    Quit(*g);
  }
  for (const char* later : {"2027-01-05 12:00:00", "2027-01-05 23:59:00"}) {
    auto g = StartAt(later);
    Advance(*g, 0.5);
    EXPECT_EQ(PrefInt(*g, "CollectData1"), 2) << later;
    EXPECT_EQ(PrefInt(*g, "CollectState1"), 1) << later;
    EXPECT_TRUE(Send(*g, {{"cmd", "prefs"}, {"op", "get"}, {"key", "CollectWord"}})["exists"]) << later;
    Quit(*g);
  }
  auto g = StartAt("2027-01-06 00:01:00");
  Advance(*g, 0.5);
  EXPECT_EQ(PrefInt(*g, "CollectData1"), 0);
  EXPECT_EQ(PrefInt(*g, "CollectState1"), 0);
  EXPECT_FALSE(Send(*g, {{"cmd", "prefs"}, {"op", "get"}, {"key", "CollectWord"}})["exists"]);
  Quit(*g);
}

// A new player's day through the room studio's buttons: the sign-in, its
// congratulation, the letter row it fills, the letter it pays; the book's
// task card opens the task list. The letter outlives a restart that day.
TEST_F(DailyDrive, TheRoomsButtonsLeadThroughTheSigninAndTheLetters) {
  {
    auto g = StartAt("2027-01-05 09:30:00");
    Advance(*g, 5.5);
    Send(*g, {{"cmd", "open"}, {"panel", "RoomPanel"}});
    Advance(*g, 1.0);
    Tap(*g, "RoomPanel", "UI/SortButton/MorePanel/MoreButton");
    Advance(*g, 0.5);
    Tap(*g, "RoomPanel", "UI/SortButton/MorePanel/ButtonList/SigninButton");
    Advance(*g, 0.4);
    ASSERT_TRUE(Has(*g, "SigninPanel"));
    Tap(*g, "SigninPanel", "BG/Signin");
    Advance(*g, 0.4);
    ASSERT_TRUE(Has(*g, "AdsCongratulaPanel"));
    Tap(*g, "AdsCongratulaPanel", "BG/YesButton");
    Advance(*g, 0.4);
    EXPECT_EQ(PrefInt(*g, "SigninDay"), 1);
    EXPECT_EQ(PrefInt(*g, "CollectData0"), 1);

    Tap(*g, "RoomPanel", "UI/RightSortButton/CollectButton");
    Advance(*g, 0.4);
    ASSERT_TRUE(Has(*g, "CollectTextPanel"));
    Tap(*g, "CollectTextPanel", "BG/Scroll View/Viewport/Content/Row0/GetButton");
    Advance(*g, 0.4);
    ASSERT_TRUE(Has(*g, "WordRewardPanel"));
    Tap(*g, "WordRewardPanel", "mask");
    Advance(*g, 0.4);
    Tap(*g, "CollectTextPanel", "BG/Close");
    Advance(*g, 0.4);
    EXPECT_FALSE(Has(*g, "CollectTextPanel"));
    EXPECT_EQ(PrefInt(*g, "CollectState0"), 2);

    // The first day: task 6 (come back tomorrow) is not done, no box opens.
    Send(*g, {{"cmd", "open"}, {"panel", "TaskPanel"}});
    Advance(*g, 0.4);
    EXPECT_FALSE(Shown(*g, "TaskPanel", "BG/Scroll View/Viewport/Content/Task6/SucButton"));
    EXPECT_FALSE(Shown(*g, "TaskPanel", "BG/SliderBG/Slider/Box1/Openable"));
    Quit(*g);
  }
  {
    auto g = StartAt("2027-01-05 18:00:00");
    Advance(*g, 0.5);
    EXPECT_EQ(PrefInt(*g, "CollectState0"), 2);
    EXPECT_TRUE(Send(*g, {{"cmd", "prefs"}, {"op", "get"}, {"key", "CollectWord"}})["exists"]);
    Quit(*g);
  }
  // The next day: task 6 is done, box 1 can be opened, and the room's book
  // button carries the marker.
  auto g = StartAt("2027-01-06 08:00:00");
  Advance(*g, 5.5);
  Send(*g, {{"cmd", "open"}, {"panel", "RoomPanel"}});
  Advance(*g, 1.0);
  EXPECT_TRUE(Shown(*g, "RoomPanel", "UI/SortButton/BookButton/red"));
  Send(*g, {{"cmd", "open"}, {"panel", "TaskPanel"}});
  Advance(*g, 0.4);
  EXPECT_TRUE(Shown(*g, "TaskPanel", "BG/Scroll View/Viewport/Content/Task6/SucButton"));
  Tap(*g, "TaskPanel", "BG/SliderBG/Slider/Box1/Openable");
  Advance(*g, 0.4);
  EXPECT_EQ(PrefInt(*g, "TaskUnlock1"), 1);
  EXPECT_FALSE(Shown(*g, "RoomPanel", "UI/SortButton/BookButton/red"));
  ASSERT_TRUE(Has(*g, "AdsCongratulaPanel"));
  Quit(*g);
}

}  // namespace
