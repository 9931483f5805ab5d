// The recycling list builds the rows in view, rebinds them as the list
// scrolls, follows count changes and reports clicks with the right row.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/components.h"
#include "engine/core/frame.h"
#include "engine/core/pointer.h"
#include "engine/core/recycling_list.h"
#include "engine/core/scene.h"
#include "helpers.h"

using namespace engine;

namespace {

// A 1080x1920 screen (canvas units = pixels) with a 400 x 600 scroll view at
// its centre and a cell template of 100 x 100: an image, a button and a label.
struct ListScreen {
  Scene scene;
  PointerInput input{scene};
  GameObject* canvas = nullptr;
  GameObject* view = nullptr;
  GameObject* content = nullptr;
  ScrollRect* scroll = nullptr;
  RecyclingList* list = nullptr;
  std::unique_ptr<GameObject> cellTemplate;
  int binds = 0;

  explicit ListScreen(RecyclingList::Axis axis = RecyclingList::Axis::Vertical, int lanes = 4) {
    Frame::ResetTiming();
    scene.Create("Main Camera")->AddComponent<Camera>()->screenSize = {1080, 1920};
    canvas = scene.Create("CanvasRoot");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    view = canvas->AddChild("Scroll View");
    view->rect().SetSizeDelta({400, 600});
    scroll = view->AddComponent<ScrollRect>();
    const bool vertical = axis == RecyclingList::Axis::Vertical;
    scroll->horizontal = !vertical;
    scroll->vertical = vertical;
    GameObject* viewport = view->AddChild("Viewport");
    viewport->rect().SetAnchorMin({0, 0});
    viewport->rect().SetAnchorMax({1, 1});
    viewport->rect().SetSizeDelta({0, 0});
    viewport->AddComponent<Image>()->color = Color{0, 0, 0, 0};
    viewport->AddComponent<RectMask2D>();
    content = viewport->AddChild("Content");
    if (vertical) {  // pinned to the top, as wide as the view
      content->rect().SetAnchorMin({0, 1});
      content->rect().SetAnchorMax({1, 1});
      content->rect().SetPivot({0.5f, 1});
    } else {  // pinned to the left, as high as the view
      content->rect().SetAnchorMin({0, 0});
      content->rect().SetAnchorMax({0, 1});
      content->rect().SetPivot({0, 0.5f});
    }
    content->rect().SetSizeDelta({0, 0});
    scroll->content = &content->rect();
    scroll->viewport = &viewport->rect();

    cellTemplate = std::make_unique<GameObject>("Item");
    cellTemplate->rect().SetSizeDelta({100, 100});
    cellTemplate->AddComponent<Image>();
    cellTemplate->AddComponent<Button>();
    GameObject* label = cellTemplate->AddChild("Label");
    label->AddComponent<Text>()->raycastTarget = false;

    list = view->AddComponent<RecyclingList>();
    list->axis = axis;
    list->lanes = lanes;
    list->SetCellTemplate(cellTemplate.get());
    list->SetBinder([this](GameObject& cell, int row) {
      ++binds;
      cell.FindComponentChecked<Text>("Label").text = std::to_string(row);
    });
  }
  ~ListScreen() { Frame::ResetTiming(); }

  static std::string Label(const GameObject& cell) { return cell.FindComponentChecked<Text>("Label").text; }

  // The view's rectangle in the content's space.
  Rect ViewInContent() const {
    Vector3 corners[4];
    view->FindChecked("Viewport").rect().GetWorldCorners(corners);
    const Vector3 a = content->rect().InverseTransformPoint(corners[0]);
    const Vector3 b = content->rect().InverseTransformPoint(corners[2]);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }

