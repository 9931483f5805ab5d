// Timed run: what one frame costs before drawing (input, the engine's frame
// with its updates, layout) on the studios' busiest screens.
//
//   build-rel/bench/engine_layout/bench_layout [frames]
//
//   grid278     the dress studio's item grid: 278 items, 4 to a line, in a
//               recycling list, scrolled by a finger (drag, glide, back)
//   list1000    a 1,000-row recycling list scrolled the same way
//   plain300    300 items as plain objects under a GridLayoutGroup in a
//               scroll view (what a list without recycling costs)
//   plain1000   the same with 1,000 items
//   room50      50 placed room items, one of them dragged round in circles
// For each: median, 95th percentile and worst milliseconds per frame of
// wall time and of the thread's CPU time (on a shared, loaded machine the
// wall time's worst frames are mostly other processes' turns; the targets
// are checked on the CPU time), and the objects in the scene. A relayout row
// times one forced layout of the plain grids (what every frame cost before
// layouts were only redone when something changed). Exit code 3 when a
// target is missed.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/timing.h"
#include "bench/ui_scenes/ui_scenes.h"
#include "engine/base/log.h"
#include "engine/core/frame.h"
#include "engine/core/layout.h"
#include "engine/core/time.h"

namespace {

using bench_support::Clock;
using bench_support::ThreadCpuMs;
using engine::GameObject;

struct Spread {
  double median = 0, p95 = 0, worst = 0;
};

struct Figures {
  Spread wall, cpu;
  int objects = 0;
};

// One frame's cost, both ways.
struct Sample {
  double wall, cpu;
};

int CountObjects(const GameObject& o) {
  int n = 1;
  for (const auto& c : o.children()) n += CountObjects(*c);
  return n;
}

int CountScene(const engine::Scene& s) {
  int n = 0;
  for (const auto& r : s.roots()) n += CountObjects(*r);
  return n;
}

Spread SpreadOf(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 95 / 100)], ms.back()};
}

Figures Summarise(const std::vector<Sample>& samples, const engine::Scene& scene) {
  std::vector<double> wall, cpu;
  for (const Sample& s : samples) {
    wall.push_back(s.wall);
    cpu.push_back(s.cpu);
  }
  return {SpreadOf(wall), SpreadOf(cpu), CountScene(scene)};
}

// One frame as the front end runs it before drawing: input, Frame::Step, layout.
template <class Input>
Sample TimedFrame(bench_scenes::Screen& screen, Input&& input) {
  const auto t0 = Clock::now();
  const double c0 = ThreadCpuMs();
  input();
  engine::Frame::Step(&screen.scene, 1.0 / 60);
  screen.scene.RunLayout();
  return {std::chrono::duration<double, std::milli>(Clock::now() - t0).count(), ThreadCpuMs() - c0};
}

Figures ScrollList(int count, int lanes, int frames) {
  bench_scenes::Screen screen;
  bench_scenes::ItemGrid grid = bench_scenes::MakeItemGrid(screen, count, lanes);
  bench_scenes::ScrollDriver finger(screen, grid.view);
  std::vector<Sample> ms;
  for (int i = 0; i < frames + 30; ++i) {
    const Sample t = TimedFrame(screen, [&] { finger.Frame(); });
    if (i >= 30) ms.push_back(t);
  }
  return Summarise(ms, screen.scene);
}

