// Lists lay themselves out as entries are added, hidden and removed.
#include <gtest/gtest.h>

#include "engine/core/layout.h"
#include "engine/core/scene.h"
#include "helpers.h"

using namespace engine;
using scene_test::ExpectNear;

namespace {

// Top edge of a child below its parent's top edge, and its left edge, in the parent's units.
Vector2 TopLeftOf(const GameObject& child) {
  const RectTransform& rt = child.rect();
  const RectTransform& parent = *rt.parent();
  // All three readings are turned into one frame here: the local position places the child's pivot
  // relative to the parent's pivot, and each rect is measured from its own pivot. Since y grows
  // upwards, the top distance is the parent's upper edge minus the child's. With the parent's top
  // at 0 and the child's top at -5, the result is 5.
  const Vector3 local = rt.localPosition();
  const Rect r = rt.rect();
  const Rect pr = parent.rect();
  return {local.x + r.x - pr.x, pr.yMax() - (local.y + r.yMax())};
}

// A one-column list whose content object resizes itself to its entries. The scene owns the
// objects, so the raw pointers here are valid as long as the scene keeps them.
struct List {
  Scene scene;
  GameObject* content = nullptr;
  VerticalLayoutGroup* group = nullptr;

  List() {
    content = scene.Create("Content");
    // With the pivot on the top edge, a change of height moves the bottom edge and leaves the top
    // where it is.
    content->rect().SetPivot({0.5f, 1});
    content->rect().SetSizeDelta({300, 50});
    group = content->AddComponent<VerticalLayoutGroup>();
    // The expected values below depend on this order: left, right, top, bottom.
    group->padding = {10, 10, 5, 5};
    group->spacing = 10;
    // The fitter replaces the starting height of 50 with the group's preferred height, which is
    // why the tests can read the sum of entries, gaps and padding from the content's size.
    auto* fitter = content->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  }
  GameObject* Add(const std::string& name, float height) {
    GameObject* row = content->AddChild(name);
    row->rect().SetSizeDelta({100, height});
    return row;
  }
  // Reads positions as the last layout pass left them, so RunLayout has to come first. Hidden
  // entries and those waiting for the flush are still in the child list and must be skipped here,
  // or their stale positions would be reported.
  std::vector<float> Tops() const {
    std::vector<float> out;
    for (const auto& c : content->children())
      if (c->activeSelf() && !c->IsDestroyed()) out.push_back(TopLeftOf(*c).y);
    return out;
  }
};

}  // namespace

TEST(VerticalLayout, AddHideRemoveEntries) {
  List list;
  GameObject* a = list.Add("A", 100);
  GameObject* b = list.Add("B", 50);
  GameObject* c = list.Add("C", 100);
  list.scene.RunLayout();
  // Each top is the previous top plus the previous height plus the spacing: 5, then 5 + 100 + 10 =
  // 115, then 115 + 50 + 10 = 175.
  EXPECT_EQ(list.Tops(), (std::vector<float>{5, 115, 175}));
  EXPECT_FLOAT_EQ(list.content->rect().size().y, 5 + 100 + 10 + 50 + 10 + 100 + 5);
  EXPECT_FLOAT_EQ(TopLeftOf(*a).x, 10);  // upper-left alignment: padding.left

  // Hiding B closes the gap and shrinks the content.
  b->SetActive(false);
  list.scene.RunLayout();
  EXPECT_FLOAT_EQ(TopLeftOf(*c).y, 115);
  EXPECT_FLOAT_EQ(list.content->rect().size().y, 5 + 100 + 10 + 100 + 5);

  // Showing it again restores the order.
  b->SetActive(true);
  list.scene.RunLayout();
  EXPECT_EQ(list.Tops(), (std::vector<float>{5, 115, 175}));

  // A removed entry leaves the layout at once, before it is freed.
  Destroy(a);
  list.scene.RunLayout();
  EXPECT_FLOAT_EQ(TopLeftOf(*b).y, 5);
  // B now starts at the top padding, so C follows at 5 + 50 + 10 = 65.
  EXPECT_FLOAT_EQ(TopLeftOf(*c).y, 65);
  Scene::FlushDestroyed();

  // A new entry lands at the end; one moved first goes to the top.
  GameObject* d = list.Add("D", 20);
  // The move has to precede the layout pass, which places entries in sibling order. D, B, C then
  // start at 5, 5 + 20 + 10 = 35 and 35 + 50 + 10 = 95.
  d->SetAsFirstSibling();
  list.scene.RunLayout();
  EXPECT_FLOAT_EQ(TopLeftOf(*d).y, 5);
  EXPECT_FLOAT_EQ(TopLeftOf(*b).y, 35);
  EXPECT_FLOAT_EQ(TopLeftOf(*c).y, 95);

  // Ignored entries are left where they are.
  auto* le = c->AddComponent<LayoutElement>();
  le->ignoreLayout = true;
  // A position the layout would not pick, so the check below would notice if the pass had moved C.
  // The content height also loses C's 100 and its gap.
  c->rect().SetAnchoredPosition({1, 2});
  list.scene.RunLayout();
  EXPECT_EQ(c->rect().anchoredPosition(), (Vector2{1, 2}));
  EXPECT_FLOAT_EQ(list.content->rect().size().y, 5 + 20 + 10 + 50 + 5);
}

