/*
 * Builds scroll lists and a room of placed items in code, and moves a simulated finger over them.
 * A Screen comes first: it installs its scene and camera as the engine's current ones, and the
 * builders hang their objects under its canvas. Both grid builders share the scroll view, cell
 * template and binding step, so what differs is how rows become objects. Item numbers, placement
 * and finger path are fixed, so each run gets the same input.
 */
#include "bench/ui_scenes/ui_scenes.h"

#include <string>

#include "engine/core/frame.h"
#include "engine/core/layout.h"

namespace bench_scenes {

using engine::GameObject;
using engine::Vector2;

Screen::Screen(Vector2 size) : pixels(size) {
  engine::Frame::ResetTiming();
  engine::Scene::SetCurrent(&scene);
  auto* cam = scene.Create("Main Camera")->AddComponent<engine::Camera>();
  cam->screenSize = size;
  engine::Camera::SetMain(cam);
  canvas = scene.Create("CanvasRoot");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>()->Apply(size);
}

// Clears the engine-wide pointers while scene still exists, as members are destroyed after this
// body. The clearing is unconditional, so keep one Screen alive at a time: destroying one would
// also unset another's scene and camera.
Screen::~Screen() {
  engine::Frame::ResetTiming();
  engine::Camera::SetMain(nullptr);
  engine::Scene::SetCurrent(nullptr);
}

namespace {

GameObject* Child(GameObject* parent, const char* name, Vector2 at, Vector2 size) {
  GameObject* o = parent->AddChild(name);
  o->rect().SetAnchoredPosition(at);
  o->rect().SetSizeDelta(size);
  return o;
}

// A scroll view of the dress studio's size with a viewport mask; its content is pinned to the top.
GameObject* MakeScrollView(Screen& screen, engine::ScrollRect*& scroll) {
  GameObject* view = Child(screen.canvas, "Scroll View", {0, -100}, {1000, 1500});
  view->AddComponent<engine::Image>()->color = engine::Color{1, 1, 1, 0.2f};
  scroll = view->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  GameObject* viewport = view->AddChild("Viewport");
  // Opposite corner anchors with a zero size delta make the viewport fill the view.
  viewport->rect().SetAnchorMin({0, 0});
  viewport->rect().SetAnchorMax({1, 1});
  viewport->rect().SetSizeDelta({0, 0});
  viewport->AddComponent<engine::RectMask2D>();
  GameObject* content = viewport->AddChild("Content");
  content->rect().SetAnchorMin({0, 1});
  content->rect().SetAnchorMax({1, 1});
  // With the pivot on the top edge, added height extends downwards and the first line stays in
  // place.
  content->rect().SetPivot({0.5f, 1});
  content->rect().SetSizeDelta({0, 0});
  scroll->content = &content->rect();
  scroll->viewport = &viewport->rect();
  return view;
}

// The child names must match those MakeItemCell creates. Item 10003, for example, gets thumbnail
// 10003 % 4 = 3 ("star") and, being divisible by 7, shows its ad mark.
void BindCell(GameObject& cell, int item) {
  constexpr size_t kCount = sizeof(kThumbnails) / sizeof(kThumbnails[0]);
  cell.FindComponentChecked<engine::Image>("showImage").SetSprite(kBundle, kThumbnails[static_cast<size_t>(item) % kCount]);
  // Set both ways, because a reused cell still carries its previous item's state.
  cell.FindChecked("ads").SetActive(item % 7 == 0);
  cell.FindComponentChecked<engine::Text>("Label").text = std::to_string(item);
}

}  // namespace

std::unique_ptr<GameObject> MakeItemCell(Vector2 size) {
  auto cell = std::make_unique<GameObject>("DressItem");
  cell->rect().SetSizeDelta(size);
  cell->AddComponent<engine::Image>()->SetSprite(kBundle, kCellFrame);
  cell->AddComponent<engine::Button>();
  // The children ignore raycasts so that a touch lands on the cell's own image, next to its
  // Button. A 230 x 230 cell leaves a 190 x 170 thumbnail.
  Child(cell.get(), "showImage", {0, 10}, size - Vector2{40, 60})->AddComponent<engine::Image>()->raycastTarget = false;
  GameObject* ads = Child(cell.get(), "ads", {size.x / 2 - 30, size.y / 2 - 30}, {48, 48});
  auto* mark = ads->AddComponent<engine::Image>();
  mark->SetSprite(kBundle, kAdMark);
  mark->raycastTarget = false;
  auto* label = Child(cell.get(), "Label", {0, -size.y / 2 + 22}, {size.x - 20, 40})->AddComponent<engine::Text>();
  label->fontSize = 28;
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->raycastTarget = false;
  return cell;
}

ItemGrid MakeItemGrid(Screen& screen, int count, int lanes) {
  ItemGrid g;
  g.view = MakeScrollView(screen, g.scroll);
  for (int i = 0; i < count; ++i) g.items.push_back(10001 + i);
  // Both widths fit the 1000-wide view: 4 * 230 + 3 * 10 + 20 of padding = 970, or 960 + 20 = 980
  // for a list.
  g.cellTemplate = MakeItemCell(lanes > 1 ? Vector2{230, 230} : Vector2{960, 180});
  g.list = g.view->AddComponent<engine::RecyclingList>();
  g.list->lanes = lanes;
  g.list->spacing = {10, 10};
  g.list->padding = {10, 10, 10, 10};
  g.list->childAlignment = engine::TextAnchor::UpperCenter;
  // The list gets a plain pointer; the returned ItemGrid keeps ownership of the template.
  g.list->SetCellTemplate(g.cellTemplate.get());
  const std::vector<int>* items = &g.items;
  g.list->SetBinder([items](GameObject& cell, int row) { BindCell(cell, (*items)[static_cast<size_t>(row)]); });
  g.list->SetCount(count);
  return g;
}

ItemGrid MakePlainGrid(Screen& screen, int count) {
  ItemGrid g;
  g.view = MakeScrollView(screen, g.scroll);
  GameObject* content = g.scroll->content->gameObject();
  auto* grid = content->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {230, 230};
  grid->spacing = {10, 10};
  grid->padding = {10, 10, 10, 10};
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 4;
  grid->childAlignment = engine::TextAnchor::UpperCenter;
  // Content starts with zero height, so the fitter supplies it: 278 items make 70 lines, 70 * 230
  // + 69 * 10 + 20 = 16810 units.
  content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  g.cellTemplate = MakeItemCell({230, 230});
  for (int i = 0; i < count; ++i) {
    g.items.push_back(10001 + i);
    GameObject* cell = engine::Instantiate(*g.cellTemplate, content);
    BindCell(*cell, g.items.back());
  }
  return g;
}

std::vector<GameObject*> MakeRoom(Screen& screen, int count) {
  GameObject* room = Child(screen.canvas, "RoomContent", {0, 0}, {1080, 1920});
  std::vector<GameObject*> items;
  // A fixed seed gives the same room on every run.
  uint32_t seed = 77;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
  };
  for (int i = 0; i < count; ++i) {
    // Sides run from 120 up to 320; centres lie within 450 units of the middle across and 850 up
    // or down.
    const Vector2 size{120 + next() * 200, 120 + next() * 200};
    GameObject* item = Child(room, "RoomItem(Clone)", {(next() - 0.5f) * 900, (next() - 0.5f) * 1700}, size);
    item->AddComponent<engine::Image>()->SetSprite(kBundle, kThumbnails[static_cast<size_t>(i) % 4]);
    GameObject* lines = item->AddChild("Line");
    lines->SetActive(false);
    const char* lineNames[] = {"horup", "hordown", "verleft", "verright"};
    for (const char* n : lineNames) Child(lines, n, {0, 0}, {100, 4})->AddComponent<engine::Image>();
    GameObject* buttons = item->AddChild("Btn");
    buttons->SetActive(false);
    const char* buttonNames[] = {"leftup", "rightup", "leftdown", "rightdown"};
    for (const char* n : buttonNames) {
      GameObject* b = Child(buttons, n, {0, 0}, {64, 64});
      b->AddComponent<engine::Image>();
      b->AddComponent<engine::Button>();
    }
    items.push_back(item);
  }
  return items;
}

ScrollDriver::ScrollDriver(Screen& screen, GameObject* view)
    : screen_(screen), centre_(engine::PointerInput::ScreenCenterOf(*view)) {}

// The upward drag presses 400 below the centre, moves 18 * 45 = 810 and lifts 410 above it, inside
// the 1500-high view; the downward one mirrors this.
void ScrollDriver::Frame() {
  // A cycle of 2 s: 0.3 s dragging up, 0.7 s gliding, 0.3 s dragging down, 0.7 s gliding.
  const int t = frame_++ % 120;
  const bool up = t < 60;
  const int phase = t % 60;
  if (phase == 0) {
    y_ = centre_.y + (up ? -400.0f : 400.0f);
    screen_.input.PointerDown({centre_.x, y_});
  } else if (phase <= 18) {
    y_ += up ? 45.0f : -45.0f;
    screen_.input.PointerMove({centre_.x, y_});
    // The lift follows the last move in the same frame; phases 19 to 59 send no input, leaving the
    // list to glide.
    if (phase == 18) screen_.input.PointerUp({centre_.x, y_});
  }
}

}  // namespace bench_scenes