Figures ScrollPlain(int count, int frames, double* relayoutMs) {
  bench_scenes::Screen screen;
  bench_scenes::ItemGrid grid = bench_scenes::MakePlainGrid(screen, count);
  bench_scenes::ScrollDriver finger(screen, grid.view);
  std::vector<Sample> ms;
  for (int i = 0; i < frames + 30; ++i) {
    const Sample t = TimedFrame(screen, [&] { finger.Frame(); });
    if (i >= 30) ms.push_back(t);
  }
  std::vector<double> relayout;
  for (int i = 0; i < 50; ++i) {
    const auto t0 = Clock::now();
    engine::LayoutRebuilder::ForceRebuild(*screen.canvas);
    relayout.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  std::sort(relayout.begin(), relayout.end());
  *relayoutMs = relayout[relayout.size() / 2];
  return Summarise(ms, screen.scene);
}

// Follows the finger, keeping where it was grabbed (the room items' drag).
class Dragged final : public engine::ComponentT<Dragged>, public engine::IBeginDragHandler, public engine::IDragHandler {
 public:
  void OnBeginDrag(engine::PointerEventData& e) override { grab_ = transform().position() - e.worldPosition(); }
  void OnDrag(engine::PointerEventData& e) override { transform().SetPosition(e.worldPosition() + grab_); }

 private:
  engine::Vector3 grab_;
};

Figures DragInRoom(int count, int frames) {
  bench_scenes::Screen screen;
  std::vector<GameObject*> items = bench_scenes::MakeRoom(screen, count);
  for (GameObject* item : items) item->AddComponent<Dragged>();
  GameObject* held = items.back();  // on top
  held->FindChecked("Line").SetActive(true);
  held->FindChecked("Btn").SetActive(true);
  const engine::Vector2 centre = engine::PointerInput::ScreenCenterOf(*held);
  screen.input.PointerDown(centre);
  std::vector<Sample> ms;
  for (int i = 0; i < frames + 30; ++i) {
    const float a = static_cast<float>(i) * 0.1f;
    const engine::Vector2 at{centre.x + 150 * std::cos(a) - 150, centre.y + 150 * std::sin(a)};
    const Sample t = TimedFrame(screen, [&] { screen.input.PointerMove(at); });
    if (i >= 30) ms.push_back(t);
  }
  screen.input.PointerUp(centre);
  return Summarise(ms, screen.scene);
}

void Print(const char* name, const Figures& f) {
  std::printf("%-12s %8.3f %8.3f %8.3f   %8.3f %8.3f %8.3f %9d\n", name, f.wall.median, f.wall.p95, f.wall.worst,
              f.cpu.median, f.cpu.p95, f.cpu.worst, f.objects);
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(60, std::atoi(argv[1])) : 1200;
  engine::Log::SetMinLevel(engine::LogLevel::Warn);
  std::printf("input + update + layout per frame (ms), %d frames each, %u hardware threads\n", frames,
              std::thread::hardware_concurrency());
  std::printf("%-12s %8s %8s %8s   %8s %8s %8s %9s\n", "", "wall", "", "", "cpu", "", "", "");
  std::printf("%-12s %8s %8s %8s   %8s %8s %8s %9s\n", "scene", "median", "p95", "worst", "median", "p95", "worst",
              "objects");
  const Figures grid = ScrollList(278, 4, frames);
  Print("grid278", grid);
  const Figures list = ScrollList(1000, 1, frames);
  Print("list1000", list);
  double relayout300 = 0, relayout1000 = 0;
  Print("plain300", ScrollPlain(300, frames, &relayout300));
  Print("plain1000", ScrollPlain(1000, frames, &relayout1000));
  const Figures room = DragInRoom(50, frames);
  Print("room50", room);
  std::printf("forced relayout of the plain grids: 300 entries %.3f ms, 1,000 entries %.3f ms\n", relayout300,
              relayout1000);
  int rc = 0;
  for (const auto& [name, f] : {std::pair{"grid278", grid}, std::pair{"list1000", list}}) {
    if (f.cpu.median >= 0.3 || f.cpu.worst >= 1.0) {
      std::printf("target missed: %s median under 0.3 ms and worst under 1 ms\n", name);
      rc = 3;
    }
  }
  if (room.cpu.median >= 0.5) {
    std::printf("target missed: room50 update under 0.5 ms\n");
    rc = 3;
  }
  return rc;
}
