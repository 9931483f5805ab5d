// The prize wheel: the draw and its guaranteed sector, where the plate
// stops, the ticket timer and the time away, the payouts, the counters, and
// taps at the wrong moment.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "board_fixture.h"
#include "engine/core/calls.h"
#include "game/book/book_reward_panel.h"
#include "game/core/date_time.h"
#include "game/dice/dice_panel.h"
#include "game/wheel/plate.h"
#include "game/wheel/turn_panel.h"
#include "game/wheel/turn_reward_panel.h"

using namespace game;

namespace {

// Drives the real wheel panel on simulated frames. Tests change the player's data and the panel's
// rows directly, then compare what was paid, shown and logged.
class WheelTest : public dice_test::BoardTest {
 protected:
  // The wheel opened and slid in.
  TurnPanel* Open() {
    auto* wheel = PC().Open<TurnPanel>();
    EXPECT_NE(wheel, nullptr);
    // The slide-in takes up to a quarter of a second; after it the wheel rests at x = 0.
    Seconds(0.25);
    return wheel;
  }
  static void Weights(TurnPanel* wheel, const std::vector<int>& w) {
    // The total is rebuilt together with the rows so that the two agree. `w` needs at least eight
    // entries, as it is indexed without a check.
    wheel->totalWeight = 0;
    for (int k = 0; k < 8; ++k) {
      wheel->turnTable.at(k).weight = w[static_cast<size_t>(k)];
      wheel->totalWeight += w[static_cast<size_t>(k)];
    }
  }
  static std::vector<int> Only(int k) {
    // One row of weight 1 among zeros makes the total 1, which leaves row k, from 0 to 7, as the
    // one possible draw.
    std::vector<int> w(8, 0);
    w[static_cast<size_t>(k)] = 1;
    return w;
  }
  // A player whose first spin is behind them, far from the next guarantee.
  static void PastFirstSpin(int tickets = 6) {
    Data().SetIsFirstTurnGame(false);
    // A spin is forced onto the rare sector once this count is down to 0, and a spin lowers it by
    // one. From 1000, even the 100 spins of the longest test stay clear of that.
    Data().SetTurnRateSum(1000);
    Data().SetTurnFreeNum(tickets);
  }
  // Frames of `step` seconds until the wheel has stopped and paid.
  static void UntilStopped(TurnPanel* wheel, double step = 1.0 / 60) {
    // The limit turns an endless spin into a failure instead of a hang: 20000 frames of 1/60 s are
    // about 333 simulated seconds. The assertion leaves this helper, not the test that called it.
    for (int i = 0; i < 20000 && wheel->isSpinning(); ++i) engine::Frame::Step(step);
    ASSERT_FALSE(wheel->isSpinning()) << "the wheel never stopped";
  }
  static void Spin(TurnPanel* wheel, double step = 1.0 / 60) {
    wheel->PressPointer();
    // Calls the panel directly, so the player needs a ticket. Without this check a refused press
    // would pass for a finished spin, because UntilStopped() returns at once when nothing turns.
    ASSERT_TRUE(wheel->isSpinning());
    UntilStopped(wheel, step);
  }
  static void CloseRewards() {
    // Which of the two windows a spin opens depends on the prize, so both are closed and the
    // caller need not know what was drawn.
    PC().Close(TurnRewardPanel::kTypeName);
    PC().Close(BookRewardSuitPanel::kTypeName);
  }
  // Degrees clockwise from straight up of sector k as seen from the plate's
  // centre; the pointer stands straight above the centre.
  static double SectorBearing(TurnPanel* wheel, int k) {
    const engine::Vector3 c = wheel->FindChecked("BG/Plate").rect().position();
    const engine::Vector3 s = wheel->FindChecked("BG/Plate/" + std::to_string(k)).rect().position();
    // With x passed before y, atan2 measures from straight up and grows clockwise: an offset of
    // (1, 1) gives 45 and (-1, 1) gives -45.
    return std::atan2(s.x - c.x, s.y - c.y) * 180.0 / std::numbers::pi;
  }
  static void AwayFor(int seconds) {
    const int64_t now = engine::WallClock::NowMicros();
    // Backdates the stored leaving time, which the next opening of the wheel reads. A negative
    // value puts it in the future, as if the clock had been set back. The product is computed in
    // 64 bits, since 7200 s in microseconds no longer fits in 32.
    Data().SetLastTime(engine::FromLocalMicros(now - int64_t{seconds} * 1'000'000));
  }
};

TEST_F(WheelTest, OpensSlidingInWithItsCountersAndHidesTheBanner) {
  Data().SetWishGold(345);
  // Opened without the Open() helper, whose wait would skip the start position and the slide
  // checked here.
  auto* wheel = PC().Open<TurnPanel>();
  ASSERT_NE(wheel, nullptr);
  EXPECT_FLOAT_EQ(wheel->BG->localPosition().x, -1080.0f);
  Seconds(0.1);
  EXPECT_LT(wheel->BG->localPosition().x, -100.0f);
  Seconds(0.15);
  EXPECT_FLOAT_EQ(wheel->BG->localPosition().x, 0.0f);
  EXPECT_EQ(TextAt(wheel, "BG/title/Text"), Lang(10197));
  EXPECT_EQ(TextAt(wheel, "BG/AdsButton/Text"), Lang(10227));
  EXPECT_EQ(TextAt(wheel, "BG/Gold/Text"), "345");
  // A new player starts with six tickets. That is the refill limit, so the timer line shows its
  // fixed text and no countdown.
  EXPECT_EQ(TextAt(wheel, "BG/BigReward/Text"), "X6");
  EXPECT_EQ(TextAt(wheel, "BG/BigReward/Timer"), Lang(10222));
  EXPECT_EQ(TextAt(wheel, "BG/Rate/Text"), Lang(10230));
  EXPECT_EQ(TextAt(wheel, "BG/Plate/0/Text"), "X100");
  EXPECT_EQ(TextAt(wheel, "BG/Plate/1/Text"), Lang(10341));
  EXPECT_TRUE(wheel->FindChecked("BG/Plate/7/Image").activeSelf());  // the rare badge
  EXPECT_FALSE(wheel->FindChecked("BG/Plate/0/Image").activeSelf());
  EXPECT_EQ(Events(), std::vector<std::string>{"OpenTurn"});
  EXPECT_EQ(ads_->bannerHides, 1);
  // Changed while the wheel is open: the counter has to follow the player's gold, not just read it
  // once on opening.
  Data().SetWishGold(400);
  EXPECT_EQ(TextAt(wheel, "BG/Gold/Text"), "400");
}

TEST_F(WheelTest, FirstSpinLandsOnTheRareSectorWhateverTheWeightsThenTheWeightsRule) {
  auto* wheel = Open();
  // All the weight lies on row 0, so row 7 can come up through the first-spin guarantee alone.
  Weights(wheel, {10, 0, 0, 0, 0, 0, 0, 0});
  Spin(wheel);
  EXPECT_EQ(wheel->index, 7);
  EXPECT_NE(PC().Get<BookRewardSuitPanel>(), nullptr);
  EXPECT_FALSE(Data().IsFirstTurnGame());
  CloseRewards();
  // Five more spins use up the remaining tickets and stay short of the next guarantee, which comes
  // on the tenth spin after the first.
  for (int spin = 0; spin < 5; ++spin) {
    Spin(wheel);
    EXPECT_EQ(wheel->index, 0);
    CloseRewards();
  }
}

TEST_F(WheelTest, EveryDrawIsTheFirstRowWhoseRunningWeightExceedsIt) {
  auto* wheel = Open();
  // Row 1 weighs nothing, so its running total repeats row 0's 2; a draw below 2 has already
  // stopped at row 0, and a draw of 2 passes both.
  Weights(wheel, {2, 0, 3, 0, 0, 0, 0, 1});
  // Totals 2, 2, 5, 5, 5, 5, 5, 6: a = 0, 1 -> 0; 2..4 -> 2; 5 -> 7.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 2}, {4, 2}, {5, 7}};
  for (const auto& [a, row] : cases) EXPECT_EQ(wheel->PickIndex(a), row) << "a = " << a;
  // A sector of weight 0 never comes up, the first one included.
  PastFirstSpin(1000);
  // For a draw of 0, the empty rows ahead have a running total of 0, which does not exceed it, so
  // they are passed over. A test for "at least" would wrongly stop at row 0 with Only(1) and
  // Only(7).
  for (const auto& [weights, only] : {std::pair{Only(1), 1}, std::pair{Only(7), 7}, std::pair{Only(0), 0}}) {
    Weights(wheel, weights);
    for (int spin = 0; spin < 3; ++spin) {
      // Long frames shorten the run; just the drawn row matters here, not the movement.
      Spin(wheel, 0.1);
      EXPECT_EQ(wheel->index, only);
      CloseRewards();
    }
  }
}

TEST_F(WheelTest, ThePlateStopsWithThePointerInsideTheDrawnSectorAtAnyFrameRate) {
  auto* wheel = Open();
  PastFirstSpin(1000);
  const double steps[] = {1.0 / 60, 1.0 / 30, 1.0 / 144, 1.0 / 20};
  std::set<int> runOns;
  std::set<int> sectors;
  for (int seed = 1; seed <= 100; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    // A seed per spin makes the run repeatable, and the trace names the seed that failed.
    engine::Random::Seed(static_cast<uint64_t>(seed));
    // The frame length changes with the seed: seed 1 uses 1/30 s, 2 uses 1/144, 3 uses 1/20 and 4
    // uses 1/60, which makes 25 spins at each rate.
    Spin(wheel, steps[seed % 4]);
    const double bearing = SectorBearing(wheel, wheel->index);
    // Inside the 45-degree sector, and past its middle by the weakened braking.
    EXPECT_GT(bearing, 0.0);
    // A sector reaches 22.5 degrees to either side of its middle. A bearing between 0 and 22.5
    // means the middle has just passed the pointer while the pointer is still inside the sector.
    EXPECT_LT(bearing, 22.5);
    // Rounded to whole degrees, so tiny differences in the stop do not count as separate stopping
    // places.
    runOns.insert(static_cast<int>(std::lround(bearing)));
    sectors.insert(wheel->index);
    CloseRewards();
  }
  // The seeds are fixed, so covering all eight sectors is a repeatable result and not a matter of
  // luck.
  EXPECT_EQ(sectors.size(), 8u);
  EXPECT_GE(runOns.size(), 8u);  // the stop varies from spin to spin
}

TEST_F(WheelTest, TheSpinAcceleratesCruisesAndBrakesSmoothly) {
  auto* wheel = Open();
  PastFirstSpin();
  engine::RectTransform& plate = wheel->FindChecked("BG/Plate").rect();
  wheel->PressPointer();
  std::vector<double> speeds;  // degrees per frame, clockwise
  double last = plate.localEulerAngles().z;
  while (wheel->isSpinning()) {
    engine::Frame::Step(1.0 / 60);
    const double z = plate.localEulerAngles().z;
    // Turning clockwise lowers z, which wraps at 0. Adding 720 before the remainder keeps the step
    // positive: from 5 to 348.33 gives 376.67, hence 16.67 degrees.
    speeds.push_back(std::fmod(last - z + 720.0, 360.0));
    last = z;
  }
  ASSERT_GT(speeds.size(), 120u);
  // Full speed is 1000 degrees a second, about 16.67 degrees in a frame of 1/60 s.
  const double top = 1000.0 / 60;
  const auto peak = std::find_if(speeds.begin(), speeds.end(), [top](double v) { return v > top - 0.01; });
  ASSERT_NE(peak, speeds.end());
  // Up to full speed in 1.25 s, never faster, then down without a jerk.
  for (size_t i = 1; i < speeds.size(); ++i) {
    EXPECT_LE(speeds[i], top + 1e-3);
    // An even climb to 16.67 over 75 frames adds about 0.22 a frame, so a change of 0.5 already
    // means a jerk. The same limit covers the braking.
    EXPECT_LT(std::abs(speeds[i] - speeds[i - 1]), 0.5) << "frame " << i;
  }
  // 1.25 s at 60 frames a second is 75 frames; the margin of two allows for where the ramp falls
  // between frames.
  EXPECT_NEAR(static_cast<double>(peak - speeds.begin()), 75, 2);
  // The last moving frame must be slow as well, or the plate would snap to its stop from speed.
  EXPECT_LT(speeds.back(), 0.5);
}

TEST_F(WheelTest, RimLightsBlinkWhileTurningAndStandLitAtRest) {
  auto* wheel = Open();
  PastFirstSpin();
  engine::Image* lights = wheel->brightImage.get();
  ASSERT_TRUE(lights->enabled());
  wheel->PressPointer();
  int toggles = 0;
  bool was = lights->enabled();
  for (int frame = 0; frame < 60; ++frame) {  // one second
    engine::Frame::Step(1.0 / 60);
    // Compares with the state one frame earlier, so a toggle is counted once. About ten a second
    // means a change every 0.1 s, and the tenth may fall just after the last frame.
    if (lights->enabled() != was) ++toggles;
    was = lights->enabled();
  }
  EXPECT_GE(toggles, 9);
  EXPECT_LE(toggles, 10);
  UntilStopped(wheel);
  // The spin may end in either phase of the blink, so the lights have to be switched on again at
  // the stop. The half second that follows would reveal a blink still running.
  EXPECT_TRUE(lights->enabled());
  Seconds(0.5);
  EXPECT_TRUE(lights->enabled());
}

// One forced sector and what it should bring: the gains in gold and wish tickets, the window that
// opens, and the lines that window shows.
struct PayoutCase {
  const char* what;
  int row;
  bool allSuitsOwned;
  int gold, wishTickets;
  const char* window;
  std::string amount;  // "" = no amount line
  int des;             // 0 = no description
};

TEST_F(WheelTest, EachKindOfPrizePaysAndAnnouncesItself) {
  const PayoutCase cases[] = {
      {"gold", 0, false, 100, 0, TurnRewardPanel::kTypeName, "x100", 0},
      {"gift", 1, false, 50, 0, TurnRewardPanel::kTypeName, "x50", 10225},
      {"wish tickets", 5, false, 0, 2, TurnRewardPanel::kTypeName, "", 10226},
      {"new suit", 7, false, 0, 0, BookRewardSuitPanel::kTypeName, "", 0},
      {"every suit owned", 7, true, 300, 0, TurnRewardPanel::kTypeName, "x300", 10224},
  };
  // The suits that the rare sector can grant, read from the settings so that the test follows the
  // table.
  const std::vector<int> pool = CommonData::Instance().GlobalInts("turntablereward");
  for (const PayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Owned suits stay owned for the rest of the loop, so this case has to come last; placed
    // earlier, it would leave nothing new for the "new suit" case to win.
    if (c.allSuitsOwned)
      for (int id : pool) Data().SetADSDressSuit(id);
    auto* wheel = Open();
    PastFirstSpin(4);
    Weights(wheel, Only(c.row));
    // The player's data carries over from case to case, so gains are measured against the values
    // just before the spin.
    const int gold = Data().WishGold(), wish = Data().WishFreeNum(), letters = Data().GetCollectItem(1);
    const size_t owned = Data().GetADSDressSuit().size();
    Spin(wheel);
    EXPECT_EQ(Data().WishGold(), gold + c.gold);
    EXPECT_EQ(Data().WishFreeNum(), wish + c.wishTickets);
    EXPECT_EQ(Data().TurnFreeNum(), 3);
    EXPECT_EQ(Data().GetCollectItem(1), letters + 1);
    PanelBase* window = PC().Get(c.window);
    ASSERT_NE(window, nullptr);
    // Wrapping one side in a string compares the text of the names, not two pointers.
    if (c.window == std::string(TurnRewardPanel::kTypeName)) {
      EXPECT_EQ(window->FindChecked("BG/Type5/reward/Text").activeSelf(), !c.amount.empty());
      if (!c.amount.empty()) {
        EXPECT_EQ(TextAt(window, "BG/Type5/reward/Text"), c.amount);
      }
      EXPECT_EQ(window->FindChecked("BG/Des").activeSelf(), c.des != 0);
      if (c.des) {
        EXPECT_EQ(TextAt(window, "BG/Des"), Lang(c.des));
      }
      // The window's own counter already includes the prize when it opens.
      EXPECT_EQ(TextAt(window, "BG/Gold/Text"), std::to_string(gold + c.gold));
    }
    if (c.row == 7 && !c.allSuitsOwned) {
      // Granted at once, from the pool, with nothing to watch for it.
      const std::vector<int> now = Data().GetADSDressSuit();
      // Must hold before back() is read: with a list that had not grown, back() would be an older
      // suit or nothing at all.
      ASSERT_EQ(now.size(), owned + 1);
      EXPECT_NE(std::find(pool.begin(), pool.end(), now.back()), pool.end());
      EXPECT_FALSE(window->FindChecked("BG/defaultButton").activeSelf());
    }
    // With the whole pool owned, the rare sector pays 300 gold instead and the list of suits stays
    // as it was.
    if (c.allSuitsOwned) {
      EXPECT_EQ(Data().GetADSDressSuit().size(), owned);
    }
    CloseRewards();
    PC().Close(TurnPanel::kTypeName);
    // Lets the slide-out finish. An Open() during it would bring the same panel back instead of
    // making a fresh one for the next case.
    Seconds(0.25);
  }
}

TEST_F(WheelTest, TheShownCountdownIsTheSpinsLeftToEachGuaranteedSuit) {
  // Shipped settings: base 10, step 5, growing part at most 20.
  auto* wheel = Open();
  // Enough tickets for all 80 spins, so the ticket timer plays no part.
  Data().SetTurnFreeNum(1000);
  std::vector<std::string> shown;
  std::vector<int> forced;
  for (int spin = 0; spin < 80; ++spin) {
    shown.push_back(TextAt(wheel, "BG/Rate/Text"));
    // Noted before the spin, because the spin itself changes the count. At 0 or below, the coming
    // spin is a guaranteed one.
    if (Data().TurnRateSum() <= 0) forced.push_back(spin);
    Spin(wheel, 0.1);
    // Relies on spin 0 being forced, which puts an entry in the list before back() is first read.
    if (forced.back() == spin) {
      EXPECT_EQ(wheel->index, 7) << "spin " << spin;
    }
    CloseRewards();
  }
  // The gaps are the base plus a growing part: 10 + 0, 10 + 5, 10 + 10, 10 + 15, and then 10 + 20,
  // where the growth stops.
  EXPECT_EQ(forced, (std::vector<int>{0, 10, 25, 45, 70}));
  const std::vector<int> schedule = {0, 10, 25, 45, 70, 100};  // the next one after 70: 30 spins on
  EXPECT_EQ(shown[0], Lang(10230));
  for (int spin = 1; spin < 80; ++spin) {
    // Finds the first guaranteed spin at or after this one. Before spin 11 that is 25, shown as 25
    // - 11 + 1 = 15; before spin 10 it is 10 itself, shown as 1. Spins 71 to 79 need the entry
    // 100.
    const int next = *std::lower_bound(schedule.begin(), schedule.end(), spin);
    EXPECT_EQ(shown[static_cast<size_t>(spin)], Lang(10220, next - spin + 1)) << "before spin " << spin;
  }
  EXPECT_EQ(TextAt(wheel, "BG/Rate/Text"), Lang(10220, 100 - 80 + 1));
  // The stored count keeps its own rule: from wheelsuitmax at each guaranteed prize, down one per spin.
  EXPECT_EQ(Data().TurnSum(), 20 - (79 - 70));
}

TEST_F(WheelTest, ADoubleTapSpendsOneTicketAndNeitherTapsNorCloseDisturbTheSpin) {
  auto* wheel = Open();
  PastFirstSpin(4);
  Weights(wheel, Only(0));  // 100 gold
  // Empties the event log, so the later check sees just what the taps caused and not the opening.
  Events();
  engine::Button& pointer = wheel->Get<engine::Button>("BG/pointer");
  pointer.onClick.Invoke();
  engine::Frame::Run(3);
  pointer.onClick.Invoke();  // lands after the first press effect has started the spin
  Seconds(0.5);
  ASSERT_TRUE(wheel->isSpinning());
  EXPECT_FALSE(pointer.interactable);
  // Called past the disabled button, to show that the panel itself also refuses a second spin.
  wheel->PressPointer();
  Press(wheel, "BG/Close");
  PC().Close(TurnPanel::kTypeName);  // the back key's way
  // Longer than the slide-out, so a close that had been accepted would be over by now.
  Seconds(0.3);
  EXPECT_EQ(PC().Get<TurnPanel>(), wheel);
  EXPECT_FLOAT_EQ(wheel->BG->localPosition().x, 0.0f);
  const int gold = Data().WishGold();
  UntilStopped(wheel);
  // An extra second after the stop gives a second payout time to show up.
  Seconds(1);
  EXPECT_EQ(Data().TurnFreeNum(), 3);
  EXPECT_EQ(Events(), std::vector<std::string>{"TurnFree"});
  EXPECT_EQ(Data().WishGold(), gold + 100);  // paid once
  EXPECT_TRUE(pointer.interactable);
  // Once it has paid, the wheel closes as usual.
  CloseRewards();
  Press(wheel, "BG/Close");
  Seconds(0.25);
  EXPECT_EQ(PC().Get<TurnPanel>(), nullptr);
}

TEST_F(WheelTest, WithoutATicketOnlyTheToastShows) {
  auto* wheel = Open();
  PastFirstSpin(0);
  // Drops earlier toasts, so the list below holds just the one from this press.
  TakeShownToasts();
  const float z = wheel->FindChecked("BG/Plate").rect().localEulerAngles().z;
  Press(wheel, "BG/pointer");
  Seconds(1);
  EXPECT_FALSE(wheel->isSpinning());
  // Compared exactly: a refused press must not move the plate at all.
  EXPECT_EQ(wheel->FindChecked("BG/Plate").rect().localEulerAngles().z, z);
  EXPECT_EQ(TakeShownToasts(), std::vector<std::string>{Lang(10228)});
  EXPECT_EQ(Data().TurnFreeNum(), 0);
}

// One absence: the tickets and timer stored before it, and what they should be on opening and
// again after the first tick. The timer's distance from 16:00:00 is the time left to the next
// ticket, 30 minutes at most.
struct AwayCase {
  const char* what;
  int seconds;  // away; negative: the clock was set back
  int tickets;
  const char* timer;
  int ticketsAfter;
  int ticketsAfterFirstTick;
  std::string timerAfterFirstTick;
};

TEST_F(WheelTest, TimeAwayRefillsTicketsAndWindsTheTimerOn) {
  // Whole half hours become tickets and the rest comes off the timer: 40 minutes give one ticket
  // and take 10 from 20:00, leaving 10:00. A timer pushed below zero stops at 0, and the first
  // tick pays. A clock set back takes tickets away, down to 0, and winds the timer up, no higher
  // than 30:00.
  const AwayCase cases[] = {
      {"two hours, 3 tickets", 7200, 3, "2021/1/11 16:30:00", 6, 6, "2021/1/11 16:29:59"},
      {"40 minutes, 2 tickets", 2400, 2, "2021/1/11 16:20:00", 3, 3, "2021/1/11 16:09:59"},
      {"15 minutes with 10 left", 900, 2, "2021/1/11 16:10:00", 2, 3, "2021/1/11 16:30:00"},
      {"a second before the ticket, 1799 s away", 1799, 2, "2021/1/11 16:00:00", 2, 3, "2021/1/11 16:30:00"},
      {"full: nothing changes", 7200, 6, "2021/1/11 16:30:00", 6, 6, "2021/1/11 16:29:59"},
      {"above the cap from ads", 3600, 9, "2021/1/11 16:30:00", 9, 9, "2021/1/11 16:29:59"},
      {"clock set back 2 hours, 3 tickets", -7200, 3, "2021/1/11 16:30:00", 0, 0, "2021/1/11 16:29:59"},
      {"clock set back past the timer's top", -8200, 3, "2021/1/11 16:29:00", 0, 0, "2021/1/11 16:29:59"},
      {"clock set back 10 minutes", -600, 4, "2021/1/11 16:10:00", 4, 4, "2021/1/11 16:19:59"},
  };
  for (const AwayCase& c : cases) {
    SCOPED_TRACE(c.what);
    Data().SetTurnFreeNum(c.tickets);
    Data().SetTurnTimer(c.timer);
    // Set before the opening, which is when the time away is settled. Closing the previous round
    // stored a new leaving time, so each round needs its own.
    AwayFor(c.seconds);
    auto* wheel = PC().Open<TurnPanel>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(Data().TurnFreeNum(), c.ticketsAfter);
    engine::Frame::Run(1);  // the first tick
    EXPECT_EQ(Data().TurnFreeNum(), c.ticketsAfterFirstTick);
    EXPECT_EQ(Data().TurnTimer(), c.timerAfterFirstTick);
    EXPECT_EQ(TextAt(wheel, "BG/BigReward/Text"), "X" + std::to_string(c.ticketsAfterFirstTick));
    PC().Close(TurnPanel::kTypeName);
    Seconds(0.25);
    // The old panel must be gone, or the next Open() could return it without settling the new
    // absence.
    ASSERT_EQ(PC().Get<TurnPanel>(), nullptr);
  }
}

TEST_F(WheelTest, TheTickPaysOneTicketEvery1801SecondsUpToSixAndTheAdGoesBeyond) {
  auto* wheel = Open();
  Data().SetTurnFreeNum(6);
  Data().SetTurnTimer(TurnPanel::kTimerStart);
  Press(wheel, "BG/AdsButton");
  EXPECT_EQ(ads_->positions, std::vector<std::string>{"TurnAds"});
  EXPECT_EQ(Data().TurnFreeNum(), 6);  // the video runs
  ads_->Pay();
  // The video adds three tickets and may pass the limit of six, which holds for the timer's
  // refills.
  EXPECT_EQ(Data().TurnFreeNum(), 9);
  EXPECT_EQ(TextAt(wheel, "BG/BigReward/Text"), "X9");
  EXPECT_EQ(TextAt(wheel, "BG/BigReward/Timer"), Lang(10222));
  // SubTime() is one tick, called directly so that hours pass without running frames. Three full
  // rounds add nothing while the player is above six.
  for (int tick = 0; tick < 3 * 1801; ++tick) wheel->SubTime();
  EXPECT_EQ(Data().TurnFreeNum(), 9);
  EXPECT_EQ(TextAt(wheel, "BG/BigReward/Timer"), Lang(10222));

  Data().SetTurnFreeNum(5);
  Data().SetTurnTimer(TurnPanel::kTimerStart);
  wheel->SubTime();
  EXPECT_EQ(TextAt(wheel, "BG/BigReward/Timer"), Lang(10221, "29:59"));
  // With the tick above this makes 1800, which brings 30:00 down to 00:00. The ticket is not due
  // until the tick after that, hence 1801 for a full round.
  for (int tick = 1; tick < 1800; ++tick) wheel->SubTime();
  EXPECT_EQ(TextAt(wheel, "BG/BigReward/Timer"), Lang(10221, "00:00"));
  EXPECT_EQ(Data().TurnFreeNum(), 5);
  wheel->SubTime();  // tick 1801
  EXPECT_EQ(Data().TurnFreeNum(), 6);
  EXPECT_EQ(TextAt(wheel, "BG/BigReward/Timer"), Lang(10222));
  // Another full round at exactly six must not add a seventh.
  for (int tick = 0; tick < 1801; ++tick) wheel->SubTime();
  EXPECT_EQ(Data().TurnFreeNum(), 6);

  // Neither a refused request nor a video closed early may pay.
  ads_->ready = false;
  Press(wheel, "BG/AdsButton");
  ads_->ready = true;
  Press(wheel, "BG/AdsButton");
  ads_->Abandon();
  EXPECT_EQ(Data().TurnFreeNum(), 6);
}

TEST_F(WheelTest, TheTickRunsEverySecondWhileOpenOnly) {
  Data().SetTurnFreeNum(2);
  // Four seconds left. The first tick falls on the first frame, so after 3.25 s four ticks have
  // brought the timer to 0; the fifth pays the ticket and restarts at 30:00.
  Data().SetTurnTimer("2021/1/11 16:00:04");
  auto* wheel = Open();
  Seconds(3);
  EXPECT_EQ(Data().TurnFreeNum(), 2);
  Seconds(1);
  EXPECT_EQ(Data().TurnFreeNum(), 3);
  EXPECT_EQ(TextAt(wheel, "BG/BigReward/Timer"), Lang(10221, "30:00"));
  PC().Close(TurnPanel::kTypeName);
  Seconds(0.25);
  const std::string timer = Data().TurnTimer();
  // Five seconds with the panel closed would show in the stored timer if the tick were still
  // running.
  Seconds(5);
  EXPECT_EQ(Data().TurnTimer(), timer);
}

TEST_F(WheelTest, ClosingSlidesOutThenStoresTheLeavingTimeAndEmptiesTheWishLists) {
  auto* wheel = Open();
  // Puts something into both lists, so that finding them empty later proves the close cleared
  // them.
  CommonData::Instance().CurrentWishItemList.resize(3);
  CommonData::Instance().CurrentRareWishItemList.resize(2);
  const size_t listeners = EventCenter::ListenerCount(EventType::TurnFreeNum);
  engine::WallClock::Set(engine::CivilTime{2026, 3, 4, 11, 0, 0, 0});
  PC().Close(TurnPanel::kTypeName);
  PC().Close(TurnPanel::kTypeName);  // a second close on the way out changes nothing
  Seconds(0.1);
  ASSERT_EQ(PC().Get<TurnPanel>(), wheel);
  // Between the two bounds the panel is on its way out: it has left its place but not yet reached
  // the edge.
  EXPECT_LT(wheel->BG->localPosition().x, -100.0f);
  EXPECT_GT(wheel->BG->localPosition().x, -1000.0f);
  Seconds(0.15);
  EXPECT_EQ(PC().Get<TurnPanel>(), nullptr);
  EXPECT_TRUE(CommonData::Instance().CurrentWishItemList.empty());
  EXPECT_TRUE(CommonData::Instance().CurrentRareWishItemList.empty());
  // The panel has to drop its own listener on closing; one left behind would be called for a panel
  // that is gone.
  EXPECT_EQ(EventCenter::ListenerCount(EventType::TurnFreeNum), listeners - 1);
  EXPECT_EQ(FormatDateTime(Data().LastTime()), "2026/3/4 11:00:00");
  // An hour later the wheel counts the two half hours.
  Data().SetTurnFreeNum(1);
  // 3600 s away are two half hours, so one ticket becomes three.
  engine::WallClock::Set(engine::CivilTime{2026, 3, 4, 12, 0, 0, 0});
  Open();
  EXPECT_EQ(Data().TurnFreeNum(), 3);
}

TEST_F(WheelTest, ASecondOpenLeavesItInPlaceAndAnOpenOnTheWayOutBringsItBack) {
  auto* wheel = Open();
  // Opening an open wheel returns the same panel and must not start the slide again, so it is
  // still at 0 one frame later.
  EXPECT_EQ(PC().Open<TurnPanel>(), wheel);
  engine::Frame::Run(1);
  EXPECT_FLOAT_EQ(wheel->BG->localPosition().x, 0.0f);
  PC().Close(TurnPanel::kTypeName);
  // Caught in the middle of the slide-out, when the panel still exists but is already closing.
  Seconds(0.1);
  EXPECT_EQ(PC().Open<TurnPanel>(), wheel);
  Seconds(0.3);
  ASSERT_EQ(PC().Get<TurnPanel>(), wheel);
  EXPECT_FLOAT_EQ(wheel->BG->localPosition().x, 0.0f);
  EXPECT_TRUE(wheel->canvasGroup->interactable);
  // Exactly one listener: the return must neither lose the subscription nor add a second, which
  // would handle each change twice.
  EXPECT_EQ(EventCenter::ListenerCount(EventType::TurnFreeNum), 1u);
}

TEST_F(WheelTest, OpenedFromTheBoardItSpendsTheTicketsWonThereAndTheCoinsFlyToItsOwnCounter) {
  auto* board = PC().Open<DicePanel>();
  Seconds(1.1);
  // The counter that coins currently fly to. The wheel puts its own here while it is open, and the
  // board's has to be back after it closes.
  UICurrencyCollect* boardCoins = UICurrencyCollect::_instance.get();
  ASSERT_NE(boardCoins, nullptr);
  // Starting from zero makes the ticket total equal to what the board cell gives.
  Data().SetTurnFreeNum(0);
  Data().SetIsFirstTurnGame(false);
  Data().SetTurnRateSum(1000);
  DiceGridBase* ticketCell = nullptr;
  for (DiceGridBase* cell : Dice().DiceGridList)
    if (cell->m_table.gridType == static_cast<int>(GridInstanceType::TurnTime)) ticketCell = cell;
  ASSERT_NE(ticketCell, nullptr);
  ticketCell->OnTrigger();
  const int won = ticketCell->m_table.Value;
  ASSERT_GT(won, 0);
  ASSERT_EQ(Data().TurnFreeNum(), won);
  Press(PC().Get<BookRewardPanel>(), "BG/defaultButton");

  Press(board, "BG/Turn");
  Seconds(0.25);
  auto* wheel = PC().Get<TurnPanel>();
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(TextAt(wheel, "BG/BigReward/Text"), "X" + std::to_string(won));
  UICurrencyCollect* wheelCoins = UICurrencyCollect::_instance.get();
  EXPECT_NE(wheelCoins, boardCoins);
  Weights(wheel, Only(3));  // 200 gold
  Press(wheel, "BG/pointer");
  UntilStopped(wheel);
  EXPECT_EQ(Data().TurnFreeNum(), won - 1);
  Seconds(1.6);  // the reward window's flash
  // The back key confirms: the window has no close button of its own.
  EXPECT_EQ(PC().BackKeyButton(*scene_), &PC().Get<TurnRewardPanel>()->Get<engine::Button>("BG/YesButton"));
  Press(PC().Get<TurnRewardPanel>(), "BG/YesButton");
  // Confirming the prize must send the coins to the wheel's own counter, not to the board's
  // underneath.
  ASSERT_TRUE(wheelCoins->isPlaying());
  Seconds(1.6);
  EXPECT_FALSE(wheelCoins->isPlaying());
  PC().Close(TurnPanel::kTypeName);
  Seconds(0.25);
  EXPECT_EQ(UICurrencyCollect::_instance.get(), boardCoins);
}

}  // namespace
