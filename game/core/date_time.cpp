/*
 * Converts civil times to and from two stored forms: date text for people, and the decimal text of
 * a 64-bit tick count. For ticks, LocalTimeToBinary and FormatTicksText write, while
 * ParseTicksText and LocalTimeFromBinary read. The caller passes the UTC offset both ways, so a
 * different offset on reading shifts the local result. Malformed text and ticks outside the
 * calendar give nullopt.
 */
#include "game/core/date_time.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <limits>
#include <vector>

namespace game {

namespace {

constexpr int64_t kTicksPerMicro = 10;
constexpr int64_t kTicksPerDay = 864000000000LL;
constexpr int64_t kMaxTicks = 3155378975999999999LL;      // 9999-12-31 23:59:59.9999999
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;  // 1970-01-01 in ticks since 0001-01-01
// The top two bits hold the kind and the lower 62 the ticks. kMaxTicks, about 3.16e18, is below
// 2^62, about 4.61e18, so a valid date cannot reach the kind bits.
constexpr uint64_t kKindMask = 0xC000000000000000ULL;
constexpr uint64_t kLocalMask = 0x8000000000000000ULL;
constexpr uint64_t kUtcMask = 0x4000000000000000ULL;
constexpr int64_t kTicksCeiling = 0x4000000000000000LL;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// A tiny cursor over the text.
struct Scanner {
  std::string_view s;
  size_t i = 0;
  bool End() const { return i >= s.size(); }
  // Gives NUL at the end, so Accept with an ordinary character fails there without its own bounds
  // check.
  char Peek() const { return End() ? '\0' : s[i]; }
  void SkipSpaces() {
    while (!End() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  }
  // 1..maxDigits decimal digits; returns the number of digits read.
  int Number(int maxDigits, int64_t& out) {
    // Returns 0 when there is no digit and -1 when the run is too long, so callers reject both
    // with <= 0. "12345" with maxDigits 4 gives -1.
    int n = 0;
    out = 0;
    while (!End() && n < maxDigits && std::isdigit(static_cast<unsigned char>(s[i]))) {
      out = out * 10 + (s[i] - '0');
      ++i;
      ++n;
    }
    // More digits than allowed is not a number of this field.
    if (!End() && std::isdigit(static_cast<unsigned char>(s[i]))) return -1;
    return n;
  }
  bool Accept(char c) {
    if (Peek() == c) {
      ++i;
      return true;
    }
    return false;
  }
};

bool ValidDate(int64_t y, int64_t m, int64_t d) {
  // The month is checked before DaysInMonth uses it as a table index.
  return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(static_cast<int>(y), static_cast<int>(m));
}

}  // namespace

std::string FormatDateTime(const engine::CivilTime& t) {
  // Years before 1000 keep four digits: a shorter year would not read back.
  return fmt::format("{:04}/{}/{} {}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

std::optional<engine::CivilTime> ParseDateTime(std::string_view text) {
  Scanner sc{text};
  sc.SkipSpaces();
  int64_t a = 0, b = 0, c = 0;
  const int na = sc.Number(4, a);
  if (na <= 0) return std::nullopt;
  const char sep = sc.Peek();
  if (sep != '/' && sep != '-' && sep != '.') return std::nullopt;
  ++sc.i;
  // The second separator must equal the first, so "2021/1-11" is refused.
  if (sc.Number(2, b) <= 0 || !sc.Accept(sep)) return std::nullopt;
  const int nc = sc.Number(4, c);
  if (nc <= 0) return std::nullopt;

  engine::CivilTime t;
  // The digit counts decide the order: "2021/1/11" starts with four digits and is year first,
  // "1/11/2021" ends with four and is month first. "1/2/21" has no field of three or more digits
  // and is refused.
  if (na >= 3) {  // year first
    if (nc > 2) return std::nullopt;
    t.year = static_cast<int>(a), t.month = static_cast<int>(b), t.day = static_cast<int>(c);
  } else if (nc >= 3) {  // month/day/year
    t.year = static_cast<int>(c), t.month = static_cast<int>(a), t.day = static_cast<int>(b);
  } else {
    return std::nullopt;
  }
  if (!ValidDate(t.year, t.month, t.day)) return std::nullopt;

  const size_t beforeTime = sc.i;
  sc.SkipSpaces();
  // A "T" is tried only when no space was skipped. If nothing follows the date, the time fields
  // keep their defaults.
  if (sc.i == beforeTime) sc.Accept('T');
  if (!sc.End()) {
    int64_t h = 0, mi = 0, se = 0;
    if (sc.Number(2, h) <= 0 || !sc.Accept(':') || sc.Number(2, mi) <= 0) return std::nullopt;
    if (sc.Accept(':')) {
      if (sc.Number(2, se) <= 0) return std::nullopt;
      if (sc.Accept('.') || sc.Accept(',')) {
        // Fractions: keep microseconds, drop finer digits.
        int digits = 0;
        int64_t micros = 0;
        while (!sc.End() && std::isdigit(static_cast<unsigned char>(sc.Peek()))) {
          if (digits < 6) micros = micros * 10 + (sc.Peek() - '0');
          ++digits;
          ++sc.i;
        }
        if (digits == 0) return std::nullopt;
        // Scales short fractions up to microseconds: ".5" reads as 5 and is multiplied by ten five
        // times, giving 500000.
        for (int k = digits; k < 6; ++k) micros *= 10;
        t.microsecond = static_cast<int>(micros);
      }
    }
    sc.SkipSpaces();
    if (!sc.End()) {
      std::string suffix(sc.s.substr(sc.i));
      for (auto& ch : suffix) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      while (!suffix.empty() && std::isspace(static_cast<unsigned char>(suffix.back()))) suffix.pop_back();
      if (suffix == "AM" || suffix == "PM") {
        // 12 AM becomes 0, 12 PM stays 12 and 4 PM becomes 16. An hour such as 16 with a suffix is
        // refused.
        if (h < 1 || h > 12) return std::nullopt;
        if (suffix == "AM" && h == 12) h = 0;
        if (suffix == "PM" && h != 12) h += 12;
      } else {
        return std::nullopt;
      }
    }
    // Checked after the AM/PM shift, on the final 24-hour value; 24:00 and second 60 are refused.
    if (h > 23 || mi > 59 || se > 59) return std::nullopt;
    t.hour = static_cast<int>(h), t.minute = static_cast<int>(mi), t.second = static_cast<int>(se);
  }
  return t;
}

engine::CivilTime MidnightOf(const engine::CivilTime& t) {
  engine::CivilTime m;
  // Copies the date alone; the time fields stay at CivilTime's defaults.
  m.year = t.year, m.month = t.month, m.day = t.day;
  return m;
}

int64_t LocalTimeToBinary(const engine::CivilTime& local, int64_t utcOffsetSeconds) {
  const int64_t localTicks = engine::ToLocalMicros(local) * kTicksPerMicro + kUnixEpochTicks;
  // Stores UTC: local 1970-01-01 00:00 at offset 3600 becomes 621355968000000000 - 36000000000 =
  // 621355932000000000 ticks, before the kind bit is set.
  int64_t ticks = localTicks - utcOffsetSeconds * 10000000LL;
  // A local time just after 0001-01-01 east of UTC lands before the tick
  // origin; it wraps below the ceiling and is unwrapped on reading.
  if (ticks < 0) ticks += kTicksCeiling;
  return static_cast<int64_t>(static_cast<uint64_t>(ticks) | kLocalMask);
}

std::optional<engine::CivilTime> LocalTimeFromBinary(int64_t binary, int64_t utcOffsetSeconds) {
  const uint64_t bits = static_cast<uint64_t>(binary);
  int64_t ticks = static_cast<int64_t>(bits & ~kKindMask);
  const uint64_t kind = bits & kKindMask;
  if (kind & kLocalMask) {
    // Values in the last day below 2^62 lie far above kMaxTicks, so they can only be wrapped
    // negatives. Midnight of 0001-01-01 at offset 3600 was stored as 2^62 - 36000000000 and
    // becomes -36000000000 again; the offset then brings it to 0.
    if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
    ticks += utcOffsetSeconds * 10000000LL;
  } else if (kind == kUtcMask) {
    ticks += utcOffsetSeconds * 10000000LL;
  }
  // Checked after the offset, since the limits apply to local time. Ticks with neither kind bit
  // set arrive here unshifted.
  if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
  // Division truncates toward zero, so times before 1970 need one less to round down: -15 ticks
  // give -1 with remainder -5, hence -2 microseconds.
  return engine::FromLocalMicros((ticks - kUnixEpochTicks) / kTicksPerMicro -
                                 ((ticks - kUnixEpochTicks) % kTicksPerMicro < 0 ? 1 : 0));
}

std::string FormatTicksText(int64_t binary) { return std::to_string(binary); }

std::optional<int64_t> ParseTicksText(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  int64_t value = 0;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  // from_chars does not accept a leading plus sign, so it is stepped over here.
  if (!text.empty() && text.front() == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // Refuses overflow, trailing characters as in "12x", empty text and a lone "+".
  if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
  return value;
}

}  // namespace game
