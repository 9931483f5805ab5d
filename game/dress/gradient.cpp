/*
 * Colours a UI element by measuring how far each vertex lies along one axis, looking that place up
 * in sorted colour keys and blending the result into the vertex. Apply, run on enable and on every
 * update, builds a four-corner quad in the graphic's colour, sends it through ModifyMesh and
 * stores the outcome as multipliers in the graphic's vertexColors. OnDisable empties that list, so
 * no gradient colours stay behind.
 */
#include "game/dress/gradient.h"

#include <algorithm>

namespace game {

// ---- ColourGradient ----------------------------------------------------------------

ColourGradient::ColourGradient() : keys_{{0.0f, engine::Color::black()}, {1.0f, engine::Color::white()}} {}

ColourGradient::ColourGradient(std::vector<std::pair<float, engine::Color>> keys) : keys_(std::move(keys)) {
  // Evaluate needs ascending times. A stable sort lets two keys at one time make a hard step in
  // the order given: with A then B at 0.5, t = 0.5 gives A, and anything just above starts from B.
  std::stable_sort(keys_.begin(), keys_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

engine::Color ColourGradient::Evaluate(float t) const {
  if (keys_.empty()) return engine::Color::white();
  if (!(t > keys_.front().first)) return keys_.front().second;  // NaN lands here too
  for (size_t i = 1; i < keys_.size(); ++i) {
    const auto& [t1, c1] = keys_[i];
    if (t > t1) continue;
    const auto& [t0, c0] = keys_[i - 1];
    // With keys at 0.2 and 0.6, t = 0.3 lies (0.3 - 0.2) / 0.4 = 0.25 of the way from c0 to c1.
    return t1 > t0 ? engine::Lerp(c0, c1, (t - t0) / (t1 - t0)) : c1;
  }
  return keys_.back().second;
}

// ---- Gradient ----------------------------------------------------------------------

void Gradient::ModifyMesh(std::vector<UIVertex>& vertices) const {
  if (!isActiveAndEnabled() || vertices.empty()) return;
  const bool vertical = GradientType == Type1::Vertical;
  auto coordinate = [vertical](const UIVertex& v) { return vertical ? v.position.y : v.position.x; };
  float smallest = coordinate(vertices.front());
  float largest = smallest;
  // The first vertex seeded both bounds, so the unsigned index stops at 1; the empty check above
  // keeps size() - 1 from wrapping.
  for (size_t i = vertices.size() - 1; i >= 1; --i) {
    const float c = coordinate(vertices[i]);
    smallest = std::min(smallest, c);
    largest = std::max(largest, c);
  }
  // A flat element has no direction to spread the gradient along.
  if (!(largest > smallest)) return;
  const float scale = 1.0f / (largest - smallest);
  for (UIVertex& v : vertices) {
    // At Offset 0.25 a vertex halfway along reads the gradient at 0.5 - 0.25 = 0.25. Values pushed
    // outside the keys take the nearest end colour.
    const engine::Color c = EffectGradient.Evaluate((coordinate(v) - smallest) * scale - Offset);
    switch (BlendMode) {
      case Blend1::Add:
        v.color = {v.color.r + c.r, v.color.g + c.g, v.color.b + c.b, v.color.a + c.a};
        break;
      case Blend1::Multiply:
        v.color = v.color * c;
        break;
      case Blend1::Override:
      default:
        v.color = c;
        break;
    }
  }
}

void Gradient::Apply() {
  auto* graphic = GetComponent<engine::Graphic>();
  if (!graphic) return;
  engine::Vector3 corners[4];
  const engine::Rect r = rect().rect();
  // Lower-left, upper-left, upper-right, lower-right: the engine's corner order.
  corners[0] = {r.xMin(), r.yMin(), 0};
  corners[1] = {r.xMin(), r.yMax(), 0};
  corners[2] = {r.xMax(), r.yMax(), 0};
  corners[3] = {r.xMax(), r.yMin(), 0};
  std::vector<UIVertex> quad;
  quad.reserve(4);
  for (const auto& p : corners) quad.push_back({p, graphic->color});
  ModifyMesh(quad);
  // The front end multiplies the corner colours with the graphic's colour:
  // store what it must multiply by to reach the effect's colours.
  auto ratio = [](float want, float base) { return base > 0 ? want / base : 0.0f; };
  graphic->vertexColors.resize(4);
  for (size_t i = 0; i < 4; ++i) {
    const engine::Color& want = quad[i].color;
    const engine::Color& base = graphic->color;
    // A wanted red of 0.3 over a base of 0.6 is stored as 0.5. A base channel of 0 stores 0, which
    // avoids dividing by it.
    graphic->vertexColors[i] = {ratio(want.r, base.r), ratio(want.g, base.g), ratio(want.b, base.b),
                                ratio(want.a, base.a)};
  }
}

void Gradient::OnDisable() {
  if (auto* graphic = GetComponent<engine::Graphic>()) graphic->vertexColors.clear();
}

}  // namespace game
