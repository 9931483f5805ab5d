// Timed run: one background, 300 rotated, tinted 128-px sprites and 50 texts.
//
//   build/bench/front/bench_front [frames]      (SDL_VIDEODRIVER=offscreen is set by the program)
//
// For each of 540x960 and 1080x1920 it prints, in milliseconds per frame:
//   update  the engine's frame (component updates turning every sprite, calls,
//           routines, tweens, destruction) plus layout; no drawing
//   ours    drawing the scene through the scene renderer
//   bare    a plain SDL loop drawing the same sprites and text textures with
//           SDL_RenderCopyExF, colour and alpha mods
//   allocs  heap allocations (operator new) on the main thread during one
//           drawn frame of ours (target: under 50)
// and for a screen capture of the same scene (the capture service): the
// main-thread time of the capture frame and the longest of the frames after
// it that read the picture back, in wall time and in the thread's CPU time
// (target: each under 20 ms of CPU time at 1080x1920), and how long after
// the capture frame the PNG was written.
// Both draw timings end with a one-pixel read-back, which waits for the GPU
// (or llvmpipe) to finish, so neither is falsely fast.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/timing.h"
#include "engine/base/bundle.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/core/components.h"
#include "engine/core/frame.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/front/display.h"
#include "engine/front/scene_renderer.h"
#include "engine/front/screen_capture.h"
#include "engine/front/sprite_bundles.h"
#include "engine/front/text.h"
#include "tools/bundlepack/fixture_art.h"

// Every allocation of the calling thread is counted (the decode workers' are not).
namespace {
thread_local size_t t_allocations = 0;
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t n) {
  ++t_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using bench_support::Clock;
using bench_support::Median;
using bench_support::ThreadCpuMs;

constexpr int kSprites = 300;
constexpr int kTexts = 50;

// Turns its object a little every frame: stands in for game logic that moves things.
class Spinner final : public engine::ComponentT<Spinner> {
 public:
  float speed = 30;

 protected:
  void Update() override {
    auto& t = transform();
    auto e = t.localEulerAngles();
    e.z += speed * engine::Time::deltaTime();
    t.SetLocalEulerAngles(e);
  }
};

struct Layout {
  float x, y;  // canvas units from the centre
  float angle, speed;
  SDL_Color tint;
};

std::vector<Layout> MakeLayout() {
  std::vector<Layout> l;
  uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
  };
  for (int i = 0; i < kSprites; ++i) {
    Layout s;
    s.x = (next() - 0.5f) * 1000;
    s.y = (next() - 0.5f) * 1800;
    s.angle = next() * 360;
    s.speed = 10 + next() * 60;
    s.tint = SDL_Color{static_cast<Uint8>(128 + next() * 127), static_cast<Uint8>(128 + next() * 127),
                       static_cast<Uint8>(128 + next() * 127), static_cast<Uint8>(180 + next() * 75)};
    l.push_back(s);
  }
  return l;
}

// CPU time of the calling thread, in ms: what a loaded machine does not inflate.
void Finish(SDL_Renderer* r) {
  uint8_t px[4];
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, px, 4);
}

struct Figures {
  double update, ours, oursCpu, bare;
  int drawCalls;
  size_t allocations;
  double captureFrame, captureNext, captureWritten;
  double captureFrameCpu, captureNextCpu;  // the same in CPU time
  int captureReadFrames;                   // frames after the capture frame until read back
  size_t captureBytes;
};

