// libFuzzer target for the date-time texts of the preference store. Whatever
// the text: a date-time that parses is a real date and time, written back it
// reads the same; a tick count that parses either converts to a local time in
// 0001..9999 or is refused, and a local time's ticks convert back to it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "game/core/date_time.h"

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

bool Real(const engine::CivilTime& t) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12) return false;
  const int inMonth = t.month == 2 && Leap(t.year) ? 29 : days[t.month - 1];
  return t.day >= 1 && t.day <= inMonth && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 &&
         t.second >= 0 && t.second <= 59 && t.microsecond >= 0 && t.microsecond <= 999999;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto t = game::ParseDateTime(text)) {
    Require(Real(*t));
    auto again = game::ParseDateTime(game::FormatDateTime(*t));
    Require(again.has_value());
    engine::CivilTime whole = *t;
    whole.microsecond = 0;  // the written form keeps whole seconds
    Require(*again == whole);
  }
  // The first 4 bytes pick a zone offset of up to +-18 h; the rest is a tick text.
  int32_t raw = 0;
  if (size >= 4) std::memcpy(&raw, data, 4);
  const int64_t offset = static_cast<int64_t>(raw % (18 * 3600 + 1));
  const std::string_view ticksText = size >= 4 ? text.substr(4) : text;
  if (auto ticks = game::ParseTicksText(ticksText)) {
    Require(game::ParseTicksText(game::FormatTicksText(*ticks)) == ticks);
    if (auto local = game::LocalTimeFromBinary(*ticks, offset)) {
      Require(Real(*local));
      const int64_t encoded = game::LocalTimeToBinary(*local, offset);
      auto back = game::LocalTimeFromBinary(encoded, offset);
      Require(back.has_value() && *back == *local);
    }
  }
  return 0;
}
