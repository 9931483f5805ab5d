// Scrolling a studio-sized item grid whose thumbnails have never been drawn.
//
//   DRESSUP_STREAMING=build/streaming build/bench/front/bench_scroll [--size 1080x1920]
//
// A 278-entry grid (4 per line, 240-unit cells: a frame and a 160 px
// thumbnail from the shipped item sheets) in a recycling list, scrolled from
// top to bottom at a steady speed over 4 s of frames, each frame drawn. Every
// thumbnail is new to the process, so each row that scrolls in needs its
// pictures decoded. Prints, in milliseconds per frame, the main thread's
// time (the engine's frame, layout and drawing submitted, without waiting for
// the GPU): median and worst; the frames in which some thumbnail in view was
// not decoded yet; and the whole frame's time with the GPU waited for.
// The main thread's time is given as wall time and as the thread's CPU time.
// Target: worst main-thread frame under 8 ms (CPU time).
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/timing.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/base/workers.h"
#include "engine/core/components.h"
#include "engine/core/frame.h"
#include "engine/core/recycling_list.h"
#include "engine/core/scene.h"
#include "engine/front/display.h"
#include "engine/front/scene_renderer.h"
#include "engine/front/sprite_bundles.h"
#include "engine/front/text.h"

namespace {

using bench_support::Clock;
using bench_support::Ms;
using bench_support::ThreadCpuMs;

// CPU time of the calling thread, in ms: what a loaded machine does not inflate.
void Finish(SDL_Renderer* r) {
  uint8_t px[4];
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, px, 4);
}

}  // namespace

