// The dress-up studio under load.
//
//   build/bench/dress/bench_dress --headless --size 1080x1920 --frames 0 --data-dir DIR [--seed N]
//     - open: the open request to the studio fully built behind its 1 s
//       loading cover, with every shipped item: the CPU time of the frames of
//       those 61 game frames (no drawing), the slowest of them (the build
//       itself), and the first drawn frame after it, for a first and a
//       second opening;
//     - frames: 600 frames with animated items on the doll and the open
//       list scrolling up and down: update time (the engine's frame and
//       layout) and draw time (scene renderer plus a one-pixel read-back),
//       median and worst, beside a bare SDL loop drawing the same images;
//     - memory: the resident size after each of five openings and closings
//       (DRESS_ROUNDS=N for more; it must not grow: the studio releases the
//       loader's bundles);
//     - save: one outfit written to disk with its flush, median of 50.
// The data folder gets a fresh preference store; use a scratch folder.
// Exit status 1 when a target is missed (update median under 1 ms, draw
// within 1.3 x the bare loop, no growth after the second opening).
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/front/bare_draw.h"
#include "bench/support/screen_scene.h"
#include "bench/support/timing.h"
#include "engine/base/log.h"
#include "engine/core/components.h"
#include "engine/core/frame.h"
#include "engine/core/pointer.h"
#include "engine/front/app.h"
#include "engine/front/picture.h"
#include "game/ads/ads.h"
#include "game/config/common_data.h"
#include "game/core/panel.h"
#include "game/core/register.h"
#include "game/dress/dress_data.h"
#include "game/dress/dress_item_mgr.h"
#include "game/dress/dress_panel.h"
#include "game/dress/dress_role.h"
#include "game/dress/register.h"

namespace {

using bench_support::Clock;
using bench_support::Median;
using bench_support::Ms;
using bench_support::Worst;

// Resident and peak resident size in KiB, from /proc.
long StatusKiB(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
  return -1;
}

class DressBench final : public engine::FrontGame {
 public:
  void Start(engine::FrontApp& app) override {
    app_ = &app;
    BuildScene();
    rc_ = Load();
  }
  int rc() const { return rc_; }

 private:
  void BuildScene() {
    bench_support::BuildScreenScene(*app_, std::make_shared<bench_support::NoAds>());
    game::RegisterCorePanels();
    game::RegisterDressPanels();
    game::RegisterDressComponents();
    app_->StepFrame(engine::FrontApp::kFixedStep, false);
  }

  void Finish() {
    bench_front::FinishDrawing(*app_);
  }

  void Draw() {
    app_->renderer().Draw(app_->scene(), app_->screenWidth(), app_->screenHeight());
    Finish();
  }

  // The images of the frame drawn straight with SDL (texts left out), clipped
  // where the scene clips them: the floor any renderer of this scene pays.
  int BareDraw(int h) {
    SDL_Renderer* r = app_->display().renderer();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    int drawn = 0;
    for (engine::Graphic* g : engine::CollectDrawOrder(app_->scene())) {
      auto* img = dynamic_cast<engine::Image*>(g);
      if (!img || !img->sprite || !engine::EnsureSpriteTexture(*img->sprite)) continue;
      const float a = img->color.a * engine::CanvasGroup::EffectiveAlpha(*img->gameObject());
      if (a <= 0) continue;
      engine::Vector3 c[4];
      img->transform().GetWorldCorners(c);
      engine::Vector2 p[4];
      for (int i = 0; i < 4; ++i) p[i] = engine::WorldToScreen(c[i]);
      const float sw = engine::Distance(p[0], p[3]), sh = engine::Distance(p[0], p[1]);
      const float cx = (p[0].x + p[2].x) / 2, cy = static_cast<float>(h) - (p[0].y + p[2].y) / 2;
      auto* tex = static_cast<SDL_Texture*>(img->sprite->texture);
      SDL_SetTextureColorMod(tex, static_cast<Uint8>(img->color.r * 255), static_cast<Uint8>(img->color.g * 255),
                             static_cast<Uint8>(img->color.b * 255));
      SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(a * 255));
      SDL_FRect dst{cx - sw / 2, cy - sh / 2, sw, sh};
      SDL_RenderCopyF(r, tex, nullptr, &dst);
      ++drawn;
    }
    return drawn;
  }

  struct Opening {
    double frames = 0, slowest = 0, firstDraw = 0;
  };

  // Open request to the built studio (61 frames behind the cover), then its first drawn frame.
  Opening OpenStudio() {
    Opening o;
    game::PanelController::Instance().OpenByName("DressPanel", game::DressOpenType::Create, 0);
    auto& pc = game::PanelController::Instance();
    while (!pc.Get("DressPanel") || pc.Get("LoadingPanel")) Step(o);
    const auto t = Clock::now();
    Draw();
    o.firstDraw = Ms(t, Clock::now());
    return o;
  }
  void Step(Opening& o) {
    const auto t = Clock::now();
    app_->StepFrame(engine::FrontApp::kFixedStep, false);
    const double ms = Ms(t, Clock::now());
    o.frames += ms;
    o.slowest = std::max(o.slowest, ms);
  }
  void CloseStudio() {
    game::PanelController::Instance().Close("DressPanel");
    app_->RunFrames(2);
  }

