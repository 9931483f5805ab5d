// The rating reward window: thanks the player with the configured reward
// suit. Every suit bundle is owned from the start, so it stores nothing.
#pragma once

#include "game/core/panel.h"

namespace game {

class RateAwardPanel final : public PanelBase {
 public:
  static constexpr const char* kTypeName = "RateAwardPanel";
  const char* TypeName() const override { return kTypeName; }

  void OnInit() override;
  void Inited() override;
};

}  // namespace game
