// The launcher's shared state lives with the framework, so that lower
// libraries (the ad adapter resets the interstitial timer) can reach the one
// launcher without linking everything the launcher starts.
#include "game/core/game_lanuch.h"

namespace game {

GameLanuch* GameLanuch::_instance = nullptr;
ScreenInfo GameLanuch::screen;
std::string GameLanuch::startupError;

}  // namespace game
