/*
 * Registers the three wish panels, two of which WishPanel opens by name through
 * PanelController::OpenByName.
 */
#include "game/wish/register.h"

#include "game/core/panel_registry.h"
#include "game/wish/wish_details_panel.h"
#include "game/wish/wish_panel.h"
#include "game/wish/wish_reward_panel.h"

namespace game {

void RegisterWishPanels() {
  RegisterPanel<WishPanel>();
  RegisterPanel<WishRewardPanel>();
  RegisterPanel<WishDetailsPanel>();
}

}  // namespace game
