#include "game/core/helper_ui.h"

#include "engine/core/tween.h"

namespace game::Helper {

void SetActive(engine::CanvasGroup* group, bool on) {
  if (!group) return;
  group->blocksRaycasts = on;
  group->interactable = on;
  group->alpha = on ? 1.0f : 0.0f;
}

void DOJump(engine::RectTransform* transform, engine::Vector3 target) {
  if (!transform) return;
  const float y = transform->position().y;
  engine::Sequence hop = engine::MakeSequence(*transform->gameObject());
  hop.Append(engine::TweenPositionX(*transform, target.x, 0.1f));
  hop.Join(engine::TweenPositionY(*transform, y + 0.5f, 0.1f));
  hop.Append(engine::TweenPositionY(*transform, target.y, 0.1f));
  // The squash runs on the figure being moved (the board's role).
  engine::Sequence squash = engine::MakeSequence(*transform->gameObject());
  squash.AppendInterval(0.1f);
  squash.Append(engine::TweenScaleY(*transform, 0.8f, 0.1f).SetLoops(2, engine::LoopType::Yoyo));
}

void DOEndJump(engine::RectTransform* transform, engine::Vector3 target) {
  if (!transform) return;
  const float y = transform->position().y;
  engine::Sequence hop = engine::MakeSequence(*transform->gameObject());
  hop.Append(engine::TweenPositionX(*transform, target.x, 0.3f));
  hop.Join(engine::TweenPositionY(*transform, y + 0.5f, 0.3f));
  hop.Append(engine::TweenPositionY(*transform, target.y, 0.05f));
}

}  // namespace game::Helper
