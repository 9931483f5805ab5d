// What the reward windows have in common (the book's item and suit popups,
// the wheel's reward window, and the wish, sign-in and letter windows to
// come): rays turned a fixed angle every frame, stars that start twinkling
// one after another, a body that pops open, buttons bound afresh for each
// showing, and an ad reward that closes the window before it pays.
//
//   class BookRewardPanel final : public Panel<BookRewardPanel, RewardWindow> { ... };
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/components.h"
#include "engine/core/math.h"
#include "game/core/panel.h"

namespace game {

class RewardWindow : public PanelBase {
 public:
  // The rays image, turned shineStep degrees about z every frame (none: nothing turns).
  engine::Weak<engine::RectTransform> shineTransform;

  // Replaces every action of `button` by `action` behind the press effect.
  void Rebind(engine::Button* button, std::function<void()> action);

 protected:
  // Degrees per frame; negative turns clockwise.
  float shineStep = -1.0f;

  void Update() override;

  // The star twinkle over the images below `path` in the window's tree:
  // every `wait` seconds one more starts an endless fade to alpha 0 and
  // back over `fade` seconds. Ends with the window.
  void TwinkleStars(std::string_view path, float wait, float fade);

  // The pop opening: to the front of its layer, `body` at scale `from`, the
  // window shown, then `body` to scale 1 over `seconds` with an out-back ease
  // (it overshoots a little). OnShowed is reported at once, not at the end.
  void PopOpen(engine::RectTransform* body, engine::Vector3 from = {0.3f, 0.1f, 0.0f}, float seconds = 0.3f);

  // The flash opening: to the front of its layer, `flash` grows to 3 times
  // its size in 1 s, then fades to clear white in 0.5 s; only then are the
  // window and `body` shown and OnShowed reported. Without a flash the
  // window shows at once.
  void FlashOpen(engine::Image* flash, engine::GameObject* body);

  // The action to run when an ad watched from this window pays: closes the
  // window first if it is still open (it may be gone by then), then `reward`.
  std::function<void()> CloseThenReward(std::function<void()> reward);
};

}  // namespace game
