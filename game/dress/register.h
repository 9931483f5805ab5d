// Hooks the dress-up studio into the program.
#pragma once

namespace game {

// The studio's component types that templates name ("DressRole",
// "RoleItem", "RoomRole", "RoomGridRole", "ColorPanel", "CustomColor",
// "Gradient").
void RegisterDressComponents();
// Registers the studio's panels by their type names ("DressPanel", "AirPanel").
void RegisterDressPanels();

}  // namespace game
