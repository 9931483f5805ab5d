/*
 * Enters the daily panels in the panel registry, from which other code can open them by name
 * without their headers. A new daily panel needs its line here.
 */
#include "game/daily/register.h"

#include "game/core/panel_registry.h"
#include "game/daily/ads_congratula_panel.h"
#include "game/daily/collect_panels.h"
#include "game/daily/rate_award_panel.h"
#include "game/daily/signin_panel.h"
#include "game/daily/task_panel.h"

namespace game {

void RegisterDailyPanels() {
  RegisterPanel<AdsCongratulaPanel>();
  RegisterPanel<SigninPanel>();
  RegisterPanel<RateAwardPanel>();
  RegisterPanel<TaskPanel>();
  RegisterPanel<CollectTextPanel>();
  RegisterPanel<WordRewardPanel>();
  RegisterPanel<DetailsPanel>();
}

}  // namespace game
