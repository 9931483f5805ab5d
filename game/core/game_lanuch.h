// The launcher: the component on the scene's root canvas object that brings
// the game up and hosts every routine that must outlive a panel.
#pragma once

#include "engine/core/object.h"

namespace game {

class GameLanuch : public engine::ComponentT<GameLanuch> {
 public:
  // The one launcher, set when it wakes; null before and after.
  static GameLanuch* _instance;

  bool isLargeScreen = false;
  float insertTimer = 0;
  bool isToStore = false;
  float focusLostTime = 0;
  float awayTime = 0;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
