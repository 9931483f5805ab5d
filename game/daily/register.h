// The daily panels: the sign-in, the congratulation window and the rating
// reward window.
#pragma once

namespace game {

// Registers every panel of game/daily by its type name (panel_registry.h).
void RegisterDailyPanels();

}  // namespace game
