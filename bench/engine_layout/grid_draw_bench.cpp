// Timed run: drawing the dress studio's 278-item grid at 1080 x 1920 while a
// finger scrolls it, through the scene renderer and through a bare SDL loop
// that draws the same visible cells (frame, thumbnail, ad mark, label) with
// SDL_RenderCopyF and a clip rectangle.
//
//   build-rel/bench/engine_layout/bench_grid_draw [frames] [shot.png]   (SDL_VIDEODRIVER=offscreen is set by the program)
//
// Prints the median milliseconds per frame of each and their ratio; both
// timings end with a one-pixel read-back, which waits for the renderer.
// Exit code 3 when ours is more than 1.3 times the bare loop. With a file
// name it also writes the grid as drawn mid-scroll (by us) to that PNG.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/timing.h"
#include "bench/ui_scenes/ui_scenes.h"
#include "engine/base/bundle.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/core/frame.h"
#include "engine/front/display.h"
#include "engine/front/picture.h"
#include "engine/front/scene_renderer.h"
#include "engine/front/sprite_bundles.h"
#include "engine/front/text.h"
#include "tools/bundlepack/fixture_art.h"

namespace {

using bench_support::Clock;
using bench_support::Median;

void Finish(SDL_Renderer* r) {
  uint8_t px[4];
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, px, 4);
}

