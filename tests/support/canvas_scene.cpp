#include "tests/support/canvas_scene.h"

#include "engine/core/components.h"
#include "game/core/panel.h"

namespace test_support {

engine::GameObject* BuildCanvasRoot(engine::Scene& scene, std::optional<engine::Vector2> size) {
  engine::Scene::SetCurrent(&scene);
  engine::GameObject* root = scene.Create("CanvasRoot");
  if (size) root->rect().SetSizeDelta(*size);
  for (const char* layer : {"Canvas", "CanvasEffect", "CanvasWindows", "CanvasTips"}) {
    engine::RectTransform& rt = root->AddChild(layer)->rect();
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 1});
    rt.SetSizeDelta({0, 0});
  }
  game::PanelController::ResetInstance();
  game::PanelController::Instance().Init();
  return root;
}

}  // namespace test_support
