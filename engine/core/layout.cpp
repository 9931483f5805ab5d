/*
 * Sizes and places UI objects, and keeps track of which ones need it. Changes reported through
 * LayoutTracking climb to the outermost layout in an unbroken chain and queue it once on its
 * scene. Scene::RunLayout compares watched settings and texts with their stored copies, which may
 * queue more, then rebuilds what is queued by depth. A rebuild runs FitPass and PlacePass for x,
 * then for y, with PreferredSizeOf supplying content sizes to both. The passes share g_layingOut
 * and g_layoutScene, which hold only while a rebuild runs.
 */
#include "engine/core/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"

namespace engine {
namespace {

// > 0 while a layout pass runs: its own writes mark nothing (the pass covers them).
int g_layingOut = 0;
// The scene being laid out: texts whose size is read get watched there.
Scene* g_layoutScene = nullptr;

bool Usable(const Component* c) { return c && c->enabled() && !c->IsDestroyed(); }

// Returns the first usable match in component order: a disabled or destroyed one is passed over,
// so a later one of the same type can still be found.
template <class T>
const T* LiveComponent(const GameObject& o) {
  for (const auto& c : o.components())
    if (auto* t = dynamic_cast<const T*>(c.get()); t && Usable(t)) return t;
  return nullptr;
}

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// Puts a child along one axis: its edge `fromStart` from the parent's left
// edge (x) or below its top edge (y), anchored there, `size` long when
// setSize, else at its own size delta.
void Place(RectTransform& child, int axis, float fromStart, float size, bool setSize) {
  Vector2 amin = child.anchorMin(), amax = child.anchorMax();
  // Only the given axis is pinned (left edge for x, top edge for y); the anchors of the other axis
  // stay as they were until its own pass.
  SetAxis(amin, axis, axis == 0 ? 0.0f : 1.0f);
  SetAxis(amax, axis, axis == 0 ? 0.0f : 1.0f);
  child.SetAnchorMin(amin);
  child.SetAnchorMax(amax);
  Vector2 sd = child.sizeDelta();
  if (setSize) SetAxis(sd, axis, size);
  child.SetSizeDelta(sd);
  // With both anchors at one point the size along the axis is the size delta.
  const float s = Axis(sd, axis);
  // The position is that of the pivot, and y grows upwards. With fromStart 10, size 40 and pivot
  // 0.25, x becomes 10 + 0.25 * 40 = 20, while y becomes -(10 + 0.75 * 40) = -40.
  const float pv = Axis(child.pivot(), axis);
  Vector2 at = child.anchoredPosition();
  SetAxis(at, axis, axis == 0 ? fromStart + pv * s : -(fromStart + (1 - pv) * s));
  child.SetAnchoredPosition(at);
}

}  // namespace

// layoutBelow_ counts the live groups and fitters on the object itself as well as on its
// descendants, so zero means the passes can skip the whole subtree.
bool LayoutTracking::Relevant(const GameObject& o) { return o.layoutBelow_ > 0; }
// Clearing the flag makes RunLayout pass over this object's own queue entry once an outer rebuild
// has covered it.
void LayoutTracking::Visited(GameObject& o) { o.layoutQueued_ = false; }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (const auto& child : gameObject()->children()) {
    if (!child->activeSelf() || child->IsDestroyed()) continue;
    // A disabled LayoutElement is not found here, so its ignoreLayout has no effect and the child
    // takes part.
    if (const LayoutElement* le = LiveComponent<LayoutElement>(*child); le && le->ignoreLayout) continue;
    out.push_back(&child->rect());
  }
  return out;
}

