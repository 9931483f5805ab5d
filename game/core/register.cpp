/*
 * Enters the core panels in the name registry; a repeated call throws unless PanelRegistry::Clear
 * ran in between.
 */
#include "game/core/register.h"

#include "game/core/language_text.h"
#include "game/core/loading_panel.h"
#include "game/core/panel_registry.h"
#include "game/core/splash_panel.h"

namespace game {

void RegisterCorePanels() {
  RegisterPanel<SplashPanel>();
  RegisterPanel<LoadingPanel>();
  RegisterPanel<ToastTip>();
  LanguageText::Register();
}

}  // namespace game