TEST(VerticalLayout, AlignmentControlAndExpand) {
  Scene scene;
  GameObject* box = scene.Create("Box");
  box->rect().SetSizeDelta({200, 300});
  auto* g = box->AddComponent<VerticalLayoutGroup>();
  GameObject* a = box->AddChild("A");
  a->rect().SetSizeDelta({50, 40});
  GameObject* b = box->AddChild("B");
  b->rect().SetSizeDelta({80, 60});

  // Corners are measured from the box's top-left corner, as TopLeftOf returns them.
  struct Case {
    TextAnchor align;
    bool controlW, expandW, controlH, expandH;
    Vector2 aTopLeft, aSize, bTopLeft, bSize;
  };
  // The entries need 40 + 60 = 100 of the 300 height, which leaves 200 free. MiddleCenter puts
  // half of that above A, so A starts at 100 and B at 140, with x = (200 - 50) / 2 = 75 and (200 -
  // 80) / 2 = 60. In the last row the slots are 140 and 160 high: A sits at (140 - 40) / 2 = 50
  // and B at 140 + (160 - 60) / 2 = 190.
  const Case cases[] = {
      {TextAnchor::UpperLeft, false, false, false, false, {0, 0}, {50, 40}, {0, 40}, {80, 60}},
      {TextAnchor::MiddleCenter, false, false, false, false, {75, 100}, {50, 40}, {60, 140}, {80, 60}},
      {TextAnchor::LowerRight, false, false, false, false, {150, 200}, {50, 40}, {120, 240}, {80, 60}},
      // width controlled and expanded: full width
      {TextAnchor::UpperLeft, true, true, false, false, {0, 0}, {200, 40}, {0, 40}, {200, 60}},
      // height controlled and expanded: the free 200 is shared
      {TextAnchor::UpperLeft, false, false, true, true, {0, 0}, {50, 140}, {0, 140}, {80, 160}},
      // expanded without control: slots grow, entries keep their size, centred in their slot
      {TextAnchor::MiddleLeft, false, false, false, true, {0, 50}, {50, 40}, {0, 190}, {80, 60}},
  };
  for (const Case& c : cases) {
    // Cases that control a dimension overwrite the entries' sizes, so the originals are put back
    // first. Otherwise the width of 200 from the fourth case would leak into the fifth.
    a->rect().SetSizeDelta({50, 40});
    b->rect().SetSizeDelta({80, 60});
    g->childAlignment = c.align;
    g->childControlWidth = c.controlW;
    g->childForceExpandWidth = c.expandW;
    g->childControlHeight = c.controlH;
    g->childForceExpandHeight = c.expandH;
    LayoutRebuilder::ForceRebuild(*box);
    ExpectNear(TopLeftOf(*a), c.aTopLeft);
    ExpectNear(a->rect().size(), c.aSize);
    ExpectNear(TopLeftOf(*b), c.bTopLeft);
    ExpectNear(b->rect().size(), c.bSize);
  }
}

