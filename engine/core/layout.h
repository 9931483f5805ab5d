// Automatic layout: groups that place their children in a column, a row or
// a grid, and a fitter that sizes an object to its content, so lists lay
// themselves out as entries are added, hidden or removed.
//
// Layout runs in Scene::RunLayout (once per frame before drawing) or at once
// through LayoutRebuilder::ForceRebuild. Two passes over a tree:
//   1. sizes, innermost first: every ContentSizeFitter sets its object's size
//      to the preferred size of its content;
//   2. positions, outermost first: every layout group places (and, with the
//      childControl flags, sizes) its children.
// Children that are inactive, destroyed or carry a LayoutElement with
// ignoreLayout take no part. A placed child gets its anchors set to the
// parent's upper-left corner (0, 1); its pivot is kept.
//
// Preferred size of a child: a LayoutElement's preferred values when set
// (>= 0), else the preferred size of its own layout group, else a Text's
// preferred size, else its current rectangle size.
#pragma once

#include "engine/core/components.h"
#include "engine/core/object.h"

namespace engine {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const RectOffset&) const = default;
};

// Overrides what a layout group reads for one child.
class LayoutElement final : public ComponentT<LayoutElement> {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;          // < 0: unset
  float preferredWidth = -1, preferredHeight = -1;  // < 0: unset
};

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children now.
  virtual void SetLayout() = 0;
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

 protected:
  void Layout(bool vertical);
  Vector2 Preferred(bool vertical) const;
};

// A column, top to bottom.
class VerticalLayoutGroup final : public ComponentT<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
 public:
  void SetLayout() override { Layout(true); }
  Vector2 PreferredSize() const override { return Preferred(true); }
};

// A row, left to right.
class HorizontalLayoutGroup final : public ComponentT<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
 public:
  void SetLayout() override { Layout(false); }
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

  void SetLayout() override;
  Vector2 PreferredSize() const override;
  // Columns and rows for n children at the current width/height.
  void GridShape(int n, int& columns, int& rows) const;
};

class ContentSizeFitter final : public ComponentT<ContentSizeFitter> {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void Fit();
};

// Preferred size of an object as a layout group sees it.
Vector2 PreferredSizeOf(const RectTransform& rt);

class LayoutRebuilder {
 public:
  // Both layout passes over the subtree at `root`, now.
  static void ForceRebuild(GameObject& root);
};

}  // namespace engine
