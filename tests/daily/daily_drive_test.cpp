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

}  // namespace
