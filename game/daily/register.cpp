#include "game/daily/register.h"

#include "game/core/panel_registry.h"
#include "game/daily/rate_award_panel.h"

namespace game {

void RegisterDailyPanels() {
  RegisterPanel<RateAwardPanel>();
}

}  // namespace game
