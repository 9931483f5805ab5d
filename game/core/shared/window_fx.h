// Small decorations shared by the board's screens and reward windows.
#pragma once

#include <vector>

#include "engine/core/components.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace game::window_fx {

// The images below `root` in hierarchy order (the root's own image excluded).
std::vector<engine::Weak<engine::Image>> ImagesUnder(engine::GameObject* root);

// Star twinkle: for each image in turn, wait `wait` seconds, then start an
// endless yo-yo fade of it to alpha 0 over `fade` seconds. Ends after the
// last image; the fades live on with their images.
engine::Routine StarTwinkle(std::vector<engine::Weak<engine::Image>> images, float wait, float fade);

// Turns a transform about z by `degrees` (one frame of a rays image).
void TurnZ(engine::RectTransform* rt, float degrees);

}  // namespace game::window_fx
