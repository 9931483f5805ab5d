// The congratulation window: one newly won item per showing, with a confirm
// button. The sign-in and the task boxes queue their items on
// CommonData::CacheReward and open it once with (0, 0, 0); each showing
// takes the queue's head, and closing opens the window again while the
// queue still holds items, so every item is confirmed one after another.
//
// Open arguments: para[0] kind (a dress slot, or a room category when
// para[2] is 1), para[1] item ID, para[2] room flag (0 dress, 1 room). The
// kind and ID are read only when the queue is empty (a single item shown
// directly).
#pragma once

#include <optional>

#include "engine/core/components.h"
#include "game/core/panel.h"
#include "game/core/shared/reward_window.h"

namespace game {

class AdsCongratulaPanel final : public Panel<AdsCongratulaPanel, RewardWindow> {
 public:
  static constexpr PanelSetup kSetup{"AdsCongratulaPanel", "Windows/AdsCongratulaWindow", PanelOrder::CanvasWindows,
                                     CacheType::Cache};

  void OnInit() override;
  void Inited() override;
  void OnShow(const PanelArgs& para) override;
  void CloseAnimation() override;
  // The back key confirms the item on screen (the window has no close button).
  std::optional<engine::Button*> BackButton() override;

  engine::Weak<engine::Image> showImage;

  // Showings so far; the confirm button of one showing closes only that one.
  int showing() const { return showing_; }
  // The item on screen (bundle picName of its slot row, sprite = its ID).
  int shownKind() const { return shownKind_; }
  int shownId() const { return shownId_; }

 private:
  void Show(int kind, int id, bool room);
  int showing_ = 0;
  int shownKind_ = 0;
  int shownId_ = 0;
  bool onScreen_ = false;
};

}  // namespace game
