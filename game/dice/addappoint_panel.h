// The two step windows: an offer of one chosen step for a rewarded ad, and
// the chooser that walks the role a chosen number of steps (1 to 6).
#pragma once

#include "game/core/panel.h"

namespace game {

class AddappointAdsPanel final : public Panel<AddappointAdsPanel> {
 public:
  static constexpr PanelSetup kSetup{"AddappointAdsPanel", "Windows/AddappointAdsPanel", PanelOrder::Canvas};
  void Inited() override;
};

class AddappointPanel final : public Panel<AddappointPanel> {
 public:
  static constexpr PanelSetup kSetup{"AddappointPanel", "Windows/AddappointPanel", PanelOrder::Canvas};
  void Inited() override;
  // Every opening starts with nothing chosen, also when the open chooser is
  // shown again.
  void OnShow(const PanelArgs& para) override;

  // Walks `current` steps on the launcher and closes; does nothing while
  // nothing is chosen or while the role is still walking (the chooser stays
  // open, so there is never a second walk at once).
  void Confirm();
  // The last press wins; the chosen number stands out (0: none).
  void Choose(int steps);

  int current = 0;
};

}  // namespace game
