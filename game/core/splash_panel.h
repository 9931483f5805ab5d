// The splash: fades in for 1 s, stays 3 s, fades out in 0.5 s, then opens the
// home screen. Nothing skips it.
#pragma once

#include "game/core/panel.h"

namespace game {

class SplashPanel final : public PanelBase {
 public:
  static constexpr const char* kTypeName = "SplashPanel";
  const char* TypeName() const override { return kTypeName; }

  void OnInit() override;
  void Inited() override;

  // Opens the home screen after the splash; installed by the game (the dice
  // start panel), so this panel does not depend on the board.
  static inline std::function<void()> openHome;
};

}  // namespace game