int main(int argc, char** argv) {
  int w = 1080, h = 1920;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--size") == 0 && std::sscanf(argv[i + 1], "%dx%d", &w, &h) != 2) {
      std::fprintf(stderr, "bench_scroll: --size WxH\n");
      return 2;
    }
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::Log::SetMinLevel(engine::LogLevel::Warn);
  engine::DisplayOptions o;
  o.headless = true;
  o.width = w;
  o.height = h;
  engine::Display::Failure f;
  std::string err;
  auto display = engine::Display::Open(o, &f, &err);
  if (!display) {
    std::fprintf(stderr, "bench_scroll: %s\n", err.c_str());
    return 1;
  }
  SDL_Renderer* r = display->renderer();
  engine::FontLibrary fonts;
  auto sprites = std::make_shared<engine::BundleSpriteSource>(r);
  engine::SpriteSource::Install(sprites);

  // 278 thumbnails from the item sheets, as the dress studio's slots hold them.
  struct Entry {
    std::string bundle, name;
  };
  std::vector<Entry> entries;
  for (const char* sheet : {"thumb/dress", "thumb/coat", "thumb/skirt", "thumb/shoes", "thumb/fronthair",
                            "thumb/backhair", "thumb/headdress", "thumb/trousers", "thumb/sock", "thumb/waistcoat",
                            "thumb/neck", "thumb/wing", "thumb/eye", "thumb/mouth", "thumb/brow", "thumb/facedress",
                            "thumb/package", "thumb/body", "thumb/roomdecorate", "thumb/roombg"}) {
    auto b = sprites->Bundle(sheet);
    if (!b) continue;
    for (const std::string& n : b->SpriteNames()) {
      if (entries.size() < 278) entries.push_back({sheet, n});
    }
  }
  if (entries.size() < 278) {
    std::fprintf(stderr, "bench_scroll: only %zu thumbnails under %s (build the art first)\n", entries.size(),
                 engine::Resources::StreamingRoot().c_str());
    return 1;
  }

  int rc = 0;
  {
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    auto* cam = scene.Create("Main Camera")->AddComponent<engine::Camera>();
    cam->screenSize = engine::Vector2(static_cast<float>(w), static_cast<float>(h));
    engine::Camera::SetMain(cam);
    engine::GameObject* root = scene.Create("CanvasRoot");
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>();
    // The grid's viewport: most of the screen, as in the studios.
    engine::GameObject* view = root->AddChild("Scroll View");
    view->rect().SetSizeDelta({1000, 1400});
    view->rect().SetAnchoredPosition({0, -150});
    view->AddComponent<engine::Image>()->color = engine::Color(0.95f, 0.9f, 0.92f, 1);
    view->AddComponent<engine::RectMask2D>();
    engine::GameObject* content = view->AddChild("Content");
    content->rect().SetAnchorMin({0, 1});
    content->rect().SetAnchorMax({1, 1});
    content->rect().SetPivot({0.5f, 1});
    content->rect().SetSizeDelta({0, 0});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = &content->rect();
    scroll->horizontal = false;

    // The cell: a frame and the thumbnail on it.
    auto cellTemplate = std::make_unique<engine::GameObject>("Item");
    cellTemplate->rect().SetSizeDelta({240, 240});
    cellTemplate->AddComponent<engine::Image>()->SetSprite("thumb/dresscommon", "dressItemUnSelect");
    engine::GameObject* icon = cellTemplate->AddChild("Icon");
    icon->rect().SetSizeDelta({160, 160});
    icon->AddComponent<engine::Image>();
    auto* list = view->AddComponent<engine::RecyclingList>();
    list->lanes = 4;
    list->cellSize = {240, 240};
    list->spacing = {10, 10};
    list->SetCellTemplate(cellTemplate.get());
    list->SetBinder([&](engine::GameObject& cell, int row) {
      cell.Find("Icon")->GetComponent<engine::Image>()->SetSprite(entries[static_cast<size_t>(row)].bundle,
                                                                 entries[static_cast<size_t>(row)].name);
    });
    list->SetCount(static_cast<int>(entries.size()));

    engine::SceneRenderer renderer(r, fonts);
    // The frame and the first rows, as the studio's opening shows them.
    engine::Frame::Step(&scene, 1.0 / 60);
    renderer.waitForPictures = true;
    renderer.Draw(scene, w, h);
    renderer.waitForPictures = false;
    Finish(r);

    const int frames = 240;
    std::vector<double> mainMs, cpuMs, wholeMs;
    int framesWaiting = 0, maxWaiting = 0;
    for (int i = 0; i <= frames; ++i) {
      const auto t0 = Clock::now();
      const double c0 = ThreadCpuMs();
      scroll->SetVerticalNormalizedPosition(1.0f - static_cast<float>(i) / frames);
      engine::Frame::Step(&scene, 1.0 / 60);
      renderer.Draw(scene, w, h);
      const auto t1 = Clock::now();
      const double c1 = ThreadCpuMs();
      Finish(r);
      const auto t2 = Clock::now();
      mainMs.push_back(Ms(t0, t1));
      cpuMs.push_back(c1 - c0);
      wholeMs.push_back(Ms(t0, t2));
      const int waiting = renderer.lastStats().waiting;
      framesWaiting += waiting > 0;
      maxWaiting = std::max(maxWaiting, waiting);
    }
    auto median = [](std::vector<double> v) {
      std::sort(v.begin(), v.end());
      return v[v.size() / 2];
    };
    const double worst = *std::max_element(mainMs.begin(), mainMs.end());
    std::printf("scrolling a %zu-entry grid at %dx%d, %d frames, %u hardware threads, %d decode threads\n",
                entries.size(), w, h, frames, std::thread::hardware_concurrency(), engine::WorkerPool::DefaultThreads());
    const auto worstAt = std::max_element(mainMs.begin(), mainMs.end()) - mainMs.begin();
    std::vector<double> sorted = mainMs;
    std::sort(sorted.rbegin(), sorted.rend());
    std::printf("main thread ms: median %.3f worst %.3f (frame %td; next worst %.3f %.3f %.3f)\n", median(mainMs), worst,
                worstAt, sorted[1], sorted[2], sorted[3]);
    const double worstCpu = *std::max_element(cpuMs.begin(), cpuMs.end());
    std::printf("main thread CPU ms: median %.3f worst %.3f\n", median(cpuMs), worstCpu);
    std::printf("whole frame ms (GPU waited for): median %.3f worst %.3f\n", median(wholeMs),
                *std::max_element(wholeMs.begin(), wholeMs.end()));
    std::printf("frames with a thumbnail in view not decoded yet: %d (at most %d at once); %zu decoded in all\n",
                framesWaiting, maxWaiting, engine::SpriteTextures::stats().decoded);
    // Checked on CPU time: on a loaded machine the wall time of a frame
    // includes the time the thread waited for a core.
    if (worstCpu >= 8.0) {
      std::printf("target missed: worst main-thread frame under 8 ms of CPU time\n");
      rc = 3;
    }
    engine::Scene::SetCurrent(nullptr);
  }
  engine::Frame::ResetTiming();
  engine::SpriteSource::Install(nullptr);
  engine::SpriteTextures::Shutdown();
  sprites->ReleaseEverything();
  return rc;
}
