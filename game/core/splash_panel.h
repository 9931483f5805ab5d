// The splash: fades in for 1 s, stays 3 s, fades out in 0.5 s, then opens the
// home screen. Nothing skips it.
#pragma once

#include "game/core/panel.h"

namespace game {

class SplashPanel final : public Panel<SplashPanel> {
 public:
  static constexpr PanelSetup kSetup{"SplashPanel", "Panel/splashPanel", PanelOrder::Canvas};

  void Inited() override;
};

}  // namespace game
