/*
 * Carries out the drive mode's preference commands: list, get, set and delete. A set turns the
 * JSON value into a typed Value, writes it through the game's own setter when the key has one and
 * straight to the store otherwise, drops the cached values and answers with the row as it now
 * stands. Reads decode the stored rows themselves, so a damaged row is reported and does not break
 * the reply. Set and delete replies pass through Saved, which turns them into failures when the
 * store reports a save problem.
 */
#include "game/app/prefs_drive.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <string>

#include "engine/front/drive.h"
#include "game/dice/dice_data.h"
#include "game/state/const_class.h"
#include "game/state/game_data.h"
#include "game/state/prefs_data.h"

namespace game {

using nlohmann::json;

namespace {

GameData& Data() { return GameData::Instance(); }
DiceGameData& Dice() { return DiceData::Instance().GameDatas(); }

// Keys whose value the game caches, with the setter that keeps cache, store
// and listeners together. Flags take only 0 or 1 through their setter (any
// other int is written as it is; the flag then reads it as the game would).
const std::map<std::string, std::function<void(int)>>& IntSetters() {
  // Built on the first call and reused. The lambdas capture nothing and fetch the state object
  // when called, so the table holds no pointer that could go stale.
  static const std::map<std::string, std::function<void(int)>> setters = {
      {ConstClass::WishGold, [](int v) { Data().SetWishGold(v); }},
      {ConstClass::WishFreeNum, [](int v) { Data().SetWishFreeNum(v); }},
      {ConstClass::WishAdsNum, [](int v) { Data().SetWishAdsNum(v); }},
      {ConstClass::WishFreeDayNum, [](int v) { Data().SetWishFreeDayNum(v); }},
      {ConstClass::TurnFreeNum, [](int v) { Data().SetTurnFreeNum(v); }},
      {ConstClass::TurnSum, [](int v) { Data().SetTurnSum(v); }},
      {ConstClass::TurnRateSum, [](int v) { Data().SetTurnRateSum(v); }},
      {ConstClass::MaxTurnRateSum, [](int v) { Data().SetMaxTurnRateSum(v); }},
      {ConstClass::TaskUnclaimedSum, [](int v) { Data().SetTaskUnclaimedSum(v); }},
      {ConstClass::RoomPos, [](int v) { Data().SetRoomPos(v); }},
      {ConstClass::BodySaveSum, [](int v) { Data().SetBodySaveSum(v); }},
      {ConstClass::SuitUnlockNum, [](int v) { Data().SetSuitUnlockNum(v); }},
      {ConstClass::CurrentPos, [](int v) { Dice().SetCurrentPos(v); }},
      {ConstClass::Energy, [](int v) { Dice().SetEnergy(v); }},
      {ConstClass::Power, [](int v) { Dice().SetPower(v); }},
      {ConstClass::Appoint, [](int v) { Dice().SetAppoint(v); }},
  };
  return setters;
}

// The bool passed in is the raw stored digit, not the flag's meaning. Setting MusicSwitch to 0
// passes false, which calls SetMusicSwitch(true); setting IsTodayCollect to 1 passes true on
// unchanged.
const std::map<std::string, std::function<void(bool)>>& FlagSetters() {
  // Inverted flags store 0 for true; "IsTodayCollect" stores 1 for true.
  static const std::map<std::string, std::function<void(bool)>> setters = {
      {ConstClass::MusicSwitch, [](bool stored1) { Data().SetMusicSwitch(!stored1); }},
      {ConstClass::FirstDiceGame, [](bool stored1) { Data().SetIsFirstDiceGame(!stored1); }},
      {ConstClass::FirstGame, [](bool stored1) { Data().SetIsFirstGame(!stored1); }},
      {ConstClass::FirstTurnGame, [](bool stored1) { Data().SetIsFirstTurnGame(!stored1); }},
      {ConstClass::IsTodayCollect, [](bool stored1) { Data().SetIsGetTodayCollect(stored1); }},
  };
  return setters;
}

const std::map<std::string, std::function<void(const std::string&)>>& TextSetters() {
  static const std::map<std::string, std::function<void(const std::string&)>> setters = {
      {ConstClass::TurnTimer, [](const std::string& v) { Data().SetTurnTimer(v); }},
      {ConstClass::PowerTime, [](const std::string& v) { Dice().SetPowerTime(v); }},
  };
  return setters;
}

const char* KindName(PrefsKind kind) {
  switch (kind) {
    case PrefsKind::Int: return "int";
    case PrefsKind::Float: return "float";
    case PrefsKind::Text: return "text";
  }
  return "unknown";
}

// {"kind","value"} of a row, or {"kind":"unreadable","raw","error"} for a row
// the game could not read either (a foreign tool's or a damaged one).
json EntryJson(const PrefsEntry& e, bool* readable) {
  *readable = true;
  // Clears the caller's flag and keeps the raw text, so the reply shows what the row holds even
  // though it cannot be decoded.
  const auto unreadable = [&](const std::string& why) {
    *readable = false;
    return json{{"kind", "unreadable"}, {"raw", e.value}, {"error", why}};
  };
  switch (e.kind) {
    case PrefsKind::Int: {
      int64_t v = 0;
      const char* end = e.value.data() + e.value.size();
      // The whole text must be consumed: "12a" stops at the "a" and is refused, as are a leading
      // space or plus sign. Parsing into 64 bits lets a row beyond the 32-bit range be shown with
      // its real value.
      auto [p, ec] = std::from_chars(e.value.data(), end, v);
      if (ec != std::errc() || p != end || e.value.empty()) return unreadable("an int row holding \"" + e.value + "\"");
      return json{{"kind", "int"}, {"value", v}};
    }
    case PrefsKind::Float: {
      char* end = nullptr;
      const double d = std::strtod(e.value.c_str(), &end);
      // Empty text needs its own test, because strtod then leaves end on the terminating zero just
      // as a full parse does. The finite test catches "inf", "nan" and overflow such as "1e999",
      // which strtod accepts.
      if (e.value.empty() || *end != '\0' || !std::isfinite(d)) {
        return unreadable("a float row holding \"" + e.value + "\"");
      }
      return json{{"kind", "float"}, {"value", d}};
    }
    case PrefsKind::Text: return json{{"kind", "text"}, {"value", e.value}};
  }
  // The kind comes from a stored row, so a number outside the enumerators ends up here and is
  // named in the error.
  return unreadable("unknown kind " + std::to_string(static_cast<int>(e.kind)));
}

json Keys(PrefsData& prefs) {
  json keys = json::object();
  json unreadable = json::array();
  for (const PrefsEntry& e : prefs.List()) {
    bool readable = true;
    // An unreadable row appears twice: here with its raw text, and by key in the separate list, so
    // a caller can spot damage without scanning every entry.
    keys[e.key] = EntryJson(e, &readable);
    if (!readable) unreadable.push_back(e.key);
  }
  json reply = engine::DriveOk();
  reply["keys"] = keys;
  reply["unreadable"] = unreadable;
  return reply;
}

// The value to store and its kind, or an error text.
struct Value {
  // Selects which one of the fields below counts; ReadValue leaves the others at zero or empty.
  PrefsKind kind = PrefsKind::Int;
  int i = 0;
  float f = 0;
  std::string text;
};

bool ReadValue(const json& v, Value& out, std::string* error) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  // Tested before is_number_integer, which is also true for unsigned numbers: a huge one read as
  // int64_t could wrap negative and pass the range check. For example, 4294967295 is above
  // 2147483647 and is refused here.
  if (v.is_number_unsigned()) {
    if (v.get<uint64_t>() > static_cast<uint64_t>(hi)) {
      *error = "prefs set: " + v.dump() + " is outside the int range " + std::to_string(lo) + ".." + std::to_string(hi);
      return false;
    }
    out = Value{PrefsKind::Int, static_cast<int>(v.get<uint64_t>()), 0, {}};
    return true;
  }
  if (v.is_number_integer()) {
    const int64_t n = v.get<int64_t>();
    if (n < lo || n > hi) {
      *error = "prefs set: " + v.dump() + " is outside the int range " + std::to_string(lo) + ".." + std::to_string(hi);
      return false;
    }
    out = Value{PrefsKind::Int, static_cast<int>(n), 0, {}};
    return true;
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // Checked while still a double, because narrowing a value beyond the float range is undefined.
    // 1e39 is refused, as the largest float is about 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
      *error = "prefs set: " + v.dump() + " is outside the float range";
      return false;
    }
    out = Value{PrefsKind::Float, 0, static_cast<float>(d), {}};
    return true;
  }
  // Booleans, null, arrays and objects match none of the tests and end in the error below.
  if (v.is_string()) {
    out = Value{PrefsKind::Text, 0, 0, v.get<std::string>()};
    return true;
  }
  *error = "prefs set: 'value' must be a number or a text";
  return false;
}

