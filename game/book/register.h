// The book's panels: the collection book and the item and suit reward popups.
#pragma once

namespace game {

// Registers every panel of game/book by its type name (panel_registry.h).
void RegisterBookPanels();

}  // namespace game
