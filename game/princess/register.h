// Hooks the princess test into the program.
#pragma once

namespace game {

// Registers "TestPrincessPanel", "ResultPrincessPanel" and "PrincessRewarPanel".
void RegisterPrincessPanels();

}  // namespace game
