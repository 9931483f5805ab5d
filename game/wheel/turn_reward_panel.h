// The wheel reward window: announces a reward the caller has granted (a
// picture, an optional gold amount, an optional description) behind an
// opening flash; closing it sends the shown gold to the counter as coins.
// Open argument: para[0] TurnRewardType.
#pragma once

#include <optional>
#include <string>

#include "engine/core/components.h"
#include "game/core/panel.h"
#include "game/core/shared/reward_info.h"
#include "game/core/shared/reward_window.h"

namespace game {

class TurnRewardPanel final : public Panel<TurnRewardPanel, RewardWindow> {
 public:
  static constexpr PanelSetup kSetup{"TurnRewardPanel", "TurnRewardPanel", PanelOrder::CanvasWindows};

  void OnInit() override;
  void Inited() override;
  void OpenAnimation() override;
  void OnShow(const PanelArgs& para) override;
  void OnClosed() override;
  // The back key confirms, as the window's only button does (nothing while the flash runs).
  std::optional<engine::Button*> BackButton() override;
  void OnGoldChange(int n);

  engine::Weak<engine::Image> showImage;
  engine::Weak<engine::Image> hlhs;
  engine::Weak<engine::GameObject> BG;
  bool flyGold = false;
  engine::Weak<engine::Text> goldText;
  int goldNum = 0;

};

}  // namespace game
