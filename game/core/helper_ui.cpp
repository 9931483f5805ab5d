/*
 * Switches canvas groups on and off, gives buttons a disabled look that can be undone, and builds
 * the tween sequences for two hops. The disabled look remembers the swapped sprite in a component
 * added to the button's own object, so repeated calls do not lose it. A null pointer makes these
 * functions return without effect.
 */
#include "game/core/helper_ui.h"

#include <string_view>

#include "engine/core/tween.h"

namespace game::Helper {

namespace {

constexpr std::string_view kKitBundle = "thumb/uikit";
constexpr std::string_view kGreyPill = "btnGrey";
// Tint of a disabled picture that has no grey counterpart.
constexpr engine::Color kDisabledTint(0.74f, 0.72f, 0.76f, 1.0f);

// What a button showed before it was disabled.
class EnabledLook final : public engine::ComponentT<EnabledLook> {
 public:
  bool off = false;
  engine::SpriteRef sprite;  // the coloured pill swapped out; empty when tinted
};

// The grey pill is left out because it has no coloured sprite to give back; such a button is
// tinted instead.
bool IsColouredPill(const engine::SpriteRef& s) {
  return s.bundle == kKitBundle && s.sprite.starts_with("btn") && s.sprite != kGreyPill;
}

}  // namespace

void SetActive(engine::CanvasGroup* group, bool on) {
  if (!group) return;
  group->blocksRaycasts = on;
  group->interactable = on;
  group->alpha = on ? 1.0f : 0.0f;
}

void SetButtonEnabled(engine::Button* button, bool on) {
  if (!button) return;
  button->interactable = on;
  engine::GameObject* obj = button->gameObject();
  auto* image = obj->GetComponent<engine::Image>();
  if (!image) return;
  auto* look = obj->GetComponent<EnabledLook>();
  if (on) {
    if (look && look->off) {
      if (!look->sprite.empty()) image->SetSprite(look->sprite.bundle, look->sprite.sprite);
      look->off = false;
      look->sprite = {};
    }
    // Runs even when no look was stored, so enabling replaces whatever tint the image had.
    image->color = engine::Color::white();
    return;
  }
  if (!look) look = obj->AddComponent<EnabledLook>();
  // Without this return a second disable would find the grey pill in place, take the tint branch
  // and darken it.
  if (look->off) return;
  look->off = true;
  if (IsColouredPill(image->spriteRef)) {
    look->sprite = image->spriteRef;
    image->SetSprite(kKitBundle, kGreyPill);
    image->color = engine::Color::white();
  } else {
    image->color = kDisabledTint;
  }
}

void DOJump(engine::RectTransform* transform, engine::Vector3 target) {
  if (!transform) return;
  // The rise is measured from the starting height, not the target: from y 2 to a target at y 1 the
  // figure climbs to 2.5, then drops to 1.
  const float y = transform->position().y;
  engine::Sequence hop = engine::MakeSequence(*transform->gameObject());
  hop.Append(engine::TweenPositionX(*transform, target.x, 0.1f));
  hop.Join(engine::TweenPositionY(*transform, y + 0.5f, 0.1f));
  hop.Append(engine::TweenPositionY(*transform, target.y, 0.1f));
  // The squash runs on the figure being moved (the board's role).
  engine::Sequence squash = engine::MakeSequence(*transform->gameObject());
  // The wait lets the squash begin with the drop; the hop ends at 0.2 s and the squash at 0.3 s.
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
