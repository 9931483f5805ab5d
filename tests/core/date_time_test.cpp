/*
 * Checks the text form of a date and the 64-bit tick form of a local time, each in both
 * directions. Tables pair a CivilTime with its exact text or number, then round trips feed the
 * formatter's output back to the parser. The parser accepts more spellings than the formatter
 * produces, so the tables for the two directions differ. Bad input yields an empty optional, which
 * is why the loops assert has_value before reading the result.
 */
#include "game/core/date_time.h"

#include <gtest/gtest.h>

using engine::CivilTime;
using game::FormatDateTime;
using game::ParseDateTime;

namespace {

TEST(DateTimeText, WrittenForm) {
  struct Case {
    CivilTime t;
    const char* text;
  } const cases[] = {
      {{2021, 1, 11, 16, 30, 0, 0}, "2021/1/11 16:30:00"},
      {{2020, 7, 23, 17, 10, 0, 0}, "2020/7/23 17:10:00"},
      {{2021, 1, 11, 9, 5, 7, 123456}, "2021/1/11 9:05:07"},
      {{2024, 12, 31, 0, 0, 0, 0}, "2024/12/31 0:00:00"},
      {{21, 1, 10, 0, 0, 0, 0}, "0021/1/10 0:00:00"},
      {{1, 1, 1, 0, 0, 0, 0}, "0001/1/1 0:00:00"},
  };
  // The year is padded to four digits, minute and second to two, while month, day and hour stay
  // bare; the 123456 microseconds of the third case are dropped.
  for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.t), c.text);
}

// A missing time means midnight, a fraction is scaled to microseconds (.25 gives 250000), and 12
// am is hour 0.
TEST(DateTimeText, ParserReadsTheDefaultsAndLenientForms) {
  struct Case {
    const char* text;
    CivilTime t;
  } const cases[] = {
      {"2021/1/11 16:30:00", {2021, 1, 11, 16, 30, 0, 0}},
      {"2020/7/23 17:10:00", {2020, 7, 23, 17, 10, 0, 0}},
      {"2021/01/11 06:03:09", {2021, 1, 11, 6, 3, 9, 0}},
      {"2021-1-11T16:30", {2021, 1, 11, 16, 30, 0, 0}},
      {"  2021.1.11  ", {2021, 1, 11, 0, 0, 0, 0}},
      {"2021/1/11 16:30:00.25", {2021, 1, 11, 16, 30, 0, 250000}},
      {"1/11/2021 4:30:00 PM", {2021, 1, 11, 16, 30, 0, 0}},
      {"1/11/2021 12:00:00 am", {2021, 1, 11, 0, 0, 0, 0}},
      {"2024/2/29 23:59:59", {2024, 2, 29, 23, 59, 59, 0}},
  };
  for (const auto& c : cases) {
    auto t = ParseDateTime(c.text);
    ASSERT_TRUE(t.has_value()) << c.text;
    EXPECT_EQ(*t, c.t) << c.text;
  }
}

TEST(DateTimeText, ParserRejectsWhatIsNotADate) {
  // A two-digit year, an hour without minutes, mixed separators and 13 PM all fail, as does tick
  // text, so ticks are not read as a date.
  for (const char* text : {"", "hello", "2021/13/1 0:00:00", "2023/2/29 1:00:00", "2021/1/11 24:00:00",
                           "2021/1/11 16:60", "2021/1/11 16", "2021/1-11", "21/1/11", "2021/1/11 16:30:00 XM",
                           "12345/1/1", "2021/1/11 13:00:00 PM", "-8585912242854775808"}) {
    EXPECT_FALSE(ParseDateTime(text).has_value()) << text;
  }
}

TEST(DateTimeText, EveryWrittenTextReadsBack) {
  // A walk over four centuries in uneven steps, whole seconds.
  int64_t micros = engine::ToLocalMicros({1900, 1, 1, 0, 0, 0, 0});
  const int64_t end = engine::ToLocalMicros({2300, 1, 1, 0, 0, 0, 0});
  int n = 0;
  while (micros < end) {
    const CivilTime t = engine::FromLocalMicros(micros);
    auto back = ParseDateTime(FormatDateTime(t));
    ASSERT_TRUE(back.has_value()) << FormatDateTime(t);
    ASSERT_EQ(*back, t) << FormatDateTime(t);
    // Each step is 3 days, 7 hours and 7 seconds plus 0 to 60 more seconds. No fraction is added,
    // because the text would drop it and the comparison would fail.
    micros += 86400LL * 1000000 * 3 + 3601LL * 1000000 * 7 + 1000000LL * (n++ % 61);
  }
  // Years before 1000 come from old or damaged tick counts; they read back too.
  for (int year : {1, 9, 21, 99, 999}) {
    // Year 21 is written as 0021; unpadded it would have the two-digit form that the parser turns
    // down.
    const CivilTime t{year, 12, 31, 23, 59, 59, 0};
    auto back = ParseDateTime(FormatDateTime(t));
    ASSERT_TRUE(back.has_value()) << FormatDateTime(t);
    EXPECT_EQ(*back, t) << FormatDateTime(t);
  }
}

TEST(Ticks, LocalTimeEncoding) {
  // Reference values of the 64-bit encoding: ticks of the UTC instant, bit 63 set.
  struct Case {
    CivilTime local;
    // Seconds east of UTC, subtracted from the local time: 8 * 3600 lowers the result by
    // 288,000,000,000 ticks of 100 ns.
    int64_t offset;
    // In the last case UTC is 30 minutes before year 1, or -18,000,000,000 ticks. That wraps
    // within the low 62 bits to 2^62 - 18,000,000,000, and bit 63 on top gives the number listed.
    int64_t binary;
  } const cases[] = {
      {{2021, 1, 11, 16, 30, 0, 0}, 0, -8585912242854775808LL},
      {{2021, 1, 11, 16, 30, 0, 0}, 8 * 3600, -8585912530854775808LL},
      {{1, 1, 1, 0, 30, 0, 0}, 3600, -4611686036427387904LL},  // before the origin in UTC: wraps
  };
  for (const auto& c : cases) {
    EXPECT_EQ(game::LocalTimeToBinary(c.local, c.offset), c.binary);
    auto back = game::LocalTimeFromBinary(c.binary, c.offset);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, c.local);
  }
  // Round trip with microseconds, and a text round trip.
  const CivilTime t{2026, 12, 29, 23, 59, 58, 654321};
  const int64_t bin = game::LocalTimeToBinary(t, -5 * 3600);
  // Bit 63 is the sign bit, so an encoded local time is negative.
  EXPECT_LT(bin, 0);
  auto parsed = game::ParseTicksText(game::FormatTicksText(bin));
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(*parsed, bin);
  EXPECT_EQ(game::LocalTimeFromBinary(*parsed, -5 * 3600), t);
  // Read back in another zone: the same instant, other wall time.
  EXPECT_EQ(game::LocalTimeFromBinary(bin, -4 * 3600)->hour, 0);
}

TEST(Ticks, BadTextAndRanges) {
  // The twenty nines overflow int64, whose largest value has 19 digits. A sign must touch its
  // digits, though outer spaces are accepted below.
  for (const char* text : {"", "12a", "1.5", "99999999999999999999", "- 5"}) {
    EXPECT_FALSE(game::ParseTicksText(text).has_value()) << text;
  }
  EXPECT_EQ(game::ParseTicksText(" -42 "), -42);
  // Unspecified-kind ticks past year 9999 are out of range.
  EXPECT_FALSE(game::LocalTimeFromBinary(0x3FFFFFFFFFFFFFFFLL, 0).has_value());
}

}  // namespace
