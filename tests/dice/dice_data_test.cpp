// Persistent board state and the two power refill routes.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "game/core/date_time.h"
#include "game/core/event_center.h"
#include "game/dice/dice_data.h"
#include "game/state/prefs_data.h"
#include "tests/support/temp_dir.h"

using namespace game;

namespace {

// Checks the stored board state and the two ways power comes back: PowerTick, one second at a
// time, and OfflinePowerRefill, for a number of seconds at once. Both move the same timer text,
// which runs from 17:10:00 down to 17:00:00, and the same power value, but the tick pays below 30
// and the offline route fills only to 10. Every test gets a new store, a fixed clock and no
// listeners. Reload drops the state object and keeps the store, which shows what was really
// written.
class DiceDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WallClock::Set(engine::CivilTime{2026, 3, 4, 10, 20, 30, 0});
    // The new store is opened before the board state is reset, so the state built on first use
    // reads this directory and not the one of an earlier test.
    PrefsData::ResetInstance();
    ASSERT_TRUE(PrefsData::Instance().Open(dir_));
    DiceData::ResetInstance();
    EventCenter::Clear();
  }
  void TearDown() override {
    // An EventLog is a local of the test body and is gone by now, while its listeners still hold
    // its address. They are removed before anything else happens.
    EventCenter::Clear();
    DiceData::ResetInstance();
    PrefsData::ResetInstance();
    engine::WallClock::Reset();
  }
  static DiceGameData& State() { return DiceData::Instance().GameDatas(); }
  // A fresh state object over the same store (the next run).
  static DiceGameData& Reload() {
    // References obtained from State() before this call belong to the old instance; go on with the
    // one returned here.
    DiceData::ResetInstance();
    return State();
  }
  // Dereferences the parse result unchecked, so the stored text must be a readable time.
  static engine::CivilTime Timer() { return *ParseDateTime(State().PowerTime()); }
  // Declared before dir_, which is initialised from it; members are built in the order of
  // declaration.
  test_support::TempDir saves_{"dice"};
  const std::string dir_ = saves_.str();
};

// Records every broadcast of the four board events.
struct EventLog {
  std::vector<std::string> seen;
  // The listeners capture this, so the log must stay in place until they are cleared.
  void Listen() {
    EventCenter::AddListener(EventType::Energy, Callback<int>(this, "e", [this](int v) { seen.push_back("Energy " + std::to_string(v)); }));
    EventCenter::AddListener(EventType::Power, Callback<int>(this, "p", [this](int v) { seen.push_back("Power " + std::to_string(v)); }));
    EventCenter::AddListener(EventType::Appoint, Callback<int>(this, "a", [this](int v) { seen.push_back("Appoint " + std::to_string(v)); }));
    EventCenter::AddListener(EventType::PowerTime, Callback<std::string>(this, "t", [this](std::string v) { seen.push_back("PowerTime " + v); }));
  }
};

TEST_F(DiceDataTest, FirstRunDefaults) {
  EXPECT_EQ(State().CurrentPos(), 1);
  EXPECT_EQ(State().Energy(), 0);
  EXPECT_EQ(State().Power(), 30);
  EXPECT_EQ(State().Appoint(), 0);
  EXPECT_EQ(State().PowerTime(), "2020/7/23 17:10:00");
  EXPECT_TRUE(State().GetDiceRandomDress().empty());
  EXPECT_EQ(DiceData::Instance().StimulateNum, 0);
  EXPECT_STREQ(DiceData::DiceAssetsBundle, "dicecommon");
  EXPECT_STREQ(DiceData::BookAssetsBundle, "bookSuit");
}

TEST_F(DiceDataTest, WritesSurviveARestartAndLuckyWinsAppend) {
  State().SetCurrentPos(17);
  State().SetEnergy(25);
  State().SetPower(4);
  State().SetAppoint(2);
  State().SetPowerTime("2020/7/23 17:03:10");
  // This setter appends: the second call keeps 4010 and adds 2013 behind it.
  State().SetDiceRandomDress(4010);
  State().SetDiceRandomDress(2013);
  DiceGameData& again = Reload();
  EXPECT_EQ(again.CurrentPos(), 17);
  EXPECT_EQ(again.Energy(), 25);
  EXPECT_EQ(again.Power(), 4);
  EXPECT_EQ(again.Appoint(), 2);
  EXPECT_EQ(again.PowerTime(), "2020/7/23 17:03:10");
  EXPECT_EQ(again.GetDiceRandomDress(), (std::vector<int>{4010, 2013}));
}

TEST_F(DiceDataTest, CurrentPosIsSilentOthersBroadcastEvenWhenUnchanged) {
  EventLog log;
  log.Listen();
  // The position really changes here, from 1 to 5, and still nothing is sent.
  State().SetCurrentPos(5);
  EXPECT_TRUE(log.seen.empty());
  // These four writes repeat the defaults, so a setter that skipped equal values would leave the
  // log short.
  State().SetEnergy(0);
  State().SetPower(30);
  State().SetAppoint(0);
  State().SetPowerTime("2020/7/23 17:10:00");
  EXPECT_EQ(log.seen, (std::vector<std::string>{"Energy 0", "Power 30", "Appoint 0", "PowerTime 2020/7/23 17:10:00"}));
}

