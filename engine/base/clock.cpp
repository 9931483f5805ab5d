/*
 * Converts between calendar fields and a count of local microseconds, and serves the current time
 * from one shared, mutex-guarded state. The clock is either frozen at a stored value or computed
 * as system time plus an offset; Set freezes it, Advance moves whichever form is active and Reset
 * drops all overrides. The conversions are pure integer arithmetic and touch no shared state.
 */
#include "engine/base/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <optional>

namespace engine {

// Howard Hinnant's civil-date algorithms (public domain formulation).
int64_t DaysFromCivil(int year, int month, int day) {
  // Years are counted from March, so a leap day falls at the very end; January and February belong
  // to the year before.
  const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
  // Division truncates toward zero, so negative years are shifted to round down: y = -1 gives -400
  // / 400 = -1.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t mp = (month + 9) % 12;
  // The fraction yields the days before each month counted from March: 0 for March, 155 / 5 = 31
  // for April, 308 / 5 = 61 for May.
  const int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Moves day zero from 0000-03-01 to 1970-01-01, which reaches 719468 before the subtraction and
  // so returns 0.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days so that dividing by 365 gives the year. On the era's last day, 146096,
  // this is 145999 / 365 = 399; without the last term it would be 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = yoe + era * 400;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2 ? 1 : 0));
}

int64_t ToLocalMicros(const CivilTime& t) {
  const int64_t days = DaysFromCivil(t.year, t.month, t.day);
  const int64_t secs = days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
  return secs * 1000000 + t.microsecond;
}

CivilTime FromLocalMicros(int64_t micros) {
  int64_t secs = micros / 1000000;
  int64_t us = micros % 1000000;
  // The remainder keeps the sign of the dividend, so times before 1970 borrow from the next unit.
  // An input of -1 becomes 1969-12-31 23:59:59.999999.
  if (us < 0) { us += 1000000; secs -= 1; }
  int64_t days = secs / 86400;
  int64_t rem = secs % 86400;
  if (rem < 0) { rem += 86400; days -= 1; }
  CivilTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rem / 3600);
  t.minute = static_cast<int>(rem % 3600 / 60);
  t.second = static_cast<int>(rem % 60);
  t.microsecond = static_cast<int>(us);
  return t;
}

namespace {

struct ClockState {
  std::mutex mutex;
  std::optional<int64_t> frozen;
  int64_t offset = 0;
  std::optional<int64_t> utcOffset;
};

ClockState& TheClock() {
  static ClockState s;
  return s;
}

// Asked anew on each call, so a daylight-saving change during the run is picked up.
int64_t SystemUtcOffset() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_gmtoff;
}

int64_t SystemLocalMicros() {
  using namespace std::chrono;
  const int64_t utc = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  return utc + SystemUtcOffset() * 1000000;
}

}  // namespace

int64_t WallClock::NowMicros() {
  ClockState& s = TheClock();
  std::lock_guard lock(s.mutex);
  // A frozen value wins over the offset, which stays stored until Reset.
  if (s.frozen) return *s.frozen;
  return SystemLocalMicros() + s.offset;
}

void WallClock::Set(int64_t localMicros) {
  std::lock_guard lock(TheClock().mutex);
  TheClock().frozen = localMicros;
}

void WallClock::Advance(int64_t micros) {
  std::lock_guard lock(TheClock().mutex);
  if (TheClock().frozen) {
    *TheClock().frozen += micros;
  } else {
    TheClock().offset += micros;
  }
}

void WallClock::Reset() {
  std::lock_guard lock(TheClock().mutex);
  TheClock().frozen.reset();
  TheClock().offset = 0;
  TheClock().utcOffset.reset();
}

bool WallClock::IsFrozen() {
  std::lock_guard lock(TheClock().mutex);
  return TheClock().frozen.has_value();
}

int64_t WallClock::UtcOffsetSeconds() {
  std::lock_guard lock(TheClock().mutex);
  // An explicit override comes first, even on a frozen clock.
  if (TheClock().utcOffset) return *TheClock().utcOffset;
  if (TheClock().frozen) return 0;
  return SystemUtcOffset();
}

void WallClock::SetUtcOffset(int64_t seconds) {
  std::lock_guard lock(TheClock().mutex);
  TheClock().utcOffset = seconds;
}

bool ParseIsoLocal(const std::string& text, CivilTime& out) {
  CivilTime t;
  char tail = 0;
  // The extra %c catches trailing text: it raises the count to 7, so only exactly 6 means a full
  // match.
  const int n = std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                            &t.second, &tail);
  if (n != 6) return false;
  // Four-digit years from the local epoch on: every date text can hold them.
  if (t.year < 1970 || t.year > 9999) return false;
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
      t.minute > 59 || t.second < 0 || t.second > 60) {
    return false;
  }
  // Reject dates like 2027-02-31 by a round trip through the day count.
  int y, m, d;
  CivilFromDays(DaysFromCivil(t.year, t.month, t.day), y, m, d);
  // 2027-02-31 comes back as 3 March and is refused. out is written only after this last check.
  if (y != t.year || m != t.month || d != t.day) return false;
  out = t;
  return true;
}

}  // namespace engine
