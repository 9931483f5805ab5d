// The room studio under load: a room of 50 placed items (5 dolls wearing the
// shipped princess outfits, 25 decorations, 10 speech bubbles with text, 10
// word stickers) on a background.
//
//   build-rel/bench/room/bench_room --headless --size 1080x1920 --frames 0 --data-dir DIR
//     - open: the open request to the room fully built behind its loading
//       cover (the lists, 5 doll entries, the room file read and its 50
//       items placed): the frames' time, the slowest frame (the build
//       itself) and the first drawn frame, for two openings;
//     - drag: one decoration dragged round in circles by the pointer: the
//       update (the pointer's move with its hit test, the engine's frame and
//       layout) in thread CPU time over 3000 frames without drawing; then
//       600 frames each also drawn: update time (wall and CPU; a software
//       renderer drawing in between leaves the caches cold, so it reads
//       higher), draw time (scene renderer plus a one-pixel read-back),
//       median and worst, beside a bare SDL loop drawing the same images;
//     - save: the room file written with its flush to disk, median of 50;
//     - picture: the screenshot mode's picture, frames drawn and paced at
//       60 per second from the tap to the toast: how many, the slowest, the
//       main thread's time beyond a drawn frame's median summed over them,
//       and the wall time (the PNG is written on a worker meanwhile).
// The data folder gets a fresh preference store; use a scratch folder.
// Exit status 1 when a target is missed (update CPU median under 0.5 ms
// without drawing, draw within 1.3 x the bare loop, the picture saved).
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench/front/bare_draw.h"
#include "bench/support/screen_scene.h"
#include "bench/support/timing.h"
#include "engine/base/log.h"
#include "engine/core/components.h"
#include "engine/core/frame.h"
#include "engine/core/pointer.h"
#include "engine/front/app.h"
#include "game/ads/ads.h"
#include "game/config/common_data.h"
#include "game/core/panel.h"
#include "game/core/register.h"
#include "game/dress/outfit_files.h"
#include "game/dress/register.h"
#include "game/room/register.h"
#include "game/room/room_data.h"
#include "game/room/room_move_item.h"
#include "game/room/room_panel.h"
#include "game/share/register.h"
#include "game/state/game_data.h"
#include "game/state/local_data_manager.h"

namespace {

using bench_support::Clock;
using bench_support::Median;
using bench_support::Ms;
using bench_support::ThreadCpuMs;
using bench_support::Worst;

constexpr int kDolls = 5;
constexpr int kDecorations = 25, kBubbles = 10, kWords = 10;

class RoomBench final : public engine::FrontGame {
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
    game::RegisterDressComponents();
    game::RegisterRoomComponents();
    game::RegisterShareComponents();
    game::RegisterRoomPanels();
    app_->StepFrame(engine::FrontApp::kFixedStep, false);
  }

  void Draw() {
    app_->renderer().Draw(app_->scene(), app_->screenWidth(), app_->screenHeight());
    bench_front::FinishDrawing(*app_);
  }

  struct Opening {
    double frames = 0, slowest = 0, firstDraw = 0;
  };

  Opening OpenRoom() {
    Opening o;
    auto& pc = game::PanelController::Instance();
    pc.OpenByName("RoomPanel");
    while (!pc.Get("RoomPanel") || pc.Get("LoadingPanel")) {
      const auto t = Clock::now();
      app_->StepFrame(engine::FrontApp::kFixedStep, false);
      const double ms = Ms(t, Clock::now());
      o.frames += ms;
      o.slowest = std::max(o.slowest, ms);
    }
    const auto t = Clock::now();
    Draw();
    o.firstDraw = Ms(t, Clock::now());
    return o;
  }
  void CloseRoom() {
    game::PanelController::Instance().Close("RoomPanel");
    app_->RunFrames(2);
    game::LocalDataManager::Instance().Flush();
  }

  // The items of a category in table order.
  static std::vector<int> Rows(game::RoomMoveType type) {
    std::vector<int> ids;
    for (const auto& [id, row] : game::RoomData::Instance().RoomTableData)
      if (row.categoryId == static_cast<int>(type)) ids.push_back(id);
    return ids;
  }