  int Load() {
    auto& pc = game::PanelController::Instance();
    const int h = app_->screenHeight();
    const Opening first = OpenStudio();
    CloseStudio();
    const Opening second = OpenStudio();

    // Animated items on the doll; the longest list open and scrolling.
    auto& data = game::DressData::Instance();
    for (int id : {1001, 2001, 3001, 4008, 17001, 16007, 13003, 11002})
      if (game::DressItem* e = data.Entry(id, "the benchmark")) game::DressItemMgr::Instance().CreateByData(e);
    auto* panel = pc.Get<game::DressPanel>();
    int longest = 1;
    size_t most = 0;
    for (const auto& [slot, list] : data.DressVerticalGroup) {
      size_t shown = 0;
      for (const auto& [id, item] : data.DressAllGridItem)
        if (item->Slot() == slot && item->shown()) ++shown;
      if (shown > most) most = shown, longest = slot;
    }
    panel->OnTabClick(longest);
    engine::ScrollRect* scroll = data.DressVerticalGroup.at(longest)->itemTransform->GetComponent<engine::ScrollRect>();
    app_->RunFrames(30);

    std::vector<double> upd, draw, bare;
    int graphics = 0, images = 0;
    const int frames = 600;
    for (int i = 0; i < frames; ++i) {
      if (scroll) scroll->SetVerticalNormalizedPosition(0.5f + 0.5f * std::sin(i * 0.05f));
      const auto t0 = Clock::now();
      app_->StepFrame(engine::FrontApp::kFixedStep, false);
      const auto t1 = Clock::now();
      Draw();
      const auto t2 = Clock::now();
      images = std::max(images, BareDraw(h));
      Finish();
      const auto t3 = Clock::now();
      upd.push_back(Ms(t0, t1));
      draw.push_back(Ms(t1, t2));
      bare.push_back(Ms(t2, t3));
      graphics = std::max(graphics, app_->renderer().lastStats().graphics);
    }

    // An outfit saved to disk, flushed each time.
    std::vector<double> saves;
    game::CommonData::Instance().currentSaveID = 1;
    for (int i = 0; i < 50; ++i) {
      const auto t = Clock::now();
      game::DressRole::_instance->SaveRole();
      saves.push_back(Ms(t, Clock::now()));
    }
    CloseStudio();

    // Five openings and closings: the resident size after each.
    std::vector<long> rss;
    const char* roundsEnv = std::getenv("DRESS_ROUNDS");
    const int rounds = roundsEnv ? std::max(2, std::atoi(roundsEnv)) : 5;
    for (int i = 0; i < rounds; ++i) {
      OpenStudio();
      app_->RunFrames(30);
      CloseStudio();
      app_->RunFrames(2);
      rss.push_back(StatusKiB("VmRSS"));
    }

    std::printf("studio at %dx%d with %zu items in %zu lists\n", app_->screenWidth(), h,
                game::CommonData::Instance().DressTableData.size(), game::CommonData::Instance().DressPath.size());
    for (const auto& [name, o] : {std::pair{"first", first}, std::pair{"second", second}})
      std::printf("open (%s): %.1f ms of frames behind the cover (slowest frame %.1f ms), first drawn frame %.1f ms\n",
                  name, o.frames, o.slowest, o.firstDraw);
    std::printf("%d frames, doll animating, list of slot %d (%zu entries) scrolling, up to %d graphics\n", frames,
                longest, most, graphics);
    std::printf("update ms: median %.3f worst %.3f\n", Median(upd), Worst(upd));
    std::printf("draw ms:   median %.3f worst %.3f\n", Median(draw), Worst(draw));
    std::printf("bare SDL, same %d images: median %.3f worst %.3f (draw / bare %.2f)\n", images, Median(bare),
                Worst(bare), Median(draw) / std::max(1e-9, Median(bare)));
    std::printf("outfit save with flush: median %.2f ms, worst %.2f ms (50 saves)\n", Median(saves), Worst(saves));
    std::printf("resident KiB after each of %d openings and closings:", rounds);
    for (long k : rss) std::printf(" %ld", k);
    std::printf("; peak %ld\n", StatusKiB("VmHWM"));

    bool ok = true;
    if (Median(upd) >= 1.0) ok = false, std::printf("target missed: update median under 1 ms\n");
    if (Median(draw) > 1.3 * Median(bare)) ok = false, std::printf("target missed: draw within 1.3 x the bare loop\n");
    // Allocator noise aside, the size must settle after the second round.
    if (rss.back() > rss[1] + 2048) ok = false, std::printf("target missed: resident size grows over openings\n");
    return ok ? 0 : 1;
  }

  engine::FrontApp* app_ = nullptr;
  int rc_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  DressBench bench;
  const int rc = engine::FrontApp::Main(argc, argv, &bench);
  return rc != 0 ? rc : bench.rc();
}