  // Checks, from the geometry alone, that every row whose cell overlaps the
  // view is built, shows that row and sits where its row belongs, and that no
  // other active cell is left under the content.
  void ExpectWindowCorrect(const std::string& when) const {
    SCOPED_TRACE(when);
    const Rect v = ViewInContent();
    for (int row = 0; row < list->count(); ++row) {
      const Rect r = list->CellRect(row);
      const bool overlaps = r.x < v.xMax() && r.xMax() > v.x && r.y < v.yMax() && r.yMax() > v.y;
      if (overlaps) {
        EXPECT_NE(list->CellAt(row), nullptr) << "row " << row << " is in view but not built";
      }
    }
    int active = 0;
    for (const auto& child : content->children())
      if (child->activeSelf() && !child->IsDestroyed()) ++active;
    EXPECT_EQ(active, list->builtCount()) << "stray cells";
    list->ForEachCell([&](GameObject& cell, int row) {
      EXPECT_LT(row, list->count());
      EXPECT_EQ(Label(cell), std::to_string(row));
      EXPECT_EQ(cell.name(), "Item[" + std::to_string(row) + "]");
      EXPECT_EQ(list->RowOf(cell), row);
      const Vector3 p = cell.rect().localPosition();
      const Rect own = cell.rect().rect();
      const Rect expect = list->CellRect(row);
      EXPECT_NEAR(p.x + own.x, expect.x, 1e-2f) << "row " << row;
      EXPECT_NEAR(p.y + own.y, expect.y, 1e-2f) << "row " << row;
      EXPECT_NEAR(own.width, expect.width, 1e-3f);
    });
  }
};

}  // namespace

