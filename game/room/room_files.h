// The room studio's files below the persistent data folder: the saved room
// ("RoomSave_0.data", a LocalRoomData object file), the saved outfits the
// doll list shows ("BodyDir/BodySave_<n>.data") and the room's pictures.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "game/state/local_data.h"

namespace game::room_files {

inline constexpr const char* kRoomPrefix = "RoomSave_";     // + "0.data"
inline constexpr const char* kRoomFile = "/RoomSave_0.data";  // relative to the persistent folder

// The saved room; none when there is no file or it does not read.
std::optional<LocalRoomData> ReadRoom();
// Writes the room file (atomically: a failed write leaves the old one). False (logged) on failure.
bool SaveRoom(const LocalRoomData& room);

// Outfit numbers of the files in the doll folder named "BodySave_<n>.data",
// highest number first: outfit numbers grow with every new outfit and are
// never reused, so this is newest first, and stable however often the files
// are rewritten. Other files are left out (with a log line).
std::vector<int> ListOutfits();

// The folder the room's pictures go to: "Pictures" below the persistent
// data folder (the desktop's stand-in for the phone's gallery).
std::string PictureFolder();
// A picture name for the local time `now`: "yyyyMMddHHmmss.png" (24-hour
// clock), or "yyyyMMddHHmmss_<k>.png" with the smallest k from 2 that is
// neither in the folder nor in `taken` (pictures still being written).
std::string PictureName(const engine::CivilTime& now, const std::string& folder, const std::vector<std::string>& taken);

}  // namespace game::room_files
