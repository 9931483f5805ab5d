// A gradient over a UI element: a mesh effect that recolours the element's
// vertices along x (Horizontal) or y (Vertical) with a colour gradient.
//
// The engine draws an image or a text as one quad whose corner colours are
// Graphic::vertexColors multiplied with Graphic::color. The component builds
// that quad's four vertices (corner positions, colour = the graphic's
// colour), runs ModifyMesh over them and writes the result back as corner
// multipliers, every frame. In a template:
//   { "type": "Gradient", "GradientType": "Vertical", "BlendMode": "Multiply", "Offset": 0,
//     "EffectGradient": [ [0, "#FFE3EEFF"], [1, "#FFFFFFFF"] ] }
#pragma once

#include <utility>
#include <vector>

#include "engine/core/components.h"
#include "engine/core/math.h"

namespace game {

// A colour gradient: keys (time 0..1, colour) in ascending time, evaluated
// linearly between them and held before the first and after the last.
class ColourGradient {
 public:
  ColourGradient();  // black at 0, white at 1
  explicit ColourGradient(std::vector<std::pair<float, engine::Color>> keys);
  engine::Color Evaluate(float t) const;
  const std::vector<std::pair<float, engine::Color>>& keys() const { return keys_; }

 private:
  std::vector<std::pair<float, engine::Color>> keys_;
};

// One vertex of a UI mesh as the effect sees it.
struct UIVertex {
  engine::Vector3 position;
  engine::Color color = engine::Color::white();
};

class Gradient final : public engine::ComponentT<Gradient> {
 public:
  enum class Type1 { Horizontal = 0, Vertical = 1 };
  enum class Blend1 { Override = 0, Add = 1, Multiply = 2 };

  Type1 GradientType = Type1::Horizontal;
  Blend1 BlendMode = Blend1::Multiply;
  float Offset = 0;
  ColourGradient EffectGradient;

  // Recolours the vertices (nothing when the component is off or the list is
  // empty). An element of zero extent along the axis keeps its colours.
  void ModifyMesh(std::vector<UIVertex>& vertices) const;

 protected:
  void OnEnable() override { Apply(); }
  void OnDisable() override;
  void Update() override { Apply(); }

 private:
  // Four vertices, recomputed every frame (cheaper than watching for changes).
  void Apply();
};

}  // namespace game
