// Entry point of the game program.
#include "engine/front/app.h"
#include "game/app/dressup_game.h"
#include "game/core/game_lanuch.h"

int main(int argc, char** argv) {
  game::DressupGame dressup;
  const int status = engine::FrontApp::Main(argc, argv, &dressup);
  // A configuration file that cannot be read stops start-up: status 2, with
  // the file, line and field already in the log.
  if (!game::GameLanuch::startupError.empty()) return 2;
  return status;
}
