// How the game writes dates and times into the preference store.
//
// Date-time text: one formatter and one lenient parser, used everywhere.
// Written form: year/month/day hour:minute:second, no leading zeros on the
// date or the hour, e.g. "2021/1/11 16:30:00" and "2021/1/11 9:05:00". The
// parser reads that and also two-digit-padded forms, "-" or "." as the date
// separator, a "T" between date and time, a missing time (midnight), missing
// seconds, fractions of a second, and month/day/year with an AM/PM suffix.
//
// Instants kept for elapsed-time arithmetic ("LastTime") are stored as the
// decimal text of a 64-bit tick count: 100-ns ticks since 0001-01-01 00:00
// UTC, with bit 63 set to mark a local time (so the numbers are negative).
// Reading converts back to local time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/clock.h"

namespace game {

enum class TimeType : int { Hour = 0, Minute = 1, Second = 2 };

std::string FormatDateTime(const engine::CivilTime& t);
std::optional<engine::CivilTime> ParseDateTime(std::string_view text);

// The same date at 00:00:00.
engine::CivilTime MidnightOf(const engine::CivilTime& t);
// Local micros (engine clock scale) <-> civil time, re-exported for callers.
inline int64_t ToMicros(const engine::CivilTime& t) { return engine::ToLocalMicros(t); }

// Tick encoding of a local time. utcOffsetSeconds is the local zone's offset
// east of UTC (the engine clock's UtcOffsetSeconds()).
int64_t LocalTimeToBinary(const engine::CivilTime& local, int64_t utcOffsetSeconds);
// Back to local time; nullopt for tick counts outside 0001..9999.
std::optional<engine::CivilTime> LocalTimeFromBinary(int64_t binary, int64_t utcOffsetSeconds);

std::string FormatTicksText(int64_t binary);
std::optional<int64_t> ParseTicksText(std::string_view text);

}  // namespace game
