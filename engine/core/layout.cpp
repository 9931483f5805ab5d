#include "engine/core/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"

namespace engine {
namespace {

bool Usable(const Component* c) { return c && c->enabled() && !c->IsDestroyed(); }

template <class T>
const T* LiveComponent(const GameObject& o) {
  for (const auto& c : o.components())
    if (auto* t = dynamic_cast<const T*>(c.get()); t && Usable(t)) return t;
  return nullptr;
}

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// Puts a child with its upper-left corner `fromTopLeft` (x right, y down)
// below the parent's upper-left corner, at the given size.
void Place(RectTransform& child, Vector2 fromTopLeft, Vector2 size, bool setWidth, bool setHeight) {
  child.SetAnchorMin({0, 1});
  child.SetAnchorMax({0, 1});
  Vector2 sd = child.sizeDelta();
  if (setWidth) sd.x = size.x;
  if (setHeight) sd.y = size.y;
  child.SetSizeDelta(sd);
  const Vector2 s = child.size();
  const Vector2 pv = child.pivot();
  child.SetAnchoredPosition({fromTopLeft.x + pv.x * s.x, -(fromTopLeft.y + (1 - pv.y) * s.y)});
}

}  // namespace

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (const auto& child : gameObject()->children()) {
    if (!child->activeSelf() || child->IsDestroyed()) continue;
    if (const LayoutElement* le = LiveComponent<LayoutElement>(*child); le && le->ignoreLayout) continue;
    out.push_back(&child->rect());
  }
  return out;
}

Vector2 PreferredSizeOf(const RectTransform& rt) {
  const GameObject& o = *rt.gameObject();
  Vector2 result = rt.size();
  bool have[2] = {false, false};
  if (const LayoutElement* le = LiveComponent<LayoutElement>(o)) {
    if (le->preferredWidth >= 0) { result.x = le->preferredWidth; have[0] = true; }
    if (le->preferredHeight >= 0) { result.y = le->preferredHeight; have[1] = true; }
    if (have[0] && have[1]) return result;
  }
  Vector2 content = rt.size();
  if (const LayoutGroup* g = LiveComponent<LayoutGroup>(o)) content = g->PreferredSize();
  else if (const Text* t = LiveComponent<Text>(o)) content = {t->preferredWidth(), t->preferredHeight()};
  if (!have[0]) result.x = content.x;
  if (!have[1]) result.y = content.y;
  return result;
}

// ------------------------------------------------- rows and columns

Vector2 HorizontalOrVerticalLayoutGroup::Preferred(bool vertical) const {
  const int main = vertical ? 1 : 0, cross = 1 - main;
  const bool control[2] = {childControlWidth, childControlHeight};
  const auto children = LayoutChildren();
  float sum = 0, widest = 0;
  for (RectTransform* c : children) {
    const Vector2 pref = PreferredSizeOf(*c);
    const Vector2 cur = c->size();
    sum += control[main] ? Axis(pref, main) : Axis(cur, main);
    widest = std::max(widest, control[cross] ? Axis(pref, cross) : Axis(cur, cross));
  }
  if (!children.empty()) sum += spacing * static_cast<float>(children.size() - 1);
  Vector2 out;
  SetAxis(out, main, sum + (vertical ? padding.top + padding.bottom : padding.left + padding.right));
  SetAxis(out, cross, widest + (vertical ? padding.left + padding.right : padding.top + padding.bottom));
  return out;
}

