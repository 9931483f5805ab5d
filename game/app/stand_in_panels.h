// Screens that the board's buttons lead to and whose folders are not built
// yet (none at the moment). Each stand-in carries
// its screen's type name, template and layer, so an open request goes
// through the panel controller, which logs "template not found" and opens
// nothing while the template is absent.
//
// When a real screen registers its name, delete its row in stand_in_panels.cpp
// (registering a name twice stops the game at start-up, so neither can be forgotten).
#pragma once

namespace game {

void RegisterStandInPanels();

}  // namespace game