TEST(RecyclingList, BuildsOnlyTheRowsInViewPlusAMargin) {
  struct Case {
    const char* what;
    RecyclingList::Axis axis;
    int lanes;
    int expectLanes;
    int expectBuilt;  // rows built at the start
  };
  const Case cases[] = {
      // 600 high: lines 0..5 in view, one more below as the margin: 7 lines of 4.
      {"grid of 4", RecyclingList::Axis::Vertical, 4, 4, 28},
      {"single column", RecyclingList::Axis::Vertical, 1, 1, 7},
      // lanes 0 with 20 spacing across: (400 + 20) / 120 = 3 fit.
      {"as many as fit", RecyclingList::Axis::Vertical, 0, 3, 21},
      // 400 wide: columns 0..3 in view plus one: 5 lines of 6 cells.
      {"horizontal, 6 high", RecyclingList::Axis::Horizontal, 6, 6, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListScreen s(c.axis, c.lanes);
    if (c.lanes == 0) s.list->spacing = {20, 0};
    s.list->SetCount(1000);
    EXPECT_EQ(s.list->LaneCount(), c.expectLanes);
    EXPECT_EQ(s.list->builtCount(), c.expectBuilt);
    EXPECT_EQ(s.binds, c.expectBuilt);
    const int lines = (1000 + c.expectLanes - 1) / c.expectLanes;
    const Vector2 size = s.content->rect().size();
    EXPECT_FLOAT_EQ(c.axis == RecyclingList::Axis::Vertical ? size.y : size.x, 100.0f * static_cast<float>(lines));
    s.ExpectWindowCorrect("at the start");

    // Scrolling along reuses the same cells for the rows that enter: at most
    // the lines in view, one cut at each edge and the margin lines exist.
    const int viewLines = c.axis == RecyclingList::Axis::Vertical ? 6 : 4;
    const int mostCells = (viewLines + 1 + 2 * s.list->margin) * c.expectLanes;
    for (int step = 0; step < 40; ++step) {
      s.scroll->ScrollBy(c.axis == RecyclingList::Axis::Vertical ? Vector2{0, 137} : Vector2{-137, 0});
      s.ExpectWindowCorrect("scrolled " + std::to_string(step + 1) + " steps");
    }
    EXPECT_LE(s.content->childCount(), mostCells) << "cells are reused, not made anew";
  }
}

TEST(RecyclingList, BindsTheRightRowsThroughAFling) {
  ListScreen s;
  s.list->SetCount(1000);
  auto step = [&] { Frame::Step(&s.scene, 1.0 / 60); };
  // A quick swipe up the middle of the list: 40 px a frame, released moving.
  Vector2 at{540, 900};
  s.input.PointerDown(at);
  step();
  for (int i = 0; i < 6; ++i) {
    at.y += 40;
    s.input.PointerMove(at);
    if (i < 5) step();
  }
  s.input.PointerUp(at);
  ASSERT_GT(s.scroll->velocity().y, 2000);
  int frames = 0;
  for (; frames < 900 && s.scroll->isMoving(); ++frames) {
    step();
    if (frames % 4 == 0) s.ExpectWindowCorrect("gliding, frame " + std::to_string(frames));
  }
  EXPECT_FALSE(s.scroll->isMoving());
  EXPECT_GT(s.content->rect().anchoredPosition().y, 1000) << "the glide carried it far";
  s.ExpectWindowCorrect("at rest after the fling");
  // A fling back past the top springs back to it; row 0 shows again.
  s.list->ScrollToRow(8);
  at = {540, 900};
  s.input.PointerDown(at);
  step();
  for (int i = 0; i < 6; ++i) {
    at.y -= 60;
    s.input.PointerMove(at);
    if (i < 5) step();
  }
  s.input.PointerUp(at);
  for (frames = 0; frames < 900 && s.scroll->isMoving(); ++frames) step();
  EXPECT_FLOAT_EQ(s.content->rect().anchoredPosition().y, 0);
  s.ExpectWindowCorrect("back at the top");
  EXPECT_NE(s.list->CellAt(0), nullptr);
}

TEST(RecyclingList, PaddingSpacingAndAlignmentPlaceTheCells) {
  ListScreen s(RecyclingList::Axis::Vertical, 3);
  s.list->padding = {10, 10, 20, 30};
  s.list->spacing = {5, 8};
  s.list->childAlignment = TextAnchor::UpperCenter;
  s.list->SetCount(10);
  // 3 x 100 + 2 x 5 = 310 of 380 free across: 35 on each side after the left padding of 10.
  // Content space: x from -200 (left edge), y from 0 (top edge, pivot at the top).
  const Rect first = s.list->CellRect(0);
  EXPECT_FLOAT_EQ(first.x, -200 + 10 + 35);
  EXPECT_FLOAT_EQ(first.yMax(), -20);
  const Rect fifth = s.list->CellRect(4);  // line 1, lane 1
  EXPECT_FLOAT_EQ(fifth.x, -200 + 10 + 35 + 105);
  EXPECT_FLOAT_EQ(fifth.yMax(), -20 - 108);
  // 4 lines: 20 + 4 x 100 + 3 x 8 + 30.
  EXPECT_FLOAT_EQ(s.content->rect().size().y, 20 + 400 + 24 + 30);
  s.ExpectWindowCorrect("padded");
}

TEST(RecyclingList, CountChangesKeepThePlaceOrGoBackToTheEnd) {
  ListScreen s;
  s.list->SetCount(1000);
  s.scroll->SetVerticalNormalizedPosition(0.5f);
  const float middle = s.content->rect().anchoredPosition().y;
  s.ExpectWindowCorrect("in the middle");

  // Growing keeps the rows in view where they are, and binds every built cell again.
  s.binds = 0;
  s.list->SetCount(2000);
  EXPECT_FLOAT_EQ(s.content->rect().anchoredPosition().y, middle);
  EXPECT_EQ(s.binds, s.list->builtCount());
  s.ExpectWindowCorrect("grown");

  // Shrinking below the part scrolled past goes back to the new end at once.
  s.list->SetCount(30);  // 8 lines: 800 high, 200 hidden
  EXPECT_NEAR(s.content->rect().anchoredPosition().y, 200, 1e-2f);
  EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 0, 1e-4f);
  s.ExpectWindowCorrect("shrunk past the end");
  EXPECT_EQ(s.list->CellAt(29)->name(), "Item[29]");

  // Shorter than the view: back to the top; no rows: nothing shows.
  s.list->SetCount(5);
  EXPECT_NEAR(s.content->rect().anchoredPosition().y, 0, 1e-2f);
  s.ExpectWindowCorrect("shorter than the view");
  s.list->SetCount(0);
  EXPECT_EQ(s.list->builtCount(), 0);
  s.ExpectWindowCorrect("empty");
  s.list->SetCount(-3);
  EXPECT_EQ(s.list->count(), 0);
  s.list->SetCount(12);
  s.ExpectWindowCorrect("filled again from the pool");
}

