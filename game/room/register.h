// Hooks the room studio into the program.
#pragma once

namespace game {

// The studio's component types that templates name ("RoomMoveItem", "ItemScale").
void RegisterRoomComponents();
// Registers the studio's panels by their type names ("RoomPanel").
void RegisterRoomPanels();

}  // namespace game