TEST(HorizontalLayout, TextEntriesSizeToTheirText) {
  Scene scene;
  GameObject* row = scene.Create("Row");
  row->rect().SetSizeDelta({500, 40});
  auto* g = row->AddComponent<HorizontalLayoutGroup>();
  g->spacing = 4;
  // Lets the group set the widths from the texts' preferred sizes; the entries are given no size
  // of their own here.
  g->childControlWidth = true;
  for (const char* s : {"ab", "abcd", "x"}) {
    auto* t = row->AddChild(s)->AddComponent<Text>();
    t->text = s;
    t->fontSize = 20;  // 10 units per Latin character in the headless measurer
  }
  LayoutRebuilder::ForceRebuild(*row);
  EXPECT_EQ(TopLeftOf(*row->GetChild(0)).x, 0);
  // The texts are 20, 40 and 10 wide, so the second starts at 20 + 4 = 24 and the third at 24 + 40
  // + 4 = 68. The spare width of the row is not handed out.
  EXPECT_EQ(TopLeftOf(*row->GetChild(1)).x, 24);
  EXPECT_EQ(TopLeftOf(*row->GetChild(2)).x, 68);
  EXPECT_FLOAT_EQ(row->GetChild(1)->rect().size().x, 40);
  EXPECT_FLOAT_EQ(g->PreferredSize().x, 20 + 4 + 40 + 4 + 10);
}

TEST(GridLayout, CellsFillRowsAndSkipHiddenOnes) {
  Scene scene;
  GameObject* grid = scene.Create("Grid");
  grid->rect().SetSizeDelta({250, 400});
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 80};
  g->spacing = {10, 20};
  g->padding = {5, 5, 5, 5};
  // The tiny size shows that the grid imposes its cell size instead of keeping the entry's own.
  for (int i = 0; i < 5; ++i) grid->AddChild("Cell" + std::to_string(i))->rect().SetSizeDelta({1, 1});

  LayoutRebuilder::ForceRebuild(*grid);
  // 250 wide: (240 + 10) / 110 = 2 columns.
  const Vector2 expect[] = {{5, 5}, {115, 5}, {5, 105}, {115, 105}, {5, 205}};
  for (int i = 0; i < 5; ++i) {
    ExpectNear(TopLeftOf(*grid->GetChild(i)), expect[i]);
    ExpectNear(grid->GetChild(i)->rect().size(), {100, 80});
  }
  // Two columns take 100 + 10 + 100 = 210 and three rows take 3 * 80 + 2 * 20 = 280, each plus the
  // padding on both sides.
  ExpectNear(g->PreferredSize(), {5 + 210 + 5, 5 + 280 + 5});

  // Four cells stay visible, so cell 2 moves up into the second slot and cell 4 into the fourth.
  grid->GetChild(1)->SetActive(false);
  LayoutRebuilder::ForceRebuild(*grid);
  ExpectNear(TopLeftOf(*grid->GetChild(2)), {115, 5});
  ExpectNear(TopLeftOf(*grid->GetChild(4)), {115, 105});

  // Fixed column count, centred block.
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 1;
  g->childAlignment = TextAnchor::UpperCenter;
  LayoutRebuilder::ForceRebuild(*grid);
  // The column is centred in the 240 inside the padding: 5 + (240 - 100) / 2 = 75. Cell 1 is still
  // hidden, so cell 4 is the fourth in the column and starts at 5 + 3 * 100 = 305.
  ExpectNear(TopLeftOf(*grid->GetChild(0)), {75, 5});
  ExpectNear(TopLeftOf(*grid->GetChild(4)), {75, 305});
}
