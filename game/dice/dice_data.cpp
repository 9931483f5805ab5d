#include "game/dice/dice_data.h"

#include <algorithm>

#include "engine/base/log.h"
#include "game/core/date_time.h"
#include "game/core/event_center.h"
#include "game/state/const_class.h"
#include "game/state/prefs_data.h"

namespace game {

namespace {

PrefsData& Prefs() { return PrefsData::Instance(); }

// The timer as local microseconds; an unreadable text counts as the default
// (logged), so a damaged value heals on the next write.
int64_t TimerMicros(const std::string& text) {
  auto parsed = ParseDateTime(text);
  if (!parsed) {
    engine::Log::Error("PowerTime '{}' is not a date-time; using {}", text, DiceGameData::kDefaultPowerTime);
    parsed = ParseDateTime(DiceGameData::kDefaultPowerTime);
  }
  return ToMicros(*parsed);
}

std::string TimerText(int64_t micros) { return FormatDateTime(engine::FromLocalMicros(micros)); }

}  // namespace

// ---- DiceGameData ------------------------------------------------------------

int DiceGameData::ReadInt(int& cache, const char* key, int fallback) {
  if (cache == -1) cache = Prefs().GetInt(key, fallback);
  return cache;
}

int DiceGameData::CurrentPos() { return ReadInt(currentPos_, ConstClass::CurrentPos, 1); }
void DiceGameData::SetCurrentPos(int value) {
  currentPos_ = value;
  Prefs().SetInt(ConstClass::CurrentPos, value);
}

int DiceGameData::Energy() { return ReadInt(energy_, ConstClass::Energy, 0); }
void DiceGameData::SetEnergy(int value) {
  energy_ = value;
  Prefs().SetInt(ConstClass::Energy, value);
  EventCenter::Broadcast(EventType::Energy, value);
}

int DiceGameData::Power() { return ReadInt(power_, ConstClass::Power, 30); }
void DiceGameData::SetPower(int value) {
  power_ = value;
  Prefs().SetInt(ConstClass::Power, value);
  EventCenter::Broadcast(EventType::Power, value);
}

int DiceGameData::Appoint() { return ReadInt(appoint_, ConstClass::Appoint, 0); }
void DiceGameData::SetAppoint(int value) {
  appoint_ = value;
  Prefs().SetInt(ConstClass::Appoint, value);
  EventCenter::Broadcast(EventType::Appoint, value);
}

std::string DiceGameData::PowerTime() {
  if (powerTime_.empty()) powerTime_ = Prefs().GetString(ConstClass::PowerTime, kDefaultPowerTime);
  return powerTime_;
}
void DiceGameData::SetPowerTime(const std::string& value) {
  powerTime_ = value;
  Prefs().SetString(ConstClass::PowerTime, value);
  EventCenter::Broadcast(EventType::PowerTime, value);
}

void DiceGameData::SetDiceRandomDress(int id) { Prefs().SetList(ConstClass::DiceRandomDress, id); }
std::vector<int> DiceGameData::GetDiceRandomDress() { return Prefs().GetIntList(ConstClass::DiceRandomDress); }

void DiceGameData::PowerTick() {
  const int64_t next = TimerMicros(PowerTime()) - 1'000'000;
  if (engine::FromLocalMicros(next).minute > 10) {
    // Passed below 17:00:00 and wrapped to 16:59:59: one point, timer reset.
    SetPowerTime(kDefaultPowerTime);
    if (Power() < kTickPowerCap) SetPower(Power() + 1);
  } else {
    SetPowerTime(TimerText(next));
  }
}

void DiceGameData::OfflinePowerRefill(int offlineSeconds) {
  // C++ division truncates towards zero and the remainder keeps the sign of
  // the dividend: a clock set back moves the timer the other way and lowers
  // a small Power by the whole spans.
  const int remainder = offlineSeconds % kOfflineSecondsPerPoint;
  SetPowerTime(TimerText(TimerMicros(PowerTime()) - int64_t{remainder} * 1'000'000));
  if (Power() < kOfflinePowerCap) {
    // Lowered by a clock set back, but never below 0 (in 64 bits: a power
    // stored far below 0 must not wrap round to a large one).
    const int64_t next = int64_t{Power()} + offlineSeconds / kOfflineSecondsPerPoint;
    SetPower(static_cast<int>(std::clamp<int64_t>(next, 0, kOfflinePowerCap)));
  }
}

void DiceGameData::ForgetCachedValues() {
  currentPos_ = energy_ = power_ = appoint_ = -1;
  powerTime_.clear();
}

// ---- DiceData ------------------------------------------------------------------

DiceData::DiceData() = default;
DiceData::~DiceData() = default;

DiceGameData& DiceData::GameDatas() {
  if (!gameDatas_) gameDatas_ = std::make_unique<DiceGameData>();
  return *gameDatas_;
}

}  // namespace game
