/*
 * Checks the conversion between calendar fields and microsecond counts in both directions, the
 * strict text parser, and the wall clock that can be frozen and moved by hand. The clock is one
 * for the whole process, so the test that freezes it resets it at the end.
 */
#include "engine/base/clock.h"

#include <gtest/gtest.h>

using engine::CivilTime;
using engine::WallClock;

TEST(Clock, CivilRoundTripAcrossLeapYearsAndEpoch) {
  const CivilTime cases[] = {
      {1970, 1, 1, 0, 0, 0, 0}, {2000, 2, 29, 23, 59, 59, 999999}, {1969, 12, 31, 12, 0, 0, 0},
      {2021, 1, 11, 16, 30, 0, 0}, {2400, 3, 1, 0, 0, 1, 5}, {1, 1, 1, 0, 0, 0, 0},
  };
  for (const auto& t : cases) {
    EXPECT_EQ(engine::FromLocalMicros(engine::ToLocalMicros(t)), t) << t.year << "-" << t.month << "-" << t.day;
  }
  EXPECT_EQ(engine::DaysFromCivil(1970, 1, 1), 0);
  // 2000 has a 29 February, so the 28th and 1 March are two days apart.
  EXPECT_EQ(engine::DaysFromCivil(2000, 3, 1) - engine::DaysFromCivil(2000, 2, 28), 2);
}

TEST(Clock, FrozenClockMovesOnlyWhenAdvanced) {
  CivilTime t;
  ASSERT_TRUE(engine::ParseIsoLocal("2027-01-05 09:30:00", t));
  WallClock::Set(t);
  EXPECT_EQ(WallClock::Now(), t);
  WallClock::Advance(86400LL * 1000000);
  EXPECT_EQ(WallClock::Now().day, 6);
  // Steps may be negative: two days back from the 6th is the 4th, earlier than the time first set.
  WallClock::Advance(-2LL * 86400 * 1000000);
  EXPECT_EQ(WallClock::Now().day, 4);
  WallClock::Reset();
  EXPECT_FALSE(WallClock::IsFrozen());
}

TEST(Clock, IsoParserRejectsBadText) {
  CivilTime t;
  for (const char* bad : {"", "2027-13-01 00:00:00", "2027-02-30 10:00:00", "2027-01-05 25:00:00",
                          "2027-01-05 09:30", "2027-01-05 09:30:00x"}) {
    EXPECT_FALSE(engine::ParseIsoLocal(bad, t)) << bad;
  }
}
