// The framework's own panels: the splash, the loading cover and the toast strip.
#pragma once

namespace game {

// Registers every panel of game/core by its type name (panel_registry.h),
// and the LanguageText component that any template may use.
void RegisterCorePanels();

}  // namespace game