// Writes through the game's state where it keeps the key; false with *error
// when the value is of a kind the game cannot read under that key.
bool Store(const std::string& key, const Value& v, std::string* error) {
  PrefsData& prefs = PrefsData::Instance();
  // The kind check comes before any write, so a refused value leaves store and caches untouched. A
  // JSON 2.0 is a float and is refused for an int key even though it is whole.
  const bool intKey = IntSetters().count(key) || FlagSetters().count(key);
  const bool textKey = TextSetters().count(key) > 0;
  if ((intKey && v.kind != PrefsKind::Int) || (textKey && v.kind != PrefsKind::Text)) {
    *error = "prefs set: the game reads '" + key + "' as " + (intKey ? "an int" : "a text") + ", not a " +
             KindName(v.kind);
    return false;
  }
  // A flag key given 5 fails the 0-or-1 test, is not a text key either, and so lands in the switch
  // below, where SetInt stores the plain 5.
  if (auto it = IntSetters().find(key); it != IntSetters().end()) {
    it->second(v.i);
  } else if (auto flag = FlagSetters().find(key); flag != FlagSetters().end() && (v.i == 0 || v.i == 1)) {
    flag->second(v.i == 1);
  } else if (auto text = TextSetters().find(key); text != TextSetters().end()) {
    text->second(v.text);
  } else {
    switch (v.kind) {
      case PrefsKind::Int: prefs.SetInt(key, v.i); break;
      case PrefsKind::Float: prefs.SetFloat(key, v.f); break;
      case PrefsKind::Text: prefs.SetString(key, v.text); break;
    }
  }
  return true;
}

