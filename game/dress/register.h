// Hooks the dress-up studio into the program.
#pragma once

namespace game {

// The studio's component types that templates name ("DressRole",
// "RoleItem", "RoomRole", "RoomGridRole").
void RegisterDressComponents();

}  // namespace game
