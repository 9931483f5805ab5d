#include "game/core/game_lanuch.h"

namespace game {

GameLanuch* GameLanuch::_instance = nullptr;

void GameLanuch::Awake() { _instance = this; }

void GameLanuch::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

}  // namespace game