Figures RunAt(int w, int h, int frames, const std::vector<Layout>& layout) {
  engine::DisplayOptions o;
  o.headless = true;
  o.width = w;
  o.height = h;
  engine::Display::Failure f;
  std::string err;
  auto display = engine::Display::Open(o, &f, &err);
  if (!display) {
    std::fprintf(stderr, "bench_front: %s\n", err.c_str());
    std::exit(1);
  }
  SDL_Renderer* r = display->renderer();
  engine::FontLibrary fonts;
  auto sprites = std::make_shared<engine::BundleSpriteSource>(r);
  engine::SpriteSource::Install(sprites);
  engine::TextMeasurer::Install(std::make_shared<engine::FontTextMeasurer>(fonts));

  Figures fig{};
  {
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    auto* cam = scene.Create("Main Camera")->AddComponent<engine::Camera>();
    cam->screenSize = engine::Vector2(static_cast<float>(w), static_cast<float>(h));
    engine::Camera::SetMain(cam);
    engine::GameObject* root = scene.Create("CanvasRoot");
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>();
    engine::GameObject* bg = root->AddChild("BG");
    bg->rect().SetAnchorMin({0, 0});
    bg->rect().SetAnchorMax({1, 1});
    bg->rect().SetSizeDelta({0, 0});
    bg->AddComponent<engine::Image>()->SetSprite("fixture", "card");
    for (int i = 0; i < kSprites; ++i) {
      engine::GameObject* s = root->AddChild("Sprite" + std::to_string(i));
      s->rect().SetAnchoredPosition({layout[i].x, layout[i].y});
      // 128 canvas units: 128 px at 1080x1920, 64 px at 540x960.
      s->rect().SetSizeDelta({128, 128});
      s->rect().SetLocalEulerAngles({0, 0, layout[i].angle});
      auto* img = s->AddComponent<engine::Image>();
      img->SetSprite("fixture", "disc");
      const SDL_Color t = layout[i].tint;
      img->color = engine::Color(t.r / 255.0f, t.g / 255.0f, t.b / 255.0f, t.a / 255.0f);
      s->AddComponent<Spinner>()->speed = layout[i].speed;
    }
    for (int i = 0; i < kTexts; ++i) {
      engine::GameObject* t = root->AddChild("Text" + std::to_string(i));
      t->rect().SetAnchoredPosition({-300.0f + static_cast<float>(i % 3) * 300, 900.0f - static_cast<float>(i / 3) * 110});
      t->rect().SetSizeDelta({300, 80});
      auto* text = t->AddComponent<engine::Text>();
      text->text = "Gold " + std::to_string(i * 37) + " 金币";
      text->fontSize = 36;
      text->alignment = engine::TextAnchor::MiddleCenter;
    }
    engine::SceneRenderer renderer(r, fonts);

    // The bare loop: the same textures, rectangles, angles and tints, drawn directly.
    // Sprites decode on first draw; the bare loop decodes them up front.
    engine::SpritePtr card = sprites->GetSprite("fixture", "card");
    SDL_Texture* bgTex = engine::EnsureSpriteTexture(*card);
    engine::SpritePtr disc = sprites->GetSprite("fixture", "disc");
    SDL_Texture* discTex = engine::EnsureSpriteTexture(*disc);
    std::vector<SDL_Texture*> texts;
    std::vector<SDL_FRect> textRects;
    const float k = static_cast<float>(h) / 1920.0f;  // pixels per canvas unit
    for (int i = 0; i < kTexts; ++i) {
      const std::string s = "Gold " + std::to_string(i * 37) + " 金币";
      SDL_Surface* surf = TTF_RenderUTF8_Blended(fonts.Get(static_cast<int>(36 * k + 0.5f)), s.c_str(), SDL_Color{255, 255, 255, 255});
      texts.push_back(SDL_CreateTextureFromSurface(r, surf));
      const float cx = static_cast<float>(w) / 2 + (-300.0f + static_cast<float>(i % 3) * 300) * k;
      const float cy = static_cast<float>(h) / 2 - (900.0f - static_cast<float>(i / 3) * 110) * k;
      textRects.push_back(SDL_FRect{cx - static_cast<float>(surf->w) / 2, cy - static_cast<float>(surf->h) / 2,
                                    static_cast<float>(surf->w), static_cast<float>(surf->h)});
      SDL_FreeSurface(surf);
    }
    std::vector<float> angles(kSprites);
    for (int i = 0; i < kSprites; ++i) angles[i] = layout[i].angle;
    // Same visible part of the disc as the engine draws (its trimmed rectangle on the native canvas).
    const float u0 = disc->trim.x / disc->width, v0 = disc->trim.y / disc->height;
    const float u1 = (disc->trim.x + disc->trim.width) / disc->width, v1 = (disc->trim.y + disc->trim.height) / disc->height;
    // Ours and bare alternate frame by frame, so a busy machine slows both alike.
    std::vector<double> upd, ours, oursCpu, bare, allocs;
    for (int i = 0; i < frames + 20; ++i) {
      const auto t0 = Clock::now();
      engine::Frame::Step(&scene, 1.0 / 60);
      scene.RunLayout();
      const auto t1 = Clock::now();
      const size_t before = t_allocations;
      renderer.Draw(scene, w, h);
      const auto t1b = Clock::now();
      if (i >= 20) allocs.push_back(static_cast<double>(t_allocations - before));
      Finish(r);
      const auto t2 = Clock::now();
      if (i >= 20) {
        upd.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        ours.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        oursCpu.push_back(std::chrono::duration<double, std::milli>(t1b - t1).count());
      }
      {
        for (int s = 0; s < kSprites; ++s) angles[s] += layout[s].speed / 60.0f;
        const auto b1 = Clock::now();
        SDL_SetRenderDrawColor(r, 25, 25, 30, 255);
        SDL_RenderClear(r);
        SDL_RenderCopyF(r, bgTex, nullptr, nullptr);
        for (int s = 0; s < kSprites; ++s) {
          const float size = 128 * k;
          const float cx = static_cast<float>(w) / 2 + layout[s].x * k;
          const float cy = static_cast<float>(h) / 2 - layout[s].y * k;
          SDL_FRect dst{cx - size / 2 + u0 * size, cy - size / 2 + (1 - v1) * size, (u1 - u0) * size, (v1 - v0) * size};
          SDL_SetTextureColorMod(discTex, layout[s].tint.r, layout[s].tint.g, layout[s].tint.b);
          SDL_SetTextureAlphaMod(discTex, layout[s].tint.a);
          const SDL_FPoint centre{cx - dst.x, cy - dst.y};
          SDL_RenderCopyExF(r, discTex, nullptr, &dst, -angles[s], &centre, SDL_FLIP_NONE);
        }
        SDL_SetTextureColorMod(discTex, 255, 255, 255);
        SDL_SetTextureAlphaMod(discTex, 255);
        for (int t = 0; t < kTexts; ++t) SDL_RenderCopyF(r, texts[t], nullptr, &textRects[t]);
        Finish(r);
        const auto b2 = Clock::now();
        if (i >= 20) bare.push_back(std::chrono::duration<double, std::milli>(b2 - b1).count());
      }
    }
    fig.update = Median(upd);
    fig.ours = Median(ours);
    fig.oursCpu = Median(oursCpu);
    fig.drawCalls = renderer.lastStats().drawCalls;
    fig.allocations = static_cast<size_t>(Median(allocs));
    fig.bare = Median(bare);

    // Captures: the frame that captures, then the wait for its file.
    {
      engine::ScreenCapture capture;
      std::vector<double> frameMs, nextMs, writtenMs, frameCpu, nextCpu;
      const std::string shot = engine::Resources::StreamingRoot() + "/capture.png";
      bool ok = true;
      int readFrames = 0;
      auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
      };
      for (int i = 0; i < 12; ++i) {
        capture.Request({shot, {}}, [&](const engine::CaptureResult& res) { ok &= res.ok; });
        // The capture frame as the front end runs it, then its present
        // (which waits for the drawing, as every frame's does: not counted).
        const auto c0 = Clock::now();
        const double capCpu0 = ThreadCpuMs();
        engine::Frame::Step(&scene, 1.0 / 60);
        capture.BeginFrame(r, w, h);
        renderer.Draw(scene, w, h);
        capture.EndFrame(r);
        const auto c1 = Clock::now();
        const double capCpu1 = ThreadCpuMs();
        Finish(r);
        // The frames after it until the picture is read back (from the
        // second on, a band of rows each): the slowest of them.
        double nextWall = 0, nextCpuMs = 0;
        int reads = 0;
        do {
          const auto n0 = Clock::now();
          const double readCpu0 = ThreadCpuMs();
          capture.ReadBack(r);
          engine::Frame::Step(&scene, 1.0 / 60);
          renderer.Draw(scene, w, h);
          nextWall = std::max(nextWall, ms(n0, Clock::now()));
          nextCpuMs = std::max(nextCpuMs, ThreadCpuMs() - readCpu0);
          Finish(r);
          ++reads;
        } while (capture.reading() && reads < 100);
        Finish(r);
        capture.WaitWritten();
        const auto c3 = Clock::now();
        capture.DeliverFinished();
        if (i >= 2) {
          frameMs.push_back(ms(c0, c1));
          nextMs.push_back(nextWall);
          frameCpu.push_back(capCpu1 - capCpu0);
          nextCpu.push_back(nextCpuMs);
          readFrames = reads;
          writtenMs.push_back(ms(c1, c3));
        }
      }
      fig.captureFrame = Median(frameMs);
      fig.captureNext = Median(nextMs);
      fig.captureFrameCpu = Median(frameCpu);
      fig.captureNextCpu = Median(nextCpu);
      fig.captureWritten = Median(writtenMs);
      fig.captureReadFrames = readFrames;
      std::error_code ec;
      fig.captureBytes = ok ? static_cast<size_t>(std::filesystem::file_size(shot, ec)) : 0;
    }
    for (auto* t : texts) SDL_DestroyTexture(t);
    engine::Scene::SetCurrent(nullptr);
  }
  engine::Frame::ResetTiming();
  engine::SpriteSource::Install(nullptr);
  engine::TextMeasurer::Install(nullptr);
  sprites->ReleaseEverything();
  return fig;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::Log::SetMinLevel(engine::LogLevel::Warn);
  // The benchmark's sprites live in a scratch streaming folder.
  char tmpl[] = "/tmp/bench-front-XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  engine::Resources::SetStreamingRoot(dir);
  std::vector<uint8_t> bundle;
  std::string err;
  if (!bundlepack::MakeFixtureBundle(bundle, &err) || !engine::WriteWholeFileAtomic(dir + "/fixture.bytes", bundle, &err)) {
    std::fprintf(stderr, "bench_front: %s\n", err.c_str());
    return 1;
  }
  const auto layout = MakeLayout();
  std::printf("front-end frame, %d sprites + %d texts + background, median of %d frames, %u hardware threads\n", kSprites,
              kTexts, frames, std::thread::hardware_concurrency());
  std::printf("%-10s %10s %10s %14s %10s %8s %11s %8s\n", "size", "update ms", "ours ms", "(ours submit)", "bare ms",
              "ratio", "draw calls", "allocs");
  int rc = 0;
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
    const Figures f = RunAt(w, h, frames, layout);
    const double ratio = f.ours / f.bare;
    std::printf("%4dx%-5d %10.3f %10.3f %14.3f %10.3f %8.2f %11d %8zu\n", w, h, f.update, f.ours, f.oursCpu, f.bare,
                ratio, f.drawCalls, f.allocations);
    std::printf("%10s capture: main thread %.3f ms in the capture frame, at most %.3f ms in the %d after it "
                "(read-back); PNG of %zu bytes written %.1f ms after the capture frame\n",
                "", f.captureFrame, f.captureNext, f.captureReadFrames, f.captureBytes, f.captureWritten);
    std::printf("%10s          CPU time of the main thread: %.3f ms in the capture frame, at most %.3f ms after it\n",
                "", f.captureFrameCpu, f.captureNextCpu);
    if (ratio > 1.3 || f.update > 1.0 || f.allocations >= 50 || f.captureBytes == 0) rc = 3;
    // On CPU time: on a loaded machine wall time includes waiting for a core.
    if (w == 1080 && std::max(f.captureFrameCpu, f.captureNextCpu) >= 20.0) rc = 3;
  }
  std::filesystem::remove_all(dir);
  if (rc) {
    std::printf("target missed: ours within 1.3x of bare, update under 1 ms, under 50 allocations a frame, "
                "a capture frame under 20 ms of CPU time at 1080x1920\n");
  }
  return rc;
}
