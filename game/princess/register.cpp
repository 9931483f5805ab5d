/*
 * Enters the three princess panel types in the panel registry through a single call.
 */
#include "game/princess/register.h"

#include "game/core/panel_registry.h"
#include "game/princess/princess_panels.h"

namespace game {

void RegisterPrincessPanels() {
  RegisterPanel<TestPrincessPanel>();
  RegisterPanel<ResultPrincessPanel>();
  RegisterPanel<PrincessRewarPanel>();
}

}  // namespace game
