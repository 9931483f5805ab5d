// The part of the game's scene that panels need: "CanvasRoot" with its four
// layers stretched over it, and the panel controller bound to them. No test
// framework here: the screen benchmarks build their scenes with it too.
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace test_support {

// Creates "CanvasRoot" in `scene` (which becomes the current scene), of
// `size` when given, with the layers "Canvas", "CanvasEffect",
// "CanvasWindows" and "CanvasTips" stretched over it, and binds a fresh
// PanelController to it.
engine::GameObject* BuildCanvasRoot(engine::Scene& scene, std::optional<engine::Vector2> size = std::nullopt);

// The same root as a screen has it in the game: a Canvas and a CanvasScaler
// on it (the front end scales it to the window, or a test applies it), and
// the panel controller's lasting routines hosted by it, as the launcher does.
engine::GameObject* BuildScreenCanvasRoot(engine::Scene& scene);

}  // namespace test_support
