/*
 * Builds the canvas tree in one shared helper, which creates root and layers first and only then
 * resets and initialises the panel controller.
 */
#include "tests/support/canvas_scene.h"

#include "engine/core/components.h"
#include "game/core/panel.h"

namespace test_support {

namespace {

engine::GameObject* MakeRoot(engine::Scene& scene, std::optional<engine::Vector2> size, bool screen) {
  engine::Scene::SetCurrent(&scene);
  engine::GameObject* root = scene.Create("CanvasRoot");
  if (size) root->rect().SetSizeDelta(*size);
  if (screen) {
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>();
  }
  for (const char* layer : {"Canvas", "CanvasEffect", "CanvasWindows", "CanvasTips"}) {
    engine::RectTransform& rt = root->AddChild(layer)->rect();
    // Anchors from 0 to 1 with a zero size delta keep a layer exactly as large as its root: 1080 x
    // 1920 under a root of that size.
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 1});
    rt.SetSizeDelta({0, 0});
  }
  game::PanelController::ResetInstance();
  if (screen) game::PanelController::SetRoutineHost(root);
  game::PanelController::Instance().Init();
  return root;
}

}  // namespace

engine::GameObject* BuildCanvasRoot(engine::Scene& scene, std::optional<engine::Vector2> size) {
  return MakeRoot(scene, size, false);
}

engine::GameObject* BuildScreenCanvasRoot(engine::Scene& scene) { return MakeRoot(scene, std::nullopt, true); }

}  // namespace test_support
