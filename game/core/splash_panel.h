// The splash: fades in for 1 s, stays 3 s, fades out in 0.5 s, then opens the
// home screen. Nothing skips it. Meanwhile its logo drops in and bobs and its
// sparkles twinkle.
#pragma once

#include "game/core/panel.h"

namespace game {

class SplashPanel final : public Panel<SplashPanel> {
 public:
  static constexpr PanelSetup kSetup{"SplashPanel", "Panel/splashPanel", PanelOrder::Canvas};

  void Inited() override;

 private:
  void Animate(engine::GameObject* logo);
};

}  // namespace game