  // The five princess outfits as saved dolls 1 to 5, then the room of 50
  // items written to its file.
  bool Furnish() {
    OpenRoom();
    app_->RunFrames(120);  // the princess records are copied meanwhile
    for (int n = 1; n <= kDolls; ++n) {
      auto role = game::OutfitFiles::ReadRelative("/TestPrincessData/Princess_" + std::to_string(n) + ".data");
      if (!role) {
        std::printf("princess %d has no record (the room copies them from the streaming folder)\n", n);
        return false;
      }
      role->SaveNameID = n;
      if (!game::OutfitFiles::Save(*role)) return false;
    }
    game::GameData::Instance().SetBodySaveSum(kDolls);
    CloseRoom();
    OpenRoom();
    auto* room = game::PanelController::Instance().Get<game::RoomPanel>();
    auto& mgr = game::RoomItemMgr::Instance();
    const std::vector<int> bgs = Rows(game::RoomMoveType::Bg);
    if (!bgs.empty()) room->SetBGID(bgs[bgs.size() / 2]);
    int k = 0;
    // Scattered over the room on a loose spiral, each a little turned in size.
    auto place = [&k](game::RoomMoveItem* item) {
      if (!item) return;
      const float a = static_cast<float>(k) * 2.4f, r = 60.0f + 7.5f * static_cast<float>(k);
      item->rect().SetAnchoredPosition({r * std::cos(a) * 0.9f, r * std::sin(a) * 1.4f});
      const float s = 0.92f + 0.04f * static_cast<float>(k % 5);
      item->rect().SetLocalScale({s, s, 1});
      if (k % 7 == 3) item->Turn();
      ++k;
    };
    for (int n = 1; n <= kDolls; ++n)
      if (auto role = game::OutfitFiles::Read(n)) {
        game::RoomMoveItem* doll = mgr.CreateDoll(*role);
        place(doll);
        if (doll) doll->rect().SetLocalScale({0.8f, 0.8f, 1});
      }
    const std::pair<game::RoomMoveType, int> kinds[] = {{game::RoomMoveType::Decorate, kDecorations},
                                                        {game::RoomMoveType::Chat, kBubbles},
                                                        {game::RoomMoveType::Word, kWords}};
    for (const auto& [type, count] : kinds) {
      const std::vector<int> ids = Rows(type);
      if (ids.empty()) return false;
      for (int i = 0; i < count; ++i) {
        game::RoomMoveItem* item = mgr.CreateItem(type, ids[static_cast<size_t>(i) % ids.size()]);
        if (item && type == game::RoomMoveType::Chat) item->SetText("Tea at four, bring the cake! " + std::to_string(i));
        place(item);
      }
    }
    app_->RunFrames(2);
    const size_t placed = Placed(room).size();
    if (placed != kDolls + kDecorations + kBubbles + kWords) {
      std::printf("only %zu items were placed\n", placed);
      return false;
    }
    CloseRoom();
    return true;
  }

  static std::vector<game::RoomMoveItem*> Placed(game::RoomPanel* room) {
    std::vector<game::RoomMoveItem*> out;
    if (!room || !room->Content.get()) return out;
    for (const auto& child : room->Content->children())
      if (!child->IsDestroyed())
        if (auto* item = child->GetComponent<game::RoomMoveItem>()) out.push_back(item);
    return out;
  }

