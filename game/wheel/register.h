// The wheel's panels: the prize wheel and its reward window.
#pragma once

namespace game {

// Registers every panel of game/wheel by its type name (panel_registry.h).
void RegisterWheelPanels();

}  // namespace game