TEST(RecyclingList, ClicksReportTheRowTheCellShowsNow) {
  ListScreen s;
  std::vector<int> clicked;
  s.list->onCellClicked.AddListener([&](int row) { clicked.push_back(row); });
  int created = 0;
  s.list->SetCellCreated([&](GameObject&) { ++created; });
  s.list->SetCount(400);
  const int firstBuilt = created;

  GameObject* cell = s.list->CellAt(5);
  ASSERT_NE(cell, nullptr);
  s.input.ClickObject(*cell);
  EXPECT_EQ(clicked, (std::vector<int>{5}));

  // After a scroll the same object shows another row; a click reports that row, once.
  s.scroll->ScrollBy({0, 1000});
  s.ExpectWindowCorrect("scrolled");
  ASSERT_NE(s.list->CellAt(45), nullptr);
  clicked.clear();
  s.input.ClickObject(*s.list->CellAt(45));
  EXPECT_EQ(clicked, (std::vector<int>{45}));
  EXPECT_EQ(s.list->CellAt(5), nullptr) << "row 5 is far out of view";
  // Mid-way the window holds a cut line and a margin line above: two lines more.
  EXPECT_LE(created - firstBuilt, 8) << "scrolling reuses cells";

  // A row's cell can be rebound alone.
  s.list->CellAt(45)->FindComponentChecked<Text>("Label").text = "stale";
  s.binds = 0;
  s.list->RefreshCell(45);
  EXPECT_EQ(s.binds, 1);
  EXPECT_EQ(ListScreen::Label(*s.list->CellAt(45)), "45");
  s.list->RefreshCell(5);  // not built: nothing to do
  EXPECT_EQ(s.binds, 1);
}

TEST(RecyclingList, ScrollToRowShowsIt) {
  struct Case {
    int row;
    float fraction;
    float expectTopOfView;  // distance of the view's top edge below the content's top
  };
  // 1000 rows in 250 lines of 100: 25000 high, 24400 hidden.
  const Case cases[] = {
      {500, 0, 12500},       // line 125 at the top
      {500, 0.5f, 12250},    // centred: 250 above it
      {500, 1, 12000},       // at the bottom edge
      {0, 0.5f, 0},          // cannot scroll above the start
      {999, 0, 24400},       // nor past the end
      {5000, 0, 24400},      // rows past the end count as the last
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    ListScreen s;
    s.list->SetCount(1000);
    s.list->ScrollToRow(c.row, c.fraction);
    EXPECT_NEAR(s.content->rect().anchoredPosition().y, c.expectTopOfView, 1e-2f);
    EXPECT_NE(s.list->CellAt(std::min(c.row, 999)), nullptr);
    s.ExpectWindowCorrect("after the jump");
  }
}

TEST(RecyclingList, BinderThatChangesTheListDoesNotLoseRows) {
  ListScreen s;
  // A binder that shrinks the data when it meets row 8 (as a panel might when a row turns out invalid).
  s.list->SetBinder([&](GameObject& cell, int row) {
    cell.FindComponentChecked<Text>("Label").text = std::to_string(row);
    if (row == 8 && s.list->count() > 8) s.list->SetCount(8);
  });
  s.list->SetCount(100);
  EXPECT_EQ(s.list->count(), 8);
  s.ExpectWindowCorrect("after the binder shrank the list");
}

TEST(RecyclingList, FollowsTheContentEveryFrame) {
  ListScreen s;
  s.list->SetCount(1000);
  // Moved by code, not through the scroll rect: the next frame brings the cells along.
  s.content->rect().SetAnchoredPosition({0, 9000});
  Frame::Step(&s.scene, 1.0 / 60);
  s.ExpectWindowCorrect("moved by code");
  // A template dropped from the cache makes no new cells, but the built ones go on serving.
  s.cellTemplate.reset();
  s.content->rect().SetAnchoredPosition({0, 18000});
  Frame::Step(&s.scene, 1.0 / 60);
  s.ExpectWindowCorrect("template gone");
}

TEST(RecyclingList, ShrinkingUnderAFingerSpringsBackOnRelease) {
  ListScreen s;
  s.list->SetCount(1000);
  auto step = [&] { Frame::Step(&s.scene, 1.0 / 60); };
  Vector2 at{540, 900};
  s.input.PointerDown(at);
  step();
  for (int i = 0; i < 10; ++i) {
    at.y += 60;
    s.input.PointerMove(at);
    step();
  }
  const float held = s.content->rect().anchoredPosition().y;
  ASSERT_NEAR(held, 600, 1e-2f);
  // The data shrinks to two lines while the finger is down: no jump under it.
  s.list->SetCount(8);
  EXPECT_FLOAT_EQ(s.content->rect().anchoredPosition().y, held);
  s.ExpectWindowCorrect("shrunk under the finger");
  // Let go holding still: back to the top (the list is shorter than the view).
  for (int i = 0; i < 8; ++i) step();
  s.input.PointerUp(at);
  for (int i = 0; i < 120 && s.scroll->isMoving(); ++i) step();
  EXPECT_FLOAT_EQ(s.content->rect().anchoredPosition().y, 0);
  s.ExpectWindowCorrect("sprung back");
  EXPECT_EQ(s.list->builtCount(), 8);
}

