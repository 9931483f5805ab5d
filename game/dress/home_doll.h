// The doll the home screen shows: the player's latest saved outfit, or, on a
// run with none yet, a doll wearing the first suit of the book.
#pragma once

#include <optional>

#include "game/state/local_data.h"

namespace game {

// The saved outfit with the highest number below GameData::BodySaveSum that
// can be read (numbers are never reused, so that is the latest one). Reads at
// most `maxTries` files, newest first.
std::optional<LocalRoleData> LatestOutfit(int maxTries = 20);

// A doll in book suit `bookId`: the default body, the first hair and face of
// each of those slots, and the suit's items, back to front by layer. An
// unknown book gives the doll without a suit.
LocalRoleData SuitDoll(int bookId);

// LatestOutfit(), else SuitDoll of the first book row.
LocalRoleData HomeDoll();

}  // namespace game
