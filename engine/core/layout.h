// Automatic layout: groups that place their children in a column, a row or
// a grid, and a fitter that sizes an object to its content, so lists lay
// themselves out as entries are added, hidden or removed.
//
// When: a layout is redone only after something it reads changed, once per
// frame, in Scene::RunLayout (Frame::Step runs it after the frame's work;
// the front end again before drawing, for changes made after the frame).
// A layout with nothing changed costs nothing. What counts as a change:
//   - size, anchors or pivot of the layout's object, of one of its entries,
//     or of an object whose size they follow
//   - entries added, removed, destroyed, reordered, shown or hidden
//   - a group's, fitter's or LayoutElement's settings (compared each
//     RunLayout), or any component added, removed, enabled or disabled
//   - text, fontSize, lineSpacing or horizontalOverflow of a Text
//     whose size a layout read (compared each RunLayout)
// Positions, scale and rotation are not inputs (an entry moved by hand, a
// tween's bounce say, stays there until its layout is next redone). To read laid-out values
// right after a change in the same frame (a panel's OnShow placing
// something by a list entry), lay out at once with
// LayoutRebuilder::ForceRebuild(obj) or scene.RunLayout().
//
// How: each change marks the top of the chain of layouts it reaches (up
// through parents that are layouts themselves); RunLayout lays out each
// marked top with everything below it, outermost first. Widths are settled
// before heights, so a wrapped text's height follows its new width in the
// same layout; along each axis, two passes:
//   1. sizes, innermost first: every ContentSizeFitter sets its object's size
//      to the preferred size of its content;
//   2. positions, outermost first: every layout group places (and, with the
//      childControl flags, sizes) its children.
// Children that are inactive, destroyed or carry a LayoutElement with
// ignoreLayout take no part. A placed child gets its anchors set to the
// parent's upper-left corner (0, 1); its pivot is kept.
//
// Size of a child along an axis the group does not control: its sizeDelta
// (the size it has once its anchors are pinned). Preferred size of a child:
// a LayoutElement's preferred values when set (>= 0), else the preferred
// size of its own layout group, else a Text's preferred size, else its
// current rectangle size.
#pragma once

#include <array>

#include "engine/core/components.h"
#include "engine/core/object.h"

namespace engine {

class Scene;

// The settings of a layout component, packed so a change can be noticed.
using LayoutKey = std::array<float, 16>;

// Base of the layout components (groups, fitters, elements).
class LayoutComponent : public Component {
 public:
  explicit LayoutComponent(LayoutRole role) { SetLayoutRole(role); }
  virtual LayoutKey SettingsKey() const = 0;
};

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const RectOffset&) const = default;
};

// Overrides what a layout group reads for one child.
class LayoutElement final : public ComponentT<LayoutElement, LayoutComponent> {
 public:
  LayoutElement() : ComponentT(LayoutRole::Element) {}
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;          // < 0: unset
  float preferredWidth = -1, preferredHeight = -1;  // < 0: unset
  LayoutKey SettingsKey() const override;
};

class LayoutGroup : public LayoutComponent {
 public:
  LayoutGroup() : LayoutComponent(LayoutRole::Controller) {}
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  LayoutKey SettingsKey() const override;

  // Places the children along one axis (0 = x, 1 = y); x goes first.
  virtual void SetLayoutAlong(int axis) = 0;
  // Places the children now, both axes.
  void SetLayout() {
    SetLayoutAlong(0);
    SetLayoutAlong(1);
  }
  // Size that fits every child with padding and spacing.
  virtual Vector2 PreferredSize() const = 0;

  // The children that take part, in sibling order.
  std::vector<RectTransform*> LayoutChildren() const;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  // Set the child's size along that axis (to its preferred size, or to share
  // the free space when the matching force-expand flag is on).
  bool childControlWidth = false;
  bool childControlHeight = false;
  // Spread the free space along the axis across the children.
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  LayoutKey SettingsKey() const override;

 protected:
  void Layout(bool vertical, int axis);
  Vector2 Preferred(bool vertical) const;
};

// A column, top to bottom.
class VerticalLayoutGroup final : public ComponentT<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
 public:
  void SetLayoutAlong(int axis) override { Layout(true, axis); }
  Vector2 PreferredSize() const override { return Preferred(true); }
};

// A row, left to right.
class HorizontalLayoutGroup final : public ComponentT<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
 public:
  void SetLayoutAlong(int axis) override { Layout(false, axis); }
  Vector2 PreferredSize() const override { return Preferred(false); }
};

// Cells of one size, filled row by row from the upper left.
class GridLayoutGroup final : public ComponentT<GridLayoutGroup, LayoutGroup> {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  enum class Axis { Horizontal, Vertical };  // fill rows first / columns first

  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void SetLayoutAlong(int axis) override;
  Vector2 PreferredSize() const override;
  // Columns and rows for n children at the current width/height.
  void GridShape(int n, int& columns, int& rows) const;
  LayoutKey SettingsKey() const override;
};

class ContentSizeFitter final : public ComponentT<ContentSizeFitter, LayoutComponent> {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  ContentSizeFitter() : ComponentT(LayoutRole::Controller) {}
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  // Sizes the object along one axis (0 = x, 1 = y), or both.
  void FitAlong(int axis);
  void Fit() {
    FitAlong(0);
    FitAlong(1);
  }
  LayoutKey SettingsKey() const override;
};

// Preferred size of an object as a layout group sees it.
Vector2 PreferredSizeOf(const RectTransform& rt);

class LayoutRebuilder {
 public:
  // Both layout passes over the subtree at `root`, now, changed or not
  // (a tree outside any scene too). Layouts below it count as done for the
  // next RunLayout.
  static void ForceRebuild(GameObject& root);
};

// Internal: the scene model reports what layouts read (object.cpp calls these).
struct LayoutTracking {
  // Size, anchors, pivot or components of `obj` changed.
  static void Changed(GameObject& obj);
  // An entry of `parent` came, went, moved or was shown or hidden (null: nothing to do).
  static void ChildrenChanged(GameObject* parent);
  // `child` was just put under a parent / is about to leave it.
  static void Linked(GameObject& child);
  static void Unlinking(GameObject& child);
  // A component started or stopped being live (enabled on an active object in a scene).
  static void LiveChanged(Component& c);
  // For the passes: does the subtree hold a live layout; mark an object done.
  static bool Relevant(const GameObject& o);
  static void Visited(GameObject& o);

 private:
  friend class Scene;
  friend class LayoutRebuilder;
  friend Vector2 PreferredSizeOf(const RectTransform& rt);
  static void Queue(GameObject& top);
  static void WatchText(const Text& text);
  static void Rebuild(GameObject& root, bool onlyWhereLayouts, Scene* scene, bool forced = false);
};

}  // namespace engine
