// The one wall clock that every date and time of the game is read from.
//
// Time is kept as *local* civil time (what the player's phone shows), in
// microseconds since 1970-01-01 00:00:00 local. Tests and the drive mode set or
// move it; a normal run follows the system clock. The UTC offset is kept
// separately for the rare places that need an absolute instant.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

// A calendar date and time of day in local time, second resolution plus
// microseconds. Months and days are 1-based.
struct CivilTime {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  int microsecond = 0;
  friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int year, int month, int day);
void CivilFromDays(int64_t days, int& year, int& month, int& day);

// Microseconds since the local epoch <-> calendar fields.
int64_t ToLocalMicros(const CivilTime& t);
CivilTime FromLocalMicros(int64_t micros);

class WallClock {
 public:
  // Local now, in microseconds since 1970-01-01 00:00:00 local.
  static int64_t NowMicros();
  static CivilTime Now() { return FromLocalMicros(NowMicros()); }

  // Freeze the clock at a fixed local time (tests, --now). While frozen the
  // clock moves only through Advance.
  static void Set(int64_t localMicros);
  static void Set(const CivilTime& t) { Set(ToLocalMicros(t)); }
  // Move the clock by a (possibly negative) amount. On a clock that follows
  // the system this adds a lasting offset.
  static void Advance(int64_t micros);
  // Back to following the system clock with no offset.
  static void Reset();
  static bool IsFrozen();

  // Seconds east of UTC for the current local time (0 when frozen by tests
  // unless SetUtcOffset says otherwise).
  static int64_t UtcOffsetSeconds();
  static void SetUtcOffset(int64_t seconds);
};

// Parses "YYYY-MM-DD HH:MM:SS" (the command-line form), years 1970 to 9999.
// False on bad text.
bool ParseIsoLocal(const std::string& text, CivilTime& out);

}  // namespace engine
