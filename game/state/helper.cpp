#include "game/state/helper.h"

#include <limits>
#include <string>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "game/state/game_data.h"
#include "game/state/prefs_data.h"

namespace game {

namespace {
constexpr int64_t kMicrosPerDay = 86400LL * 1000000;
}

bool Helper::IsNewDay(std::string_view key) {
  PrefsData& prefs = PrefsData::Instance();
  if (!prefs.HasKey(key)) {
    prefs.SetString(key, FormatDateTime(engine::FromLocalMicros(engine::WallClock::NowMicros() - kMicrosPerDay)));
    return true;
  }
  const std::string text = prefs.GetString(key, "");
  const auto stored = ParseDateTime(text);
  if (!stored) {
    // Nothing writes such text; a damaged key should not block the daily
    // reset for ever, so it counts as a new day and the caller's
    // SetNewDay repairs it.
    engine::Log::Error("Helper.IsNewDay: \"{}\" holds \"{}\", which is not a date-time", key, text);
    return true;
  }
  const engine::CivilTime today = engine::WallClock::Now();
  if (stored->year < today.year) return true;
  if (stored->month < today.month) return true;
  if (stored->day < today.day) return true;
  return false;
}

void Helper::SetNewDay(std::string_view key) {
  PrefsData::Instance().SetString(key, FormatDateTime(engine::WallClock::Now()));
}

int TIO_TimeManager::GetOfflineTimeToInt(TimeType unit) {
  const int64_t elapsed = engine::WallClock::NowMicros() - engine::ToLocalMicros(GameData::Instance().LastTime());
  int64_t perUnit = 60LL * 1000000;
  if (unit == TimeType::Hour) perUnit = 3600LL * 1000000;
  if (unit == TimeType::Second) perUnit = 1000000;
  const int64_t whole = elapsed / perUnit;  // C++ division truncates towards zero
  if (whole > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (whole < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(whole);
}

}  // namespace game