  int Load() {
    if (!Furnish()) return 1;
    const Opening first = OpenRoom();
    app_->RunFrames(30);
    CloseRoom();
    const Opening second = OpenRoom();
    app_->RunFrames(30);
    auto* room = game::PanelController::Instance().Get<game::RoomPanel>();
    std::vector<game::RoomMoveItem*> items = Placed(room);
    const size_t placed = items.size();

    // The front-most decoration, lifted by the finger at its centre and
    // carried round in circles.
    game::RoomMoveItem* lifted = nullptr;
    for (auto it = items.rbegin(); it != items.rend() && !lifted; ++it)
      if ((*it)->moveType == game::RoomMoveType::Decorate) lifted = *it;
    if (!lifted) return 1;
    lifted->rect().SetAnchoredPosition({0, 0});
    lifted->BringToFront();
    app_->RunFrames(2);
    engine::PointerInput& finger = app_->pointer();
    const engine::Vector2 centre = engine::WorldToScreen(lifted->rect().position());
    finger.PointerDown(centre);
    app_->StepFrame(engine::FrontApp::kFixedStep, false);

    auto circle = [&centre](int i) {
      const float a = static_cast<float>(i) * 0.06f;
      return engine::Vector2{centre.x + 220 * std::cos(a) - 220, centre.y + 300 * std::sin(a)};
    };
    // The update alone, frame after frame.
    std::vector<double> alone;
    for (int i = 0; i < 3000; ++i) {
      const double c0 = ThreadCpuMs();
      finger.PointerMove(circle(i));
      app_->StepFrame(engine::FrontApp::kFixedStep, false);
      alone.push_back(ThreadCpuMs() - c0);
    }
    // Each frame updated and drawn.
    std::vector<double> upd, cpu, draw, bare;
    engine::Vector2 last = centre;
    int graphics = 0, images = 0;
    const int frames = 600;
    for (int i = 0; i < frames; ++i) {
      const engine::Vector2 at = circle(i);
      last = at;
      const auto t0 = Clock::now();
      const double c0 = ThreadCpuMs();
      finger.PointerMove(at);
      app_->StepFrame(engine::FrontApp::kFixedStep, false);
      const double c1 = ThreadCpuMs();
      const auto t1 = Clock::now();
      Draw();
      const auto t2 = Clock::now();
      images = std::max(images, bench_front::BareDraw(*app_));
      bench_front::FinishDrawing(*app_);
      const auto t3 = Clock::now();
      upd.push_back(Ms(t0, t1));
      cpu.push_back(c1 - c0);
      draw.push_back(Ms(t1, t2));
      bare.push_back(Ms(t2, t3));
      graphics = std::max(graphics, app_->renderer().lastStats().graphics);
    }
    const bool moved = engine::Distance(engine::WorldToScreen(lifted->rect().position()), last) < 2.0f;
    finger.PointerUp(last);
    app_->RunFrames(2);

    // The room file written and flushed to disk.
    std::vector<double> saves;
    for (int i = 0; i < 50; ++i) {
      const auto t = Clock::now();
      room->Save();
      game::LocalDataManager::Instance().Flush();
      saves.push_back(Ms(t, Clock::now()));
    }

    // A picture of the room, every frame drawn as a window draws it.
    room->OpenScreen();
    auto drawnFrame = [this] {
      const auto t = Clock::now();
      app_->StepFrame(engine::FrontApp::kFixedStep, true);
      bench_front::FinishDrawing(*app_);
      const double ms = Ms(t, Clock::now());
      // Paced like a window at 60 frames a second, so the worker's write
      // takes the frames it would take.
      const auto rest = std::chrono::microseconds(16667) - (Clock::now() - t);
      if (rest.count() > 0) std::this_thread::sleep_for(rest);
      return ms;
    };
    std::vector<double> idle;
    for (int i = 0; i < 60; ++i) idle.push_back(drawnFrame());
    const double idleMedian = Median(idle);
    std::vector<double> shot;
    const auto s0 = Clock::now();
    room->StartCapture(false);
    while (room->capturing() && shot.size() < 600) shot.push_back(drawnFrame());
    const double shotWall = Ms(s0, Clock::now());
    double beyond = 0;
    for (double ms : shot) beyond += std::max(0.0, ms - idleMedian);
    const bool saved = !room->screenshotPath.empty();
    CloseRoom();

    std::printf("room at %dx%d: %zu placed items (%d dolls), %zu categories\n", app_->screenWidth(),
                app_->screenHeight(), placed, kDolls, game::CommonData::Instance().RoomPath.size());
    for (const auto& [name, o] : {std::pair{"first", first}, std::pair{"second", second}})
      std::printf("open (%s): %.1f ms of frames behind the cover (slowest frame %.1f ms), first drawn frame %.1f ms\n",
                  name, o.frames, o.slowest, o.firstDraw);
    std::printf("%d frames, one decoration dragged in circles%s, up to %d graphics\n", frames,
                moved ? "" : " (it did not follow the finger!)", graphics);
    std::printf("update ms, 3000 frames without drawing: thread CPU median %.3f worst %.3f\n", Median(alone),
                Worst(alone));
    std::printf("update ms, each frame also drawn: median %.3f worst %.3f; thread CPU median %.3f worst %.3f\n",
                Median(upd), Worst(upd), Median(cpu), Worst(cpu));
    std::printf("draw ms:   median %.3f worst %.3f\n", Median(draw), Worst(draw));
    std::printf("bare SDL, same %d images: median %.3f worst %.3f (draw / bare %.2f)\n", images, Median(bare),
                Worst(bare), Median(draw) / std::max(1e-9, Median(bare)));
    std::printf("room save with flush: median %.2f ms, worst %.2f ms (50 saves)\n", Median(saves), Worst(saves));
    std::printf("picture%s: %zu drawn frames from the tap to the toast (%.0f ms), slowest %.2f ms beside a drawn "
                "frame's median %.2f ms; main thread beyond that: %.2f ms in all\n",
                saved ? "" : " (not saved!)", shot.size(), shotWall, Worst(shot), idleMedian, beyond);

    bool ok = moved && saved;
    if (Median(alone) >= 0.5) ok = false, std::printf("target missed: update under 0.5 ms during a drag\n");
    if (Median(draw) > 1.3 * Median(bare)) ok = false, std::printf("target missed: draw within 1.3 x the bare loop\n");
    return ok ? 0 : 1;
  }

  engine::FrontApp* app_ = nullptr;
  int rc_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  RoomBench bench;
  const int rc = engine::FrontApp::Main(argc, argv, &bench);
  return rc != 0 ? rc : bench.rc();
}
