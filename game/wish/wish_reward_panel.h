// The window of a drawn wish item: a white flash grows and fades, then the
// item's picture shows in the common (layout 2) or the rare frame (layout 3).
// Closing it, even while the flash still runs, flies the picture to the wish
// pool's details button.
// Open arguments: para[0] the item's slot (BigEquipType or its int), para[1]
// the dress item ID, para[2] 0 (not read), para[3] the layout, 2 or 3.
#pragma once

#include <optional>
#include <string>

#include "engine/core/components.h"
#include "game/core/panel.h"
#include "game/core/shared/reward_window.h"

namespace game {

class WishRewardPanel final : public Panel<WishRewardPanel, RewardWindow> {
 public:
  static constexpr PanelSetup kSetup{"WishRewardPanel", "WishRewardPanel", PanelOrder::CanvasWindows};

  void OnInit() override;
  void Inited() override;
  void OnShow(const PanelArgs& para) override;
  void OpenAnimation() override;
  void OnClosed() override;
  // The back key confirms, as the window's only button does (nothing while the flash runs).
  std::optional<engine::Button*> BackButton() override;
  void OnGoldChange(int n);

  engine::Weak<engine::Image> showImage;
  engine::Weak<engine::Image> hlhs;
  engine::Weak<engine::GameObject> BG;
  bool itemFlyFlag = false;
  engine::Weak<engine::Text> goldText;
  int layout = 2;
};

}  // namespace game
