// Benchmark scenes shaped like the studios' screens, built in code so any
// benchmark can use them (the layout benchmark times their update; a drawing
// benchmark can draw the same scene).
//
//   bench_scenes::Screen screen({1080, 1920});
//   bench_scenes::ItemGrid grid = bench_scenes::MakeItemGrid(screen, 278);
//   bench_scenes::ScrollDriver finger(screen, grid.view);
//   for (...) { finger.Frame(); engine::Frame::Step(&screen.scene, 1.0 / 60); screen.scene.RunLayout(); }
//
// The grid cells are 230 x 230 with four graphics each (frame, thumbnail,
// ad mark, label), four to a line in a 1000 x 1500 view, like the dress
// studio's item lists. The sprites are the "fixture" bundle's
// (tools/bundlepack/fixture_art.h); without a sprite source they stay null.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/components.h"
#include "engine/core/object.h"
#include "engine/core/pointer.h"
#include "engine/core/recycling_list.h"
#include "engine/core/scene.h"

namespace bench_scenes {

// Sprites of the "fixture" bundle the scenes show.
inline constexpr const char* kBundle = "fixture";
inline constexpr const char* kCellFrame = "frame";
inline constexpr const char* kAdMark = "star";
inline constexpr const char* kThumbnails[] = {"disc", "card", "arrow", "star"};

// A scene with a camera and a root canvas; canvas units = pixels at 1080 x 1920.
struct Screen {
  explicit Screen(engine::Vector2 pixels = {1080, 1920});
  ~Screen();
  engine::Scene scene;
  engine::PointerInput input{scene};
  engine::GameObject* canvas = nullptr;
  engine::Vector2 pixels;
};

struct ItemGrid {
  engine::GameObject* view = nullptr;  // the scroll view
  engine::ScrollRect* scroll = nullptr;
  engine::RecyclingList* list = nullptr;  // null for the plain grid
  std::unique_ptr<engine::GameObject> cellTemplate;
  std::vector<int> items;  // the bound data: an item number per row
};

// The template of one item cell.
std::unique_ptr<engine::GameObject> MakeItemCell(engine::Vector2 size);
// A recycling grid of `count` items, `lanes` to a line (1 with a wide cell: a list).
ItemGrid MakeItemGrid(Screen& screen, int count, int lanes = 4);
// The same grid built the plain way: every entry an object under a GridLayoutGroup.
ItemGrid MakePlainGrid(Screen& screen, int count);

// A room of `count` placed items, each with its image, a frame of four
// lines and four corner buttons (hidden until touched, as in the room
// studio), scattered over the screen. Returns the items.
std::vector<engine::GameObject*> MakeRoom(Screen& screen, int count);

// Moves a finger over a scroll view the way a player browses a list: drag
// up, let it glide, drag down, let it glide, again and again.
class ScrollDriver {
 public:
  ScrollDriver(Screen& screen, engine::GameObject* view);
  // Input for the coming frame (call before Frame::Step).
  void Frame();

 private:
  Screen& screen_;
  engine::Vector2 centre_;
  int frame_ = 0;
  float y_ = 0;
};

}  // namespace bench_scenes
