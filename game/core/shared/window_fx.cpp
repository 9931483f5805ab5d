#include "game/core/shared/window_fx.h"

#include <cmath>

#include "engine/core/tween.h"

namespace game::window_fx {

std::vector<engine::Weak<engine::Image>> ImagesUnder(engine::GameObject* root) {
  std::vector<engine::Weak<engine::Image>> out;
  if (!root) return out;
  for (engine::Image* img : root->GetComponentsInChildren<engine::Image>(true))
    if (img->gameObject() != root) out.emplace_back(img);
  return out;
}

engine::Routine StarTwinkle(std::vector<engine::Weak<engine::Image>> images, float wait, float fade) {
  for (auto& weak : images) {
    // A star under a body not shown yet (a window still flashing) waits for
    // it: the engine holds the tweens of hidden objects, so the stars would
    // otherwise all start together when the body appears.
    while (weak && !weak->gameObject()->activeInHierarchy()) co_await engine::NextFrame();
    co_await engine::WaitSeconds(wait);
    engine::Image* img = weak.get();
    if (!img) continue;
    engine::Weak<engine::Image> target = weak;
    engine::TweenFloat(
        *img, [target] { return target ? target->color.a : 0.0f; },
        [target](float a) {
          if (target) target->SetAlpha(a);
        },
        0.0f, fade)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
}

void TurnZ(engine::RectTransform* rt, float degrees) {
  if (!rt) return;
  engine::Vector3 e = rt->localEulerAngles();
  e.z = std::fmod(e.z + degrees, 360.0f);
  rt->SetLocalEulerAngles(e);
}

}  // namespace game::window_fx
