// The rating reward window: thanks the player with the configured reward
// suit. Every suit bundle is owned from the start, so it stores nothing.
#pragma once

#include "game/core/panel.h"

namespace game {

class RateAwardPanel final : public Panel<RateAwardPanel> {
 public:
  static constexpr PanelSetup kSetup{"RateAwardPanel", "Windows/RateAwardPanel", PanelOrder::CanvasTips};

  void Inited() override;
};

}  // namespace game