// Screen rectangle (SDL: y down) of an object's rectangle.
SDL_FRect ScreenRect(const engine::GameObject& o, int h) {
  engine::Vector3 c[4];
  o.rect().GetWorldCorners(c);
  const engine::Vector2 a = engine::WorldToScreen(c[0]), b = engine::WorldToScreen(c[2]);
  return {std::min(a.x, b.x), static_cast<float>(h) - std::max(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(60, std::atoi(argv[1])) : 600;
  const std::string shot = argc > 2 ? argv[2] : "";
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::Log::SetMinLevel(engine::LogLevel::Warn);
  char tmpl[] = "/tmp/bench-grid-XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  engine::Resources::SetStreamingRoot(dir);
  std::vector<uint8_t> bundle;
  std::string err;
  if (!bundlepack::MakeFixtureBundle(bundle, &err) || !engine::WriteWholeFileAtomic(dir + "/fixture.bytes", bundle, &err)) {
    std::fprintf(stderr, "bench_grid_draw: %s\n", err.c_str());
    return 1;
  }
  const int w = 1080, h = 1920;
  engine::DisplayOptions o;
  o.headless = true;
  o.width = w;
  o.height = h;
  engine::Display::Failure f;
  auto display = engine::Display::Open(o, &f, &err);
  if (!display) {
    std::fprintf(stderr, "bench_grid_draw: %s\n", err.c_str());
    return 1;
  }
  SDL_Renderer* r = display->renderer();
  engine::FontLibrary fonts;
  auto sprites = std::make_shared<engine::BundleSpriteSource>(r);
  engine::SpriteSource::Install(sprites);
  engine::TextMeasurer::Install(std::make_shared<engine::FontTextMeasurer>(fonts));

  double ours = 0, bare = 0;
  int drawCalls = 0, cells = 0;
  {
    bench_scenes::Screen screen({static_cast<float>(w), static_cast<float>(h)});
    bench_scenes::ItemGrid grid = bench_scenes::MakeItemGrid(screen, 278, 4);
    bench_scenes::ScrollDriver finger(screen, grid.view);
    engine::SceneRenderer renderer(r, fonts);
    engine::Frame::Step(&screen.scene, 1.0 / 60);
    screen.scene.RunLayout();
    renderer.Draw(screen.scene, w, h);  // the first draw decodes the sprites

    // The bare loop's textures: the same sprites, and a label texture per item.
    auto tex = [&](const char* name) { return engine::EnsureSpriteTexture(*sprites->GetSprite("fixture", name)); };
    SDL_Texture* frameTex = tex(bench_scenes::kCellFrame);
    SDL_Texture* adTex = tex(bench_scenes::kAdMark);
    std::vector<SDL_Texture*> thumbs;
    for (const char* n : bench_scenes::kThumbnails) thumbs.push_back(tex(n));
    std::map<int, std::pair<SDL_Texture*, SDL_FPoint>> labels;
    for (int item : grid.items) {
      SDL_Surface* s = TTF_RenderUTF8_Blended(fonts.Get(28), std::to_string(item).c_str(), SDL_Color{40, 40, 40, 255});
      labels[item] = {SDL_CreateTextureFromSurface(r, s), SDL_FPoint{static_cast<float>(s->w), static_cast<float>(s->h)}};
      SDL_FreeSurface(s);
    }

    std::vector<double> oursMs, bareMs;
    for (int i = 0; i < frames + 30; ++i) {
      finger.Frame();
      engine::Frame::Step(&screen.scene, 1.0 / 60);
      screen.scene.RunLayout();
      const auto t0 = Clock::now();
      renderer.Draw(screen.scene, w, h);
      Finish(r);
      const auto t1 = Clock::now();
      // Bare: the view's backdrop, then every built cell clipped to the viewport.
      SDL_SetRenderDrawColor(r, 25, 25, 30, 255);
      SDL_RenderClear(r);
      const SDL_FRect view = ScreenRect(*grid.view, h);
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(r, 255, 255, 255, 51);
      SDL_RenderFillRectF(r, &view);
      const SDL_Rect clip{static_cast<int>(view.x), static_cast<int>(view.y), static_cast<int>(view.w), static_cast<int>(view.h)};
      SDL_RenderSetClipRect(r, &clip);
      grid.list->ForEachCell([&](engine::GameObject& cell, int row) {
        const int item = grid.items[static_cast<size_t>(row)];
        const SDL_FRect c = ScreenRect(cell, h);
        SDL_RenderCopyF(r, frameTex, nullptr, &c);
        const SDL_FRect t = ScreenRect(cell.FindChecked("showImage"), h);
        SDL_RenderCopyF(r, thumbs[static_cast<size_t>(item) % thumbs.size()], nullptr, &t);
        if (engine::GameObject& ad = cell.FindChecked("ads"); ad.activeSelf()) {
          const SDL_FRect a = ScreenRect(ad, h);
          SDL_RenderCopyF(r, adTex, nullptr, &a);
        }
        const auto& [label, size] = labels[item];
        const SDL_FRect l = ScreenRect(cell.FindChecked("Label"), h);
        const SDL_FRect at{l.x + (l.w - size.x) / 2, l.y + (l.h - size.y) / 2, size.x, size.y};
        SDL_RenderCopyF(r, label, nullptr, &at);
      });
      SDL_RenderSetClipRect(r, nullptr);
      Finish(r);
      const auto t2 = Clock::now();
      if (i >= 30) {
        oursMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        bareMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
      }
    }
    if (!shot.empty()) {
      // Half-way through a drag down the list.
      for (int i = 0; i < 70; ++i) {
        finger.Frame();
        engine::Frame::Step(&screen.scene, 1.0 / 60);
      }
      screen.scene.RunLayout();
      renderer.Draw(screen.scene, w, h);
      engine::Picture picture;
      if (!engine::ReadPixelsRGB24(r, w, h, picture, &err) || !engine::WritePng(picture, shot, &err))
        std::fprintf(stderr, "bench_grid_draw: %s\n", err.c_str());
    }
    ours = Median(oursMs);
    bare = Median(bareMs);
    drawCalls = renderer.lastStats().drawCalls;
    cells = grid.list->builtCount();
    for (auto& [item, l] : labels) SDL_DestroyTexture(l.first);
  }
  engine::Frame::ResetTiming();
  engine::SpriteSource::Install(nullptr);
  engine::TextMeasurer::Install(nullptr);
  sprites->ReleaseEverything();
  std::filesystem::remove_all(dir);
  const double ratio = ours / bare;
  std::printf("278-item grid at %dx%d, %d frames scrolling, %u hardware threads\n", w, h, frames,
              std::thread::hardware_concurrency());
  std::printf("ours %.3f ms, bare %.3f ms, ratio %.2f (%d cells built, %d draw calls)\n", ours, bare, ratio, cells, drawCalls);
  if (ratio > 1.3) {
    std::printf("target missed: ours within 1.3x of bare\n");
    return 3;
  }
  return 0;
}
