/*
 * Registers the wheel's two panels so that they can be opened by name.
 */
#include "game/wheel/register.h"

#include "game/core/panel_registry.h"
#include "game/wheel/turn_panel.h"
#include "game/wheel/turn_reward_panel.h"

namespace game {

void RegisterWheelPanels() {
  RegisterPanel<TurnPanel>();
  RegisterPanel<TurnRewardPanel>();
}

}  // namespace game