TEST_F(DiceDataTest, TickCountsDownAndResetsAfter601TicksPayingOnlyBelow30) {
  struct Case {
    int power;
    int expectedAfter;
  };
  for (Case c : {Case{30, 30}, Case{29, 30}, Case{7, 8}}) {
    SCOPED_TRACE(c.power);
    State().SetPower(c.power);
    State().SetPowerTime(DiceGameData::kDefaultPowerTime);
    State().PowerTick();
    EXPECT_EQ(Timer().minute, 9);
    EXPECT_EQ(Timer().second, 59);
    // With the tick above this makes 600 in all, exactly ten minutes.
    for (int i = 1; i < 600; ++i) State().PowerTick();
    EXPECT_EQ(Timer().minute, 0);  // 17:00:00, not reset yet
    EXPECT_EQ(Timer().second, 0);
    EXPECT_EQ(State().Power(), c.power);
    State().PowerTick();  // the 601st tick wraps and pays
    EXPECT_EQ(State().PowerTime(), DiceGameData::kDefaultPowerTime);
    EXPECT_EQ(State().Power(), c.expectedAfter);
  }
}

TEST_F(DiceDataTest, TimerWrittenByTheTickReadsBackAfterARestart) {
  State().PowerTick();
  const std::string written = State().PowerTime();
  DiceGameData& again = Reload();
  again.PowerTick();
  EXPECT_EQ(Timer().minute, 9);
  EXPECT_EQ(Timer().second, 58);
  EXPECT_NE(written, again.PowerTime());
}

// Whole spans are seconds / 600, cut towards zero, and the rest is taken off the timer. For 1260
// that is 2 spans and 60 s: power 9 stops at 10 and the timer shows 17:09:00. For -1300 it is -2
// spans and -100 s.
TEST_F(DiceDataTest, OfflineRefillCases) {
  struct Case {
    int seconds;
    int power;
    int expectedPower;
    int timerMinute, timerSecond;  // from 17:10:00
  };
  const Case cases[] = {
      {3000, 7, 10, 10, 0},     // 7 + 5 capped at 10; 3000 mod 600 = 0 moves nothing
      {3000, 12, 12, 10, 0},    // 10 or more: unchanged
      {599, 7, 7, 0, 1},        // no whole span; the timer is 599 s on
      {1260, 9, 10, 9, 0},      // 9 + 2 capped; 60 s on
      {-1300, 5, 3, 10, 0},     // clock set back: -2 spans, timer 100 s the other way
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    State().SetPower(c.power);
    State().SetPowerTime(DiceGameData::kDefaultPowerTime);
    State().OfflinePowerRefill(c.seconds);
    EXPECT_EQ(State().Power(), c.expectedPower);
    // The set-back row is left out here and checked after the loop, so it has to stay last in the
    // table.
    if (c.seconds >= 0) {
      EXPECT_EQ(Timer().hour, 17);
      EXPECT_EQ(Timer().minute, c.timerMinute);
      EXPECT_EQ(Timer().second, c.timerSecond);
    }
  }
  // The set-back case moved the timer forward by 100 s: 17:11:40.
  EXPECT_EQ(Timer().minute, 11);
  EXPECT_EQ(Timer().second, 40);
}

// The last row starts one above INT_MIN and adds a large negative number of spans, a sum that does
// not fit in an int.
TEST_F(DiceDataTest, AClockSetBackLowersPowerButNeverBelowZero) {
  struct Case {
    int seconds;
    int power;
    int expectedPower;
  };
  const Case cases[] = {
      {-7200, 3, 0},             // -12 spans from 3: 0, not -9
      {-1800, 3, 0},             // exactly down to 0
      {-600, 0, 0},              // already empty
      {-599, 1, 1},              // no whole span
      {INT_MIN, 9, 0},           // the largest step back the offline time can give
      {-600, -5, 0},             // a value stored below 0 heals
      {INT_MIN, INT_MIN + 1, 0}, // no wrap-around in the sum
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.seconds) + " from " + std::to_string(c.power));
    State().SetPower(c.power);
    State().OfflinePowerRefill(c.seconds);
    EXPECT_EQ(State().Power(), c.expectedPower);
    // Read through a new state object, so the clamped value must be in the store and not only in
    // memory.
    EXPECT_EQ(Reload().Power(), c.expectedPower);  // stored so
  }
}

TEST_F(DiceDataTest, TimerPushedBelowSeventeenByTheRefillPaysOnTheNextTick) {
  State().SetPower(20);
  State().SetPowerTime("2020/7/23 17:05:00");
  // The refill takes 9:59 off 17:05:00 without wrapping the timer; the reset and the one point
  // come with the next tick.
  State().OfflinePowerRefill(599);  // 16:55:01
  EXPECT_EQ(Timer().hour, 16);
  EXPECT_EQ(State().Power(), 20);  // 20 is above the offline cap
  State().PowerTick();
  EXPECT_EQ(State().PowerTime(), DiceGameData::kDefaultPowerTime);
  EXPECT_EQ(State().Power(), 21);
}

TEST_F(DiceDataTest, UnreadableTimerCountsAsTheDefault) {
  engine::Log::SetStderrEnabled(false);
  // The setter stores the text as it is. The tick then falls back to 17:10:00 and counts one
  // second down from there.
  State().SetPowerTime("not a time");
  State().PowerTick();
  engine::Log::SetStderrEnabled(true);
  EXPECT_EQ(Timer().minute, 9);
  EXPECT_EQ(Timer().second, 59);
}

}  // namespace
