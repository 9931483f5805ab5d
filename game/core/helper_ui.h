// Scene-side day helpers: showing and hiding a panel's canvas group, a
// button's disabled look and the two hops of the board figure.
#pragma once

#include "engine/core/components.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace game::Helper {

// Shows (alpha 1, interactable, blocks input) or hides (alpha 0, deaf) a
// canvas group. A hidden panel stays in the tree.
void SetActive(engine::CanvasGroup* group, bool on);

// A button that takes presses or not, and looks it. A coloured pill of the
// kit ("btnPrimary", "btnPink", "btnAd"...) turns into the grey pill while
// disabled and gets its own back when enabled again (a darkening tint would
// turn the deep orange brown, which reads as a colour, not as off); any
// other picture (an arrow, an icon) is tinted grey.
void SetButtonEnabled(engine::Button* button, bool on);

// A hop of the board figure to a world position: x moves to target.x in
// 0.1 s while y rises by 0.5 world units, then y drops to target.y in 0.1 s.
// From 0.1 s on the figure squashes to 0.8 of its height and back (0.1 s each).
void DOJump(engine::RectTransform* transform, engine::Vector3 target);
// The landing hop: move and rise for 0.3 s, drop in 0.05 s; no squash.
void DOEndJump(engine::RectTransform* transform, engine::Vector3 target);

}  // namespace game::Helper