// Each axis is decided separately. An element with preferredWidth 80 and no preferred height on a
// Text gives 80 by the text's preferred height. A group's answer comes from its own children
// through this same function, so nested layouts are measured recursively.
Vector2 PreferredSizeOf(const RectTransform& rt) {
  const GameObject& o = *rt.gameObject();
  Vector2 result = rt.size();
  bool have[2] = {false, false};
  if (const LayoutElement* le = LiveComponent<LayoutElement>(o)) {
    if (le->preferredWidth >= 0) { result.x = le->preferredWidth; have[0] = true; }
    if (le->preferredHeight >= 0) { result.y = le->preferredHeight; have[1] = true; }
    // With both axes overridden the content cannot matter, so it is neither measured nor watched.
    if (have[0] && have[1]) return result;
  }
  Vector2 content = rt.size();
  if (const LayoutGroup* g = LiveComponent<LayoutGroup>(o)) {
    content = g->PreferredSize();
  } else if (const Text* t = LiveComponent<Text>(o)) {
    content = {t->preferredWidth(), t->preferredHeight()};
    // Only a read made during a rebuild in a scene is recorded; a call from elsewhere leaves no
    // watch behind.
    if (g_layingOut && g_layoutScene) LayoutTracking::WatchText(*t);
  }
  if (!have[0]) result.x = content.x;
  if (!have[1]) result.y = content.y;
  return result;
}

// ------------------------------------------------- rows and columns

Vector2 HorizontalOrVerticalLayoutGroup::Preferred(bool vertical) const {
  // Sizes add up along the main axis, and the largest one counts across it. A column with children
  // 20 and 30 high, spacing 5 and padding 10 above and below prefers 20 + 30 + 5 + 20 = 75.
  // Without children only the padding remains.
  const int main = vertical ? 1 : 0, cross = 1 - main;
  const bool control[2] = {childControlWidth, childControlHeight};
  const auto children = LayoutChildren();
  float sum = 0, widest = 0;
  for (RectTransform* c : children) {
    const Vector2 pref = PreferredSizeOf(*c);
    const Vector2 own = c->sizeDelta();
    sum += control[main] ? Axis(pref, main) : Axis(own, main);
    widest = std::max(widest, control[cross] ? Axis(pref, cross) : Axis(own, cross));
  }
  if (!children.empty()) sum += spacing * static_cast<float>(children.size() - 1);
  Vector2 out;
  SetAxis(out, main, sum + (vertical ? padding.top + padding.bottom : padding.left + padding.right));
  SetAxis(out, cross, widest + (vertical ? padding.left + padding.right : padding.top + padding.bottom));
  return out;
}

// Handles one axis per call. Across the main axis each child is placed on its own; along it the
// children share the space left over.
void HorizontalOrVerticalLayoutGroup::Layout(bool vertical, int axis) {
  const int main = vertical ? 1 : 0, cross = 1 - main;
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  const auto children = LayoutChildren();
  if (children.empty()) return;
  const Vector2 size = transform().size();
  const float start = axis == 0 ? padding.left : padding.top;
  const float avail = Axis(size, axis) - (axis == 0 ? padding.left + padding.right : padding.top + padding.bottom);
  // Alignment as a fraction of free space, measured from the left / top.
  const Vector2 af = AnchorFraction(childAlignment);
  const float align = axis == 0 ? af.x : 1 - af.y;

  std::vector<float> sizes;
  sizes.reserve(children.size());
  for (RectTransform* c : children) {
    float s = control ? Axis(PreferredSizeOf(*c), axis) : Axis(c->sizeDelta(), axis);
    // Stretching across the main axis replaces the preferred size outright, so a child larger than
    // the available space is shrunk to it.
    if (axis == cross && control && expand) s = avail;
    sizes.push_back(s);
  }
  if (axis == cross) {
    for (size_t i = 0; i < children.size(); ++i)
      Place(*children[i], axis, start + (avail - sizes[i]) * align, sizes[i], control);
    return;
  }
  const float n = static_cast<float>(children.size());
  float total = spacing * (n - 1);
  for (float s : sizes) total += s;
  // Negative when the children do not fit. They are then not squeezed, and the alignment spreads
  // the overflow: 20 too much, centred, starts the first child 10 before the padded edge.
  float free = avail - total;
  float slotExtra = 0;
  // With 100 available and children of 20 and 30 at spacing 10, 40 is free and each child gets 20.
  // Controlled children grow to 40 and 50. Others keep their size inside slots that much longer,
  // so centred ones start at 10 and 60.
  if (expand && free > 0) {
    if (control)
      for (float& s : sizes) s += free / n;
    else
      slotExtra = free / n;
    // The free space has been handed out, so the alignment must not shift the whole line by it as
    // well.
    free = 0;
  }
  float pos = start + free * align;
  for (size_t i = 0; i < children.size(); ++i) {
    Place(*children[i], axis, pos + slotExtra * align, sizes[i], control);
    pos += sizes[i] + slotExtra + spacing;
  }
}

