/*
 * Tests two questions that are answered from the preference store and the wall clock: whether a
 * new day has begun for a given key, and how long the player has been away since LastTime. Each
 * test stores a time, moves the clock and asks. Once a key exists IsNewDay only reads it, so the
 * caller must store today with SetNewDay or the answer stays true.
 */
#include "game/state/helper.h"

#include <gtest/gtest.h>

#include "state_fixture.h"

using engine::CivilTime;
using game::Helper::IsNewDay;
using game::TimeType;
using state_test::StateTest;

namespace {

using HelperTest = StateTest;

TEST_F(HelperTest, FirstCallStoresYesterdayAndKeepsAnsweringTrueUntilTheCallerStoresToday) {
  engine::WallClock::Set(CivilTime{2026, 1, 1, 8, 0, 0, 0});
  EXPECT_TRUE(IsNewDay("Signin"));
  // The missing key is filled with the present time less one day, here crossing into the previous
  // year.
  EXPECT_EQ(Prefs().GetString("Signin", ""), "2025/12/31 8:00:00");
  EXPECT_TRUE(IsNewDay("Signin"));  // yesterday is stored
  game::Helper::SetNewDay("Signin");
  EXPECT_EQ(Prefs().GetString("Signin", ""), "2026/1/1 8:00:00");
  EXPECT_FALSE(IsNewDay("Signin"));
  engine::WallClock::Set(CivilTime{2026, 1, 1, 23, 59, 59, 0});
  EXPECT_FALSE(IsNewDay("Signin"));
  // Only the date counts: midnight makes a new day although just 16 hours have passed since the
  // stored 8:00.
  engine::WallClock::Set(CivilTime{2026, 1, 2, 0, 0, 0, 0});
  EXPECT_TRUE(IsNewDay("Signin"));
  EXPECT_EQ(Prefs().GetString("Signin", ""), "2026/1/1 8:00:00");  // never updated by the test itself
}

TEST_F(HelperTest, FieldByFieldComparison) {
  // Year, month and day are compared one by one, and any stored field smaller than today's makes a
  // new day. So a stored 20 June counts against 25 May because 20 < 25, while 28 June does not.
  struct Case {
    const char* stored;
    CivilTime today;
    bool newDay;
  } const cases[] = {
      {"2021/12/31 23:00:00", {2022, 1, 1, 0, 30, 0, 0}, true},    // year
      {"2021/3/15 1:00:00", {2021, 3, 15, 22, 0, 0, 0}, false},    // same day
      {"2021/6/20 10:00:00", {2021, 5, 25, 10, 0, 0, 0}, true},    // clock set back: day 20 < 25
      {"2021/6/28 10:00:00", {2021, 5, 25, 10, 0, 0, 0}, false},   // clock set back, no field smaller
      {"2022/1/5 10:00:00", {2021, 3, 1, 10, 0, 0, 0}, true},      // later year, smaller month
      {"2021/2/28 10:00:00", {2021, 3, 1, 10, 0, 0, 0}, true},     // month
      {"2020/7/23 17:10:00", {2020, 7, 23, 17, 0, 0, 0}, false},   // the default's form
  };
  for (const auto& c : cases) {
    Prefs().SetString("Task", c.stored);
    engine::WallClock::Set(c.today);
    EXPECT_EQ(IsNewDay("Task"), c.newDay) << c.stored;
  }
}

TEST_F(HelperTest, UnreadableDayKeyCountsAsANewDay) {
  Prefs().SetString("CollectNewDay", "garbage");
  EXPECT_TRUE(IsNewDay("CollectNewDay"));
  // Unlike a missing key, damaged text is left as it is, so the answer remains true until the
  // caller stores a day.
  EXPECT_EQ(Prefs().GetString("CollectNewDay", ""), "garbage");
}

TEST_F(HelperTest, OfflineTimeInWholeUnits) {
  engine::WallClock::Set(CivilTime{2026, 3, 4, 10, 0, 0, 0});
  game::GameData::Instance().SetLastTime(CivilTime{2026, 3, 4, 8, 30, 59, 0});
  auto& tm = game::TIO_TimeManager::Instance();
  engine::WallClock::Set(CivilTime{2026, 3, 4, 9, 59, 59, 900000});  // 89 minutes later
  // The gap is 89 minutes and 0.9 s, and each unit is cut, not rounded: 1.48 hours give 1 and
  // 5340.9 seconds give 5340.
  EXPECT_EQ(tm.GetOfflineTimeToInt(TimeType::Hour), 1);
  EXPECT_EQ(tm.GetOfflineTimeToInt(TimeType::Minute), 89);
  EXPECT_EQ(tm.GetOfflineTimeToInt(TimeType::Second), 89 * 60);
  EXPECT_EQ(tm.GetOfflineTimeToInt(static_cast<TimeType>(7)), 89);  // any other unit: minutes
  // Clock set back before LastTime: negative, cut towards zero.
  engine::WallClock::Set(CivilTime{2026, 3, 4, 8, 0, 59, 0});
  // The gap is now exactly -30 minutes, or -0.5 hours, which becomes 0; rounding down would give
  // -1.
  EXPECT_EQ(tm.GetOfflineTimeToInt(TimeType::Hour), 0);
  EXPECT_EQ(tm.GetOfflineTimeToInt(TimeType::Minute), -30);
  // A LastTime of the far past does not overflow.
  game::GameData::Instance().SetLastTime(CivilTime{1, 1, 1, 0, 0, 0, 0});
  // Some 2025 years are about 64 billion seconds, far beyond an int, so the result stops at its
  // largest value.
  EXPECT_EQ(tm.GetOfflineTimeToInt(TimeType::Second), 2147483647);
}

TEST_F(HelperTest, OfflineTimeOnAFirstRunIsZero) {
  // Reading the missing LastTime stores the present moment, so the time away is measured from now
  // to now.
  EXPECT_EQ(game::TIO_TimeManager::Instance().GetOfflineTimeToInt(TimeType::Second), 0);
  EXPECT_TRUE(Prefs().HasKey("LastTime"));
}

}  // namespace
