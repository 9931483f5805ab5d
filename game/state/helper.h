// Day keys and offline time: the calendar-day test behind every daily reset
// and the elapsed time behind every refill timer. Every "now" is the engine's
// wall clock.
#pragma once

#include <string_view>

#include "game/core/date_time.h"
#include "game/core/singleton.h"

namespace game {

namespace Helper {

// Whether a new calendar day has begun since the date-time stored under key.
// An absent key is set to now minus one day and answers true. Otherwise the
// stored date d and today t are compared field by field, each test on its
// own: d.year < t.year, else d.month < t.month, else d.day < t.day. So a
// stored date after today (clock set back) still counts as a new day when
// its month, or else its day, number is smaller. Never updates a present key.
bool IsNewDay(std::string_view key);
// Stores the current date-time text under key.
void SetNewDay(std::string_view key);

}  // namespace Helper

// Elapsed time since GameData::LastTime.
class TIO_TimeManager : public SingleTon<TIO_TimeManager> {
 public:
  // Whole hours (Hour), whole seconds (Second), whole minutes otherwise;
  // fractions cut towards zero, clamped to the int range.
  int GetOfflineTimeToInt(TimeType unit);
};

}  // namespace game
