// Scene model costs: copying a 200-object template, parsing it, hit testing
// and laying out a screen of that size.
//
//   cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel --target bench_engine_scene
//   build-rel/bench/engine_scene/bench_engine_scene
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/components.h"
#include "engine/core/layout.h"
#include "engine/core/pointer.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"

using namespace engine;

namespace {

// A panel of 200 objects: a root, a background, a close button, a list
// content and 49 rows of four objects each (row image with a button, icon,
// label, inactive badge) under a vertical layout: 4 + 49 * 4 = 200.
std::string PanelJson() {
  // Builds the JSON of all rows first, since the outer literal below has to be cut open at
  // Content's child array to take them in.
  std::string rows;
  for (int i = 0; i < 49; ++i) {
    // The comma goes before each row but the first, so the array never ends in one, which strict
    // JSON forbids.
    if (i) rows += ",";
    // The raw string closes around the index, giving the names Row0 to Row48.
    rows += R"({"name": "Row)" + std::to_string(i) + R"(", "rect": {"sizeDelta": [600, 100]},
      "components": [{"type": "Image", "sprite": {"bundle": "common", "sprite": "row"}}, {"type": "Button"}],
      "children": [
        {"name": "Icon", "rect": {"anchoredPosition": [-250, 0], "sizeDelta": [80, 80]},
         "components": [{"type": "Image", "sprite": {"bundle": "common", "sprite": "icon"}, "raycastTarget": false}]},
        {"name": "Label", "rect": {"sizeDelta": [300, 60]},
         "components": [{"type": "Text", "text": "Row label", "fontSize": 32, "raycastTarget": false}]},
        {"name": "Badge", "active": false, "rect": {"anchoredPosition": [250, 30], "sizeDelta": [40, 40]},
         "components": [{"type": "Image", "color": "#FF0000"}]}
      ]})";
  }
  return R"({"name": "BenchPanel", "rect": {"stretch": true},
    "components": [{"type": "CanvasGroup"}],
    "children": [
      {"name": "BG", "rect": {"sizeDelta": [800, 1400]}, "components": [{"type": "Image"}],
       "children": [
         {"name": "CloseButton", "rect": {"anchoredPosition": [350, 650]},
          "components": [{"type": "Image"}, {"type": "Button", "targetGraphic": ""}]},
         {"name": "Content", "rect": {"pivot": [0.5, 1], "anchoredPosition": [0, 600], "sizeDelta": [600, 0]},
          "components": [{"type": "VerticalLayoutGroup", "spacing": 8},
                         {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
          "children": [)" +
         rows + R"(]}
       ]}
    ]})";
}

// Counts an object and its whole subtree with no test of the active state. For the panel: root,
// BG, CloseButton and Content make 4, and 49 rows of 4 add 196, giving 200.
int CountObjects(const GameObject& o) {
  int n = 1;
  for (const auto& c : o.children()) n += CountObjects(*c);
  return n;
}

// Times the copy alone: parsing happens once before the loop, and the removal of each copy runs
// with the timer paused.
void BM_InstantiateTemplate(benchmark::State& state) {
  Scene scene;
  auto tmpl = Templates::Parse(PanelJson(), "bench.json");
  GameObject* parent = scene.Create("CanvasRoot");
  for (auto _ : state) {
    GameObject* copy = Instantiate(*tmpl, parent);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    // Each copy goes before the next is made, so the parent's child list does not grow with the
    // iteration count.
    Destroy(copy);
    Scene::FlushDestroyed();
    state.ResumeTiming();
  }
  state.counters["objects"] = CountObjects(*tmpl);
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

// Times a copy's full life, removal and flush included, with no pausing of the timer inside the
// loop.
void BM_InstantiateAndDestroy(benchmark::State& state) {
  Scene scene;
  auto tmpl = Templates::Parse(PanelJson(), "bench.json");
  GameObject* parent = scene.Create("CanvasRoot");
  for (auto _ : state) {
    Destroy(Instantiate(*tmpl, parent));
    Scene::FlushDestroyed();
  }
}
BENCHMARK(BM_InstantiateAndDestroy)->Unit(benchmark::kMicrosecond);

void BM_ParseTemplate(benchmark::State& state) {
  // Built once outside the loop, so joining the strings is not timed.
  const std::string json = PanelJson();
  for (auto _ : state) benchmark::DoNotOptimize(Templates::Parse(json, "bench.json"));
  // Total bytes parsed, from which the library reports a rate per second.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_ParseTemplate)->Unit(benchmark::kMicrosecond);

// Nothing changes between passes, so after the first one this times a layout run over a panel
// already laid out.
void BM_LayoutPanel(benchmark::State& state) {
  Scene scene;
  auto tmpl = Templates::Parse(PanelJson(), "bench.json");
  Instantiate(*tmpl, scene.Create("CanvasRoot"));
  for (auto _ : state) scene.RunLayout();
}
BENCHMARK(BM_LayoutPanel)->Unit(benchmark::kMicrosecond);

void BM_RaycastPanel(benchmark::State& state) {
  Scene scene;
  scene.Create("Main Camera")->AddComponent<Camera>();
  GameObject* root = scene.Create("CanvasRoot");
  root->AddComponent<Canvas>();
  root->AddComponent<CanvasScaler>();
  auto tmpl = Templates::Parse(PanelJson(), "bench.json");
  Instantiate(*tmpl, root);
  // Places the rows before the timed loop, so only the hit test is measured.
  scene.RunLayout();
  // The point 540, 960 is the middle of a 1080 by 1920 screen.
  for (auto _ : state) benchmark::DoNotOptimize(RaycastTop(scene, {540, 960}));
}
BENCHMARK(BM_RaycastPanel)->Unit(benchmark::kMicrosecond);

}  // namespace

// Defines main, so it stands outside the unnamed namespace; it runs the benchmarks registered
// above.
BENCHMARK_MAIN();
