#include "game/dice/register.h"

#include "game/core/panel_registry.h"
#include "game/dice/addappoint_panel.h"
#include "game/dice/dice_panel.h"
#include "game/dice/dice_start_panel.h"
#include "game/dress/register.h"

namespace game {

void RegisterDicePanels() {
  // The home screen's template holds a flat doll of the dress studio.
  RegisterDressComponents();
  RegisterPanel<DiceStartPanel>();
  RegisterPanel<LuckyPanel>();
  RegisterPanel<GMPanel>();
  RegisterPanel<DicePanel>();
  RegisterPanel<AddappointPanel>();
  RegisterPanel<AddappointAdsPanel>();
}

}  // namespace game
