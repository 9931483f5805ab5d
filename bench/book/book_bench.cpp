// The collection book under load.
//
//   build-rel/bench/book/bench_book --headless --size 1080x1920 --frames 0 --data-dir DIR
//     - open: from the open request to the first drawn frame of the book
//       with a card for every suit of the book table (a few of them owned,
//       so both lists fill): the frame that builds it, the first drawn frame
//       after it, and the two together; median and worst of 20 openings;
//     - scroll: 600 frames with the to-win list scrolling up and down:
//       update time (the engine's frame and layout) and draw time (scene
//       renderer plus a one-pixel read-back), median and worst; then the
//       same with the owned list and a group filter on.
// The data folder gets a fresh preference store; use a scratch folder.
// Exit status 1 when a target is missed (scrolling update median under 0.5 ms).
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/front/bare_draw.h"
#include "bench/support/screen_scene.h"
#include "bench/support/timing.h"
#include "engine/core/components.h"
#include "engine/front/app.h"
#include "game/ads/ads.h"
#include "game/book/book_panel.h"
#include "game/book/register.h"
#include "game/config/common_data.h"
#include "game/core/panel.h"
#include "game/core/register.h"
#include "game/dress/register.h"
#include "game/state/const_class.h"
#include "game/state/prefs_data.h"

namespace {

using bench_support::Clock;
using bench_support::Median;
using bench_support::Ms;
using bench_support::Worst;

struct Times {
  std::vector<double> update, draw;
};

class BookBench final : public engine::FrontGame {
 public:
  void Start(engine::FrontApp& app) override {
    app_ = &app;
    BuildScene();
    rc_ = Run();
  }
  int rc() const { return rc_; }

 private:
  void BuildScene() {
    bench_support::BuildScreenScene(*app_, std::make_shared<bench_support::NoAds>());
    game::RegisterCorePanels();
    game::RegisterBookPanels();
    game::RegisterDressPanels();
    game::RegisterDressComponents();
    app_->StepFrame(engine::FrontApp::kFixedStep, false);
  }

  void Draw() {
    app_->renderer().Draw(app_->scene(), app_->screenWidth(), app_->screenHeight());
    bench_front::FinishDrawing(*app_);
  }

  // Open request to the first drawn frame: the frame that builds the book,
  // then its drawing. Returns {build, draw}.
  std::pair<double, double> Open() {
    auto& pc = game::PanelController::Instance();
    const auto t0 = Clock::now();
    pc.OpenByName("BookPanel");
    while (!pc.Get("BookPanel")) app_->StepFrame(engine::FrontApp::kFixedStep, false);
    app_->StepFrame(engine::FrontApp::kFixedStep, false);
    const auto t1 = Clock::now();
    Draw();
    const auto t2 = Clock::now();
    return {Ms(t0, t1), Ms(t1, t2)};
  }
  void Close() {
    game::PanelController::Instance().Close(game::BookPanel::kTypeName);
    app_->RunFrames(20);
  }

  Times Scroll(engine::ScrollRect* scroll, int frames) {
    Times t;
    for (int i = 0; i < frames; ++i) {
      if (scroll) scroll->SetVerticalNormalizedPosition(0.5f + 0.5f * std::sin(i * 0.05f));
      const auto t0 = Clock::now();
      app_->StepFrame(engine::FrontApp::kFixedStep, false);
      const auto t1 = Clock::now();
      Draw();
      const auto t2 = Clock::now();
      t.update.push_back(Ms(t0, t1));
      t.draw.push_back(Ms(t1, t2));
    }
    return t;
  }

  int Run() {
    // The starting bundles' suits and the sign-in suit owned, so that both lists have cards.
    game::PrefsData::Instance().SetInt(game::ConstClass::SigninDay, 7);
    int suits = 0;
    for (const auto& [id, row] : game::CommonData::Instance().BookTable)
      if (row.isSuit == static_cast<int>(game::SuitType::Suit)) ++suits;

    std::vector<double> build, draw, total;
    const int openings = 20;
    for (int i = 0; i < openings; ++i) {
      const auto [b, d] = Open();
      build.push_back(b);
      draw.push_back(d);
      total.push_back(b + d);
      if (i + 1 < openings) Close();
    }

    auto* book = game::PanelController::Instance().Get<game::BookPanel>();
    if (!book) {
      std::printf("the book did not open\n");
      return 1;
    }
    app_->RunFrames(30);  // popped fully open
    const int cards = static_cast<int>(book->BookDict.size());
    const size_t ownedCards = book->AlreadyTransform->gameObject()->children().size();
    auto* toWin = book->lockedScrollView->GetComponent<engine::ScrollRect>();
    const int frames = 600;
    const Times head = Scroll(toWin, frames);
    book->ShowTab(false);
    if (auto* tab = game::CommonData::Instance().BookGroupButtonArr[0]) tab->Select();
    auto* owned = book->UnlockSuit->GetComponent<engine::ScrollRect>();
    const Times already = Scroll(owned, frames);
    Close();

    std::printf("book at %dx%d: %d suit cards (%d rows in the table), %zu owned\n", app_->screenWidth(),
                app_->screenHeight(), cards, suits, ownedCards);
    std::printf("open request to first drawn frame, %d openings: median %.2f ms, worst %.2f ms\n", openings,
                Median(total), Worst(total));
    std::printf("  building frame: median %.2f ms, worst %.2f ms; first draw: median %.2f ms, worst %.2f ms\n",
                Median(build), Worst(build), Median(draw), Worst(draw));
    std::printf("to-win list scrolling, %d frames: update median %.3f ms worst %.3f ms; draw median %.3f ms worst %.3f ms\n",
                frames, Median(head.update), Worst(head.update), Median(head.draw), Worst(head.draw));
    std::printf("owned list, group 0, scrolling:    update median %.3f ms worst %.3f ms; draw median %.3f ms worst %.3f ms\n",
                Median(already.update), Worst(already.update), Median(already.draw), Worst(already.draw));

    bool ok = true;
    if (!toWin || !owned) ok = false, std::printf("the book has no scroll view to scroll\n");
    if (Median(head.update) >= 0.5 || Median(already.update) >= 0.5)
      ok = false, std::printf("target missed: scrolling update median under 0.5 ms\n");
    return ok ? 0 : 1;
  }

  engine::FrontApp* app_ = nullptr;
  int rc_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  BookBench bench;
  const int rc = engine::FrontApp::Main(argc, argv, &bench);
  return rc != 0 ? rc : bench.rc();
}
