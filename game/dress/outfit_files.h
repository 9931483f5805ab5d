// Saved outfits on disk: outfit n is "BodyDir/BodySave_<n>.data" below the
// persistent data folder, a LocalRoleData object file (game/state). Outfit
// numbers come from GameData::BodySaveSum and are never reused. Princess
// dolls are LocalRoleData files of the same format under "TestPrincessData".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/state/local_data.h"

namespace game::OutfitFiles {

// The save prefix the object-file store completes with "<n>.data".
inline constexpr const char* kSavePrefix = "//BodyDir/BodySave_";

// "/BodyDir/BodySave_<n>.data", relative to the persistent data folder.
std::string RelativePath(int number);
// Outfit `number`; none when the file is missing or not a valid record.
std::optional<LocalRoleData> Read(int number);
// Any LocalRoleData file by relative path (princess dolls).
std::optional<LocalRoleData> ReadRelative(std::string_view relativePath);
// Writes the record under its SaveNameID, making "BodyDir" when needed.
// False (logged) when the folder or the file cannot be written; an older
// file of that number then stays as it was.
bool Save(const LocalRoleData& record);

}  // namespace game::OutfitFiles