// -------------------------------------------------------------- grids

void GridLayoutGroup::GridShape(int n, int& columns, int& rows) const {
  const Vector2 size = transform().size();
  const float w = size.x - padding.left - padding.right, h = size.y - padding.top - padding.bottom;
  // An empty grid is shaped as if it held one child, so both counts are at least 1 and can be
  // divided by.
  n = std::max(n, 1);
  // The last cell needs no gap after it, hence the added gap: 320 of space with cells of 100 and
  // gaps of 10 gives 330 / 110 = 3. The small extra keeps a rounding error from losing a cell that
  // fits exactly, and at least one is returned however little space there is.
  auto fit = [](float space, float cell, float gap) {
    return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
  };
  switch (constraint) {
    case Constraint::FixedColumnCount:
      columns = std::max(1, constraintCount);
      // Integer division rounded up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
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

// A Flexible grid is shaped from the object's current size, so with a horizontal start axis its
// preferred height depends on a width that must already be settled.
Vector2 GridLayoutGroup::PreferredSize() const {
  const int n = static_cast<int>(LayoutChildren().size());
  int cols = 1, rows = 1;
  GridShape(n, cols, rows);
  // Cells left empty along the fill direction are not counted: 2 children in a grid with room for
  // 5 columns measure 2 columns wide.
  const int usedCols = startAxis == Axis::Horizontal ? std::min(cols, std::max(n, 1)) : cols;
  const int usedRows = startAxis == Axis::Vertical ? std::min(rows, std::max(n, 1)) : rows;
  if (n == 0) return {padding.left + padding.right, padding.top + padding.bottom};
  return {padding.left + padding.right + usedCols * cellSize.x + (usedCols - 1) * spacing.x,
          padding.top + padding.bottom + usedRows * cellSize.y + (usedRows - 1) * spacing.y};
}

void GridLayoutGroup::SetLayoutAlong(int axis) {
  const auto children = LayoutChildren();
  if (children.empty()) return;
  const int n = static_cast<int>(children.size());
  int cols = 1, rows = 1;
  GridShape(n, cols, rows);
  // The block of cells is aligned as a whole, so a partly filled last line starts at the same edge
  // as the others.
  const Vector2 used = PreferredSize() - Vector2{padding.left + padding.right, padding.top + padding.bottom};
  const Vector2 size = transform().size();
  const Vector2 avail{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
  const Vector2 af = AnchorFraction(childAlignment);
  const float start = axis == 0 ? padding.left + (avail.x - used.x) * af.x : padding.top + (avail.y - used.y) * (1 - af.y);
  for (int i = 0; i < n; ++i) {
    // With 3 cells per line, child 5 lands in column 2, row 1 when rows are filled first, and in
    // column 1, row 2 when columns are.
    const int col = startAxis == Axis::Horizontal ? i % cols : i / rows;
    const int row = startAxis == Axis::Horizontal ? i / cols : i % rows;
    const float at = axis == 0 ? start + static_cast<float>(col) * (cellSize.x + spacing.x)
                               : start + static_cast<float>(row) * (cellSize.y + spacing.y);
    // The qualifier is needed because the class's own Axis enum hides the function of that name.
    Place(*children[static_cast<size_t>(i)], axis, at, engine::Axis(cellSize, axis), true);
  }
}

// ------------------------------------------------------------- fitting

void ContentSizeFitter::FitAlong(int axis) {
  // An Unconstrained axis is left untouched. A preferred size goes through PreferredSizeOf, so a
  // LayoutElement on the same object overrides its content.
  RectTransform& rt = transform();
  const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  if (mode == FitMode::PreferredSize) {
    rt.SetSizeWithCurrentAnchors(axis, Axis(PreferredSizeOf(rt), axis));
  } else if (mode == FitMode::MinSize) {
    const LayoutElement* le = LiveComponent<LayoutElement>(*gameObject());
    const float m = le ? (axis == 0 ? le->minWidth : le->minHeight) : -1;
    // A missing element or an unset minimum (-1) both end up as size 0.
    rt.SetSizeWithCurrentAnchors(axis, std::max(m, 0.0f));
  }
}

// ------------------------------------------------------------ settings

LayoutKey LayoutElement::SettingsKey() const {
  // Slots not listed are zero and compare equal. A new setting needs a slot of its own, or
  // changing it goes unnoticed by RunLayout.
  return {ignoreLayout ? 1.0f : 0.0f, minWidth, minHeight, preferredWidth, preferredHeight};
}

LayoutKey LayoutGroup::SettingsKey() const {
  return {padding.left, padding.right, padding.top, padding.bottom, static_cast<float>(childAlignment)};
}

LayoutKey HorizontalOrVerticalLayoutGroup::SettingsKey() const {
  LayoutKey k = LayoutGroup::SettingsKey();
  // The base class fills slots 0 to 4, so derived groups start at 5.
  k[5] = spacing;
  k[6] = childControlWidth ? 1.0f : 0.0f;
  k[7] = childControlHeight ? 1.0f : 0.0f;
  k[8] = childForceExpandWidth ? 1.0f : 0.0f;
  k[9] = childForceExpandHeight ? 1.0f : 0.0f;
  return k;
}

LayoutKey GridLayoutGroup::SettingsKey() const {
  LayoutKey k = LayoutGroup::SettingsKey();
  k[5] = cellSize.x;
  k[6] = cellSize.y;
  k[7] = spacing.x;
  k[8] = spacing.y;
  k[9] = static_cast<float>(startAxis);
  k[10] = static_cast<float>(constraint);
  k[11] = static_cast<float>(constraintCount);
  return k;
}

LayoutKey ContentSizeFitter::SettingsKey() const {
  return {static_cast<float>(horizontalFit), static_cast<float>(verticalFit)};
}

// ------------------------------------------------------------ tracking

void LayoutTracking::Changed(GameObject& o) {
  if (g_layingOut) return;
  // What reads this object: its own layout, its parent's, or layouts below
  // that follow its size. The change reaches up through parents that are layouts too.
  GameObject* top = nullptr;
  if (o.layoutControllers_ > 0) top = &o;
  else if (o.parent_ && o.parent_->layoutControllers_ > 0) top = o.parent_;
  else if (o.layoutBelow_ > 0) top = &o;
  else return;
  while (top->parent_ && top->parent_->layoutControllers_ > 0) top = top->parent_;
  // The climb ends at the first parent without a live group or fitter. PreferredSizeOf does not
  // look at the children of such a plain object, so nothing that changed below it can alter the
  // layouts above.
  Queue(*top);
}

void LayoutTracking::ChildrenChanged(GameObject* parent) {
  if (g_layingOut || !parent || parent->layoutControllers_ == 0) return;
  GameObject* top = parent;
  while (top->parent_ && top->parent_->layoutControllers_ > 0) top = top->parent_;
  Queue(*top);
}

// Expects parent_ to be set already, and Unlinking expects it to be set still. Both carry the
// subtree's whole count along the ancestors: moving a subtree with 2 live controllers takes 2 from
// each old ancestor and adds 2 to each new one.
void LayoutTracking::Linked(GameObject& child) {
  if (child.layoutBelow_ == 0) return;
  for (GameObject* p = child.parent_; p; p = p->parent_) p->layoutBelow_ += child.layoutBelow_;
}

void LayoutTracking::Unlinking(GameObject& child) {
  if (child.layoutBelow_ == 0) return;
  for (GameObject* p = child.parent_; p; p = p->parent_) p->layoutBelow_ -= child.layoutBelow_;
}

// Expects live_ to hold the new state already, and one call per switch: a missed or repeated call
// would leave the counts wrong for the object and its ancestors.
void LayoutTracking::LiveChanged(Component& c) {
  if (c.layoutRole_ == Component::LayoutRole::None) return;
  GameObject* o = c.owner_;
  if (!o) return;
  if (c.layoutRole_ == Component::LayoutRole::Controller) {
    const int d = c.live_ ? 1 : -1;
    o->layoutControllers_ += d;
    for (GameObject* p = o; p; p = p->parent_) p->layoutBelow_ += d;
  }
  // An entry outlives a switch-off until the next RunLayout, so layoutWatched_ prevents a second
  // one when the component goes off and on in between.
  if (c.live_ && !c.layoutWatched_) {
    // Watched from now on: its settings are compared on every RunLayout.
    if (Scene* scene = o->scene()) {
      scene->layoutSettings_.emplace_back(&c, static_cast<const LayoutComponent&>(c).SettingsKey());
      c.layoutWatched_ = true;
    }
  }
  // Comes after the counting, because Changed chooses what to queue by these counts.
  Changed(*o);
}

// The flag limits an object to one queue entry however many changes reach it. Outside a scene
// nothing is queued, and only ForceRebuild lays the tree out.
void LayoutTracking::Queue(GameObject& top) {
  if (top.layoutQueued_) return;
  Scene* scene = top.scene();
  if (!scene) return;
  top.layoutQueued_ = true;
  scene->layoutQueue_.emplace_back(&top);
}

// Needs g_layoutScene to be set, which the caller checks.
void LayoutTracking::WatchText(const Text& t) {
  Scene::WatchedText& w = g_layoutScene->layoutTexts_[&t];
  // Entries are keyed by address, which a new Text may occupy after an old one is gone, so a
  // handle that is dead or points elsewhere is renewed.
  if (w.text.unchecked() != &t || !w.text) w.text = const_cast<Text*>(&t);
  w.content = t.text;
  w.fontSize = t.fontSize;
  w.lineSpacing = t.lineSpacing;
  w.overflow = static_cast<int>(t.horizontalOverflow);
}

// ------------------------------------------------------------ rebuild

namespace {

// Children go before the object's own fitters, since a fitter measures content whose sizes must be
// final. An inactive subtree is skipped and keeps its queued flags.
void FitPass(GameObject& o, int axis, bool onlyWhereLayouts) {
  if (!o.activeInHierarchy() || o.IsDestroyed()) return;
  LayoutTracking::Visited(o);
  for (const auto& child : o.children())
    if (!onlyWhereLayouts || LayoutTracking::Relevant(*child)) FitPass(*child, axis, onlyWhereLayouts);
  for (const auto& c : o.components())
    if (auto* f = dynamic_cast<ContentSizeFitter*>(c.get()); f && Usable(f)) f->FitAlong(axis);
}

// The reverse order of FitPass: a group may resize its children, and their own groups read that
// size as the space they have.
void PlacePass(GameObject& o, int axis, bool onlyWhereLayouts) {
  if (!o.activeInHierarchy() || o.IsDestroyed()) return;
  for (const auto& c : o.components())
    if (auto* g = dynamic_cast<LayoutGroup*>(c.get()); g && Usable(g)) g->SetLayoutAlong(axis);
  for (const auto& child : o.children())
    if (!onlyWhereLayouts || LayoutTracking::Relevant(*child)) PlacePass(*child, axis, onlyWhereLayouts);
}

int Depth(const GameObject& o) {
  int d = 0;
  for (const GameObject* p = o.parent(); p; p = p->parent()) ++d;
  return d;
}

}  // namespace

void LayoutTracking::Rebuild(GameObject& root, bool onlyWhereLayouts, Scene* scene, bool forced) {
  if (scene && forced) ++scene->layoutStats_.forced;
  // A counter and a saved scene, not a plain flag, let a rebuild started inside another one hand
  // back the outer state when it ends, also on an exception.
  ++g_layingOut;
  Scene* const outerScene = g_layoutScene;
  g_layoutScene = scene;
  struct Restore {
    Scene* scene;
    ~Restore() {
      --g_layingOut;
      g_layoutScene = scene;
    }
  } restore{outerScene};
  // Widths first, then heights (which may follow the widths: wrapped text).
  for (int axis = 0; axis < 2; ++axis) {
    // Fitting comes before placing on each axis, because groups position children by their fitted
    // sizes.
    FitPass(root, axis, onlyWhereLayouts);
    PlacePass(root, axis, onlyWhereLayouts);
  }
}

void LayoutRebuilder::ForceRebuild(GameObject& root) {
  // In a scene the bookkeeping says where the layouts are; a free tree has none, so all of it is walked.
  Scene* scene = root.scene();
  // Without a scene the texts measured are not watched either, and the forced count is not raised.
  LayoutTracking::Rebuild(root, scene != nullptr, scene, true);
}

void Scene::RunLayout() {
  // Settings changed since the last run (plain fields, so they are compared here).
  for (size_t i = 0; i < layoutSettings_.size();) {
    Component* c = layoutSettings_[i].first.get();
    // A component that is gone or not live has no home and so never matches this scene.
    Scene* home = c && c->live_ ? c->gameObject()->scene() : nullptr;
    // An entry that moves takes its old key along, so the other scene still notices a setting
    // changed in the meantime.
    if (home != this) {
      // Switched off (watched again when it goes live), or moved to another scene.
      if (home) home->layoutSettings_.push_back(layoutSettings_[i]);
      else if (c) c->layoutWatched_ = false;
      // The last entry fills the gap, so the loop continues without advancing and checks that one
      // next. The test avoids moving an entry onto itself.
      if (i + 1 != layoutSettings_.size()) layoutSettings_[i] = std::move(layoutSettings_.back());
      layoutSettings_.pop_back();
      continue;
    }
    const LayoutKey key = static_cast<const LayoutComponent*>(c)->SettingsKey();
    if (key != layoutSettings_[i].second) {
      layoutSettings_[i].second = key;
      LayoutTracking::Changed(*c->gameObject());
    }
    ++i;
  }
  // Texts whose size a layout read, changed since.
  for (auto it = layoutTexts_.begin(); it != layoutTexts_.end();) {
    const auto* t = static_cast<const Text*>(it->second.text.get());
    GameObject* o = t ? t->gameObject() : nullptr;
    // A text's size is read by a fitter on its own object or a layout on its parent. With neither
    // left the watch is dropped, and the next read during a rebuild creates it again.
    const bool read = o && (o->layoutControllers_ > 0 || (o->parent() && o->parent()->layoutControllers_ > 0));
    if (!read) {
      it = layoutTexts_.erase(it);
      continue;
    }
    WatchedText& w = it->second;
    if (w.content != t->text || w.fontSize != t->fontSize || w.lineSpacing != t->lineSpacing ||
        w.overflow != static_cast<int>(t->horizontalOverflow)) {
      // The copy is refreshed here and not left to the rebuild, which may not read this text
      // again; otherwise one edit would be reported on each run.
      w.content = t->text;
      w.fontSize = t->fontSize;
      w.lineSpacing = t->lineSpacing;
      w.overflow = static_cast<int>(t->horizontalOverflow);
      LayoutTracking::Changed(*o);
    }
    ++it;
  }
  layoutStats_.watched = layoutSettings_.size();
  if (layoutQueue_.empty()) return;
  // Outermost first: laying out a layout lays out the ones below it too.
  std::vector<std::pair<int, GameObject*>> todo;
  todo.reserve(layoutQueue_.size());
  for (const Weak<GameObject>& w : layoutQueue_)
    if (GameObject* o = w.get()) todo.emplace_back(Depth(*o), o);
  // Emptied before any rebuild starts; objects destroyed since they were queued have already
  // dropped out through their weak handles.
  layoutQueue_.clear();
  // A panel at depth 2 comes before its list at depth 4, and the panel's rebuild clears the list's
  // flag. Equal depths keep the order in which they were queued.
  std::stable_sort(todo.begin(), todo.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [depth, o] : todo) {
    if (!o->layoutQueued_) continue;  // done with an outer one
    // Cleared for an inactive object too, since Queue would otherwise ignore it when it is marked
    // again.
    o->layoutQueued_ = false;
    if (!o->activeInHierarchy()) continue;  // shown again, it is marked again
    LayoutTracking::Rebuild(*o, true, this);
    ++layoutStats_.roots;
  }
}

}  // namespace engine