void HorizontalOrVerticalLayoutGroup::Layout(bool vertical) {
  const int main = vertical ? 1 : 0, cross = 1 - main;
  const bool control[2] = {childControlWidth, childControlHeight};
  const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
  const auto children = LayoutChildren();
  if (children.empty()) return;
  const Vector2 size = transform().size();
  const Vector2 avail{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
  // Alignment as a fraction of free space, measured from the upper left.
  const Vector2 af = AnchorFraction(childAlignment);
  const Vector2 align{af.x, 1 - af.y};

  std::vector<Vector2> sizes;
  float total = 0;
  for (RectTransform* c : children) {
    const Vector2 pref = PreferredSizeOf(*c);
    Vector2 s = c->size();
    for (int a = 0; a < 2; ++a)
      if (control[a]) SetAxis(s, a, Axis(pref, a));
    if (control[cross] && expand[cross]) SetAxis(s, cross, Axis(avail, cross));
    sizes.push_back(s);
    total += Axis(s, main);
  }
  const float n = static_cast<float>(children.size());
  total += spacing * (n - 1);
  float free = Axis(avail, main) - total;
  float slotExtra = 0;
  if (expand[main] && free > 0) {
    if (control[main])
      for (Vector2& s : sizes) SetAxis(s, main, Axis(s, main) + free / n);
    else
      slotExtra = free / n;
    free = 0;
  }
  float pos = (vertical ? padding.top : padding.left) + free * Axis(align, main);
  for (size_t i = 0; i < children.size(); ++i) {
    const Vector2 s = sizes[i];
    Vector2 at;
    SetAxis(at, main, pos + slotExtra * Axis(align, main));
    const float crossStart = vertical ? padding.left : padding.top;
    SetAxis(at, cross, crossStart + (Axis(avail, cross) - Axis(s, cross)) * Axis(align, cross));
    Place(*children[i], at, s, control[0], control[1]);
    pos += Axis(s, main) + slotExtra + spacing;
  }
}

// -------------------------------------------------------------- grids

void GridLayoutGroup::GridShape(int n, int& columns, int& rows) const {
  const Vector2 size = transform().size();
  const float w = size.x - padding.left - padding.right, h = size.y - padding.top - padding.bottom;
  n = std::max(n, 1);
  auto fit = [](float space, float cell, float gap) {
    return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
  };
  switch (constraint) {
    case Constraint::FixedColumnCount:
      columns = std::max(1, constraintCount);
      rows = (n + columns - 1) / columns;
      break;
    case Constraint::FixedRowCount:
      rows = std::max(1, constraintCount);
      columns = (n + rows - 1) / rows;
      break;
    case Constraint::Flexible:
      if (startAxis == Axis::Horizontal) {
        columns = fit(w, cellSize.x, spacing.x);
        rows = (n + columns - 1) / columns;
      } else {
        rows = fit(h, cellSize.y, spacing.y);
        columns = (n + rows - 1) / rows;
      }
      break;
  }
}

Vector2 GridLayoutGroup::PreferredSize() const {
  const int n = static_cast<int>(LayoutChildren().size());
  int cols = 1, rows = 1;
  GridShape(n, cols, rows);
  const int usedCols = startAxis == Axis::Horizontal ? std::min(cols, std::max(n, 1)) : cols;
  const int usedRows = startAxis == Axis::Vertical ? std::min(rows, std::max(n, 1)) : rows;
  if (n == 0) return {padding.left + padding.right, padding.top + padding.bottom};
  return {padding.left + padding.right + usedCols * cellSize.x + (usedCols - 1) * spacing.x,
          padding.top + padding.bottom + usedRows * cellSize.y + (usedRows - 1) * spacing.y};
}

void GridLayoutGroup::SetLayout() {
  const auto children = LayoutChildren();
  if (children.empty()) return;
  const int n = static_cast<int>(children.size());
  int cols = 1, rows = 1;
  GridShape(n, cols, rows);
  const Vector2 used = PreferredSize() - Vector2{padding.left + padding.right, padding.top + padding.bottom};
  const Vector2 size = transform().size();
  const Vector2 avail{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
  const Vector2 af = AnchorFraction(childAlignment);
  const Vector2 start{padding.left + (avail.x - used.x) * af.x, padding.top + (avail.y - used.y) * (1 - af.y)};
  for (int i = 0; i < n; ++i) {
    const int col = startAxis == Axis::Horizontal ? i % cols : i / rows;
    const int row = startAxis == Axis::Horizontal ? i / cols : i % rows;
    const Vector2 at{start.x + static_cast<float>(col) * (cellSize.x + spacing.x),
                     start.y + static_cast<float>(row) * (cellSize.y + spacing.y)};
    Place(*children[static_cast<size_t>(i)], at, cellSize, true, true);
  }
}

// ------------------------------------------------------------- fitting

void ContentSizeFitter::Fit() {
  RectTransform& rt = transform();
  const FitMode modes[2] = {horizontalFit, verticalFit};
  Vector2 pref;
  bool needPref = modes[0] == FitMode::PreferredSize || modes[1] == FitMode::PreferredSize;
  if (needPref) pref = PreferredSizeOf(rt);
  const LayoutElement* le = LiveComponent<LayoutElement>(*gameObject());
  for (int a = 0; a < 2; ++a) {
    if (modes[a] == FitMode::PreferredSize) {
      rt.SetSizeWithCurrentAnchors(a, Axis(pref, a));
    } else if (modes[a] == FitMode::MinSize) {
      const float m = le ? (a == 0 ? le->minWidth : le->minHeight) : -1;
      rt.SetSizeWithCurrentAnchors(a, std::max(m, 0.0f));
    }
  }
}

// ------------------------------------------------------------ rebuild

namespace {

void FitPass(GameObject& o) {
  if (!o.activeInHierarchy() || o.IsDestroyed()) return;
  for (const auto& child : o.children()) FitPass(*child);
  for (const auto& c : o.components())
    if (auto* f = dynamic_cast<ContentSizeFitter*>(c.get()); f && Usable(f)) f->Fit();
}

void PlacePass(GameObject& o) {
  if (!o.activeInHierarchy() || o.IsDestroyed()) return;
  for (const auto& c : o.components())
    if (auto* g = dynamic_cast<LayoutGroup*>(c.get()); g && Usable(g)) g->SetLayout();
  for (const auto& child : o.children()) PlacePass(*child);
}

}  // namespace

void LayoutRebuilder::ForceRebuild(GameObject& root) {
  FitPass(root);
  PlacePass(root);
}

void Scene::RunLayout() {
  for (size_t i = 0; i < roots_.size(); ++i) LayoutRebuilder::ForceRebuild(*roots_[i]);
}

}  // namespace engine
