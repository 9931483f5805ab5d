// The wish pool's panels: the pool, its reward window and its details window.
#pragma once

namespace game {

// Registers every panel of game/wish by its type name (panel_registry.h).
void RegisterWishPanels();

}  // namespace game
