// The rating reward window: thanks the player with the configured reward
// suit. Every suit bundle is owned from the start, so it stores nothing.
#pragma once

#include <optional>

#include "game/core/panel.h"

namespace game {

class RateAwardPanel final : public Panel<RateAwardPanel> {
 public:
  static constexpr PanelSetup kSetup{"RateAwardPanel", "Windows/RateAwardPanel", PanelOrder::CanvasTips};

  void Inited() override;
  // The back key thanks back as its one button does (the window has no close button).
  std::optional<engine::Button*> BackButton() override;
};

}  // namespace game