// Whatever the game cached is read again from the store.
void ForgetCaches() {
  Data().ForgetCachedValues();
  Dice().ForgetCachedValues();
}

// ok, or ok:false when the change is kept for the run but not saved.
json Saved(json reply) {
  const std::string problem = PrefsData::Instance().SaveProblem();
  if (problem.empty()) return reply;
  json failed = engine::DriveError("not saved: " + problem + " (the value is kept until the game closes)");
  failed.update(reply);
  // Must follow the update, which copies the reply's fields over the error object, its own ok
  // among them.
  failed["ok"] = false;
  return failed;
}

}  // namespace

json DrivePrefs(const json& c) {
  PrefsData& prefs = PrefsData::Instance();
  const std::string op = c.value("op", "");
  // Listing is the one operation that needs no key, so it is answered before the key check. A
  // command with a wrong op and no key therefore gets the error about the key.
  if (op == "keys") return Keys(prefs);
  if (!c.contains("key") || !c["key"].is_string()) return engine::DriveError("prefs: 'key' (text) is required");
  const std::string key = c["key"];
  if (op == "get") {
    json reply = engine::DriveOk();
    reply["key"] = key;
    // A missing key is a normal answer, ok with exists false, not an error.
    reply["exists"] = false;
    if (auto e = prefs.Entry(key)) {
      bool readable = true;
      reply["exists"] = true;
      reply.update(EntryJson(*e, &readable));
    }
    return reply;
  }
  if (op == "delete") {
    prefs.Delete(key);
    ForgetCaches();
    return Saved(engine::DriveOk());
  }
  if (op == "set") {
    if (!c.contains("value")) return engine::DriveError("prefs set: 'value' is required");
    Value v;
    std::string error;
    // The short circuit matters: Store runs only on a Value that ReadValue has filled, and error
    // then holds the message of whichever step refused.
    if (!ReadValue(c["value"], v, &error) || !Store(key, v, &error)) return engine::DriveError(error);
    ForgetCaches();
    json reply = engine::DriveOk();
    // Read back from the store instead of echoing the request, since a setter may change the value
    // it is given.
    if (auto e = prefs.Entry(key)) {
      bool readable = true;
      reply["stored"] = EntryJson(*e, &readable);  // what the game made of it (capped counters...)
    }
    return Saved(reply);
  }
  return engine::DriveError("prefs: 'op' must be get, set, delete or keys");
}

}  // namespace game
