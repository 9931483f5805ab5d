// Hooks sharing and the contact panel into the program.
#pragma once

namespace game {

// The component types that templates name ("ContactPanel", "OpenContactBtn").
void RegisterShareComponents();

}  // namespace game
