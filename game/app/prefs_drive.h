// The drive mode's {"cmd":"prefs","op":"get|set|delete|keys",...}: the
// preference store as the game sees it.
//
// A write of a key the game keeps in its state objects (gold, tickets, dice
// power, the timers...) goes through that object's setter, so its cached
// value, the store and any open counter agree; every write or delete then
// makes those objects read afresh from the store, so nothing the game cached
// earlier is written back later. Numbers outside the kind's range are
// refused, not wrapped. A write that does not reach the disk (the store
// could not be opened) answers ok:false with the reason; the value is still
// kept for the run. A row that cannot be decoded is named, not fatal.
#pragma once

#include <nlohmann/json.hpp>

namespace game {

nlohmann::json DrivePrefs(const nlohmann::json& command);

}  // namespace game
