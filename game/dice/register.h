// The board's panels: home screen, lucky draw, developer panel, board, step windows.
#pragma once

namespace game {

// Registers every panel of game/dice by its type name (panel_registry.h).
void RegisterDicePanels();

}  // namespace game