// Whatever a player and a panel do to a list in whatever order (count
// changes, flings, the wheel, jumps, the view resized, the geometry changed,
// the content moved by code, the list switched off and on), every row in
// view shows, bound to its own cell and in its place, and no cell is left
// over. Seeded, so a failure repeats; the last operations are printed.
TEST(RecyclingList, AnyOrderOfChangesKeepsTheWindowRight) {
  for (RecyclingList::Axis axis : {RecyclingList::Axis::Vertical, RecyclingList::Axis::Horizontal}) {
    const bool vertical = axis == RecyclingList::Axis::Vertical;
    SCOPED_TRACE(vertical ? "vertical" : "horizontal");
    ListScreen s(axis, 3);
    std::mt19937 rng(vertical ? 12 : 34);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto pickf = [&](int lo, int hi) { return static_cast<float>(pick(lo, hi)); };
    auto step = [&] { Frame::Step(&s.scene, 1.0 / 60); };
    Vector2 finger{540, 960};
    bool down = false;
    std::vector<std::string> log;
    s.list->SetCount(200);
    for (int op = 0; op < 400; ++op) {
      std::string what;
      switch (pick(0, 11)) {
        case 0:
          s.list->SetCount(pick(0, 3) == 0 ? pick(0, 12) : pick(0, 600));
          what = "count " + std::to_string(s.list->count());
          break;
        case 1:
        case 2: {  // a finger: press, or a few moves, or a release (flings when it was moving)
          if (!down) {
            finger = {540 + pickf(-150, 150), 960 + pickf(-250, 250)};
            s.input.PointerDown(finger);
            down = true;
            what = "press";
          } else if (pick(0, 2) == 0) {
            s.input.PointerUp(finger);
            down = false;
            what = "release";
          } else {
            const float d = pickf(-90, 90);
            for (int i = 0; i < 3; ++i) {
              finger += vertical ? Vector2{0, d} : Vector2{d, 0};
              s.input.PointerMove(finger);
              step();
            }
            what = "move by " + std::to_string(d);
          }
          break;
        }
        case 3:
          s.input.Scroll({540, 960}, {0, pickf(-3, 3)});
          what = "wheel";
          break;
        case 4: {
          const int row = pick(-5, s.list->count() + 5);
          s.list->ScrollToRow(row, static_cast<float>(pick(0, 2)) / 2);
          what = "jump to " + std::to_string(row);
          break;
        }
        case 5:
          s.view->rect().SetSizeDelta({pickf(150, 700), pickf(150, 900)});
          what = "view resized";
          break;
        case 6:
          s.list->lanes = pick(0, 5);
          what = "lanes " + std::to_string(s.list->lanes);
          break;
        case 7:
          s.list->cellSize = pick(0, 2) == 0 ? Vector2{} : Vector2{pickf(40, 160), pickf(40, 160)};
          s.list->spacing = {pickf(0, 12), pickf(0, 12)};
          s.list->padding = {pickf(0, 20), pickf(0, 20), pickf(0, 20), pickf(0, 20)};
          what = "geometry";
          break;
        case 8: {
          Vector2 p = s.content->rect().anchoredPosition();
          (vertical ? p.y : p.x) += pickf(-3000, 3000);
          s.content->rect().SetAnchoredPosition(p);
          what = "content moved by code";
          break;
        }
        case 9:
          s.view->SetActive(false);
          if (pick(0, 1)) s.list->SetCount(pick(0, 400));
          step();
          s.view->SetActive(true);
          down = false;  // a list switched off forgets the finger; lift it
          s.input.PointerUp(finger);
          what = "switched off and on";
          break;
        case 10:
          s.list->RefreshCells();
          what = "refresh";
          break;
        default:
          for (int i = pick(1, 40); i > 0; --i) step();
          what = "frames";
          break;
      }
      log.push_back(what);
      step();
      std::string recent;
      for (size_t i = log.size() > 6 ? log.size() - 6 : 0; i < log.size(); ++i) recent += log[i] + "; ";
      s.ExpectWindowCorrect("op " + std::to_string(op) + " after: " + recent);
      if (HasFailure()) return;
    }
  }
}
