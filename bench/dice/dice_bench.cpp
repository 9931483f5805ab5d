// The dice board under load, and pictures of the board's screens.
//
//   build/bench/dice/bench_dice --headless --size 1080x1920 --frames 0 --data-dir DIR [--seed N]
//       600 frames of the board during a walk with a coin burst in flight:
//       the frame's update time (the engine's frame and layout, no drawing)
//       and the draw time (scene renderer plus a one-pixel read-back, which
//       waits for the GPU or llvmpipe), median and worst, with the number of
//       graphics drawn; beside it a bare SDL loop that draws the same images
//       (same textures, screen rectangles, angles and tints, texts left out)
//       in alternate frames; and the time from the open request of the dice
//       panel to its first drawn frame (first and second opening).
//   DICE_SHOTS=FOLDER build/bench/dice/bench_dice --headless --size 1080x1920 --frames 0 --data-dir DIR
//       writes home.png, board.png, gold_popup.png, coin_burst.png, step_ad_offer.png,
//       suit_popup.png, step_chooser.png, wheel_reward.png and lucky.png into FOLDER.
// The data folder gets a fresh preference store; use a scratch folder.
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
#include "engine/base/log.h"
#include "engine/core/components.h"
#include "engine/core/frame.h"
#include "engine/core/pointer.h"
#include "engine/core/random.h"
#include "engine/front/app.h"
#include "engine/front/picture.h"
#include "game/ads/ads.h"
#include "game/config/language_manager.h"
#include "game/config/loader.h"
#include "game/core/language_text.h"
#include "game/core/panel.h"
#include "game/currency/currency_collect.h"
#include "game/dice/addappoint_panel.h"
#include "game/dice/dice_panel.h"
#include "game/dice/dice_start_panel.h"
#include "game/state/game_data.h"
#include "game/wheel/turn_reward_panel.h"

namespace {

using bench_support::Clock;
using bench_support::Median;
using bench_support::Ms;

// Videos that pay out at once (the pictures and the load need no overlay).
class InstantAds final : public game::IAds {
 public:
  void InitAds() override {}
  bool PlayStimulateAds(game::AdCallback onReward, const std::string&) override {
    if (onReward) onReward();
    return true;
  }
  void PlayInsertAds(game::AdCallback, const std::string&) override {}
  void ShowBanner(int) override {}
  void HideBanner() override {}
  void JumpToPrivacyPolicyView() override {}
  void JumpToUserAgreementView() override {}
};

class DiceBench final : public engine::FrontGame {
 public:
  void Start(engine::FrontApp& app) override {
    app_ = &app;
    BuildScene();
    const char* shots = std::getenv("DICE_SHOTS");
    rc_ = shots ? Shots(shots) : Load();
  }
  int rc() const { return rc_; }

 private:
  void BuildScene() {
    bench_support::BuildScreenScene(*app_, std::make_shared<InstantAds>());
    game::RegisterCurrencyComponents();
    game::LanguageText::Register();
    app_->StepFrame(engine::FrontApp::kFixedStep, false);
  }

  void Run(double seconds) { app_->AdvanceSeconds(seconds); }

  bool Shot(const std::string& dir, const std::string& name) {
    engine::Picture pic;
    std::string err;
    if (!app_->Capture(pic, &err) || !engine::WritePng(pic, dir + "/" + name, &err)) {
      engine::Log::Error("cannot write {}: {}", name, err);
      return false;
    }
    engine::Log::Info("wrote {}/{}", dir, name);
    return true;
  }

  int Shots(const std::string& dir) {
    auto& pc = game::PanelController::Instance();
    bool ok = true;
    game::DiceData::Instance().GameDatas().SetEnergy(25);
    pc.Open<game::DiceStartPanel>();
    Run(0.6);
    ok &= Shot(dir, "home.png");

    game::GameData::Instance().SetWishGold(1280);
    pc.Open<game::DicePanel>();
    Run(1.6);
    ok &= Shot(dir, "board.png");

    auto& list = game::DiceData::Instance().DiceGridList;
    list[1]->OnTrigger();  // a gold cell: the popup with its ad offer
    Run(0.5);
    ok &= Shot(dir, "gold_popup.png");
    pc.Close("BookRewardPanel");
    Run(0.55);  // spread and hover done, gathering under way
    ok &= Shot(dir, "coin_burst.png");
    Run(2.0);

    pc.Open<game::AddappointAdsPanel>();
    Run(0.3);
    ok &= Shot(dir, "step_ad_offer.png");
    pc.Close("AddappointAdsPanel");

    for (auto* cell : list)
      if (cell->m_table.gridType == static_cast<int>(game::GridInstanceType::DressSuit)) {
        cell->OnTrigger();
        break;
      }
    Run(0.5);
    ok &= Shot(dir, "suit_popup.png");
    pc.Close("BookRewardSuitPanel");
    Run(0.1);

    pc.Open<game::AddappointPanel>();
    if (auto* chooser = pc.Get<game::AddappointPanel>()) chooser->Choose(4);
    Run(0.3);
    ok &= Shot(dir, "step_chooser.png");
    pc.Close("AddappointPanel");

    game::TurnRewardType reward;
    reward.num = 300;
    reward.des = game::LanguageManager::Instance().Text(10224);
    reward.sprite = game::LoaderManager::Instance().loader->GetSpriteFromAB("dicecommon", "金币3");
    pc.Open<game::TurnRewardPanel>(reward);
    Run(1.8);
    ok &= Shot(dir, "wheel_reward.png");
    pc.Close("TurnRewardPanel");

    pc.Close("DicePanel");
    Run(0.1);
    pc.Open<game::LuckyPanel>();
    Run(0.5);
    ok &= Shot(dir, "lucky.png");
    return ok ? 0 : 1;
  }

  // One-pixel read-back: the draw is finished when it returns.
  void Finish() {
    bench_front::FinishDrawing(*app_);
  }

  // The images of the current frame drawn straight with SDL: the floor any
  // renderer of this scene has to pay. Texts are left out.
  int BareDraw(int w, int h) {
    SDL_Renderer* r = app_->display().renderer();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    int drawn = 0;
    for (engine::Graphic* g : engine::CollectDrawOrder(app_->scene())) {
      auto* img = dynamic_cast<engine::Image*>(g);
      if (!img || !img->sprite || !engine::EnsureSpriteTexture(*img->sprite)) continue;
      engine::Vector3 c[4];
      img->transform().GetWorldCorners(c);
      engine::Vector2 p[4];
      for (int i = 0; i < 4; ++i) p[i] = engine::WorldToScreen(c[i]);
      const float sw = engine::Distance(p[0], p[3]), sh = engine::Distance(p[0], p[1]);
      const float cx = (p[0].x + p[2].x) / 2, cy = static_cast<float>(h) - (p[0].y + p[2].y) / 2;
      const float angle = -std::atan2(p[3].y - p[0].y, p[3].x - p[0].x) * engine::kRad2Deg;
      auto* tex = static_cast<SDL_Texture*>(img->sprite->texture);
      const float a = img->color.a * engine::CanvasGroup::EffectiveAlpha(*img->gameObject());
      SDL_SetTextureColorMod(tex, static_cast<Uint8>(img->color.r * 255), static_cast<Uint8>(img->color.g * 255),
                             static_cast<Uint8>(img->color.b * 255));
      SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(a * 255));
      SDL_FRect dst{cx - sw / 2, cy - sh / 2, sw, sh};
      SDL_RenderCopyExF(r, tex, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
      ++drawn;
    }
    (void)w;
    return drawn;
  }

  int Load() {
    auto& pc = game::PanelController::Instance();
    engine::Scene& scene = app_->scene();
    const int w = app_->screenWidth(), h = app_->screenHeight();
    auto& renderer = app_->renderer();

    // Open request to first drawn frame.
    const auto o0 = Clock::now();
    pc.Open<game::DicePanel>();
    app_->StepFrame(engine::FrontApp::kFixedStep, false);
    renderer.Draw(scene, w, h);
    Finish();
    const double openMs = Ms(o0, Clock::now());
    pc.Close("DicePanel");
    Run(0.1);
    const auto o1 = Clock::now();
    pc.Open<game::DicePanel>();
    app_->StepFrame(engine::FrontApp::kFixedStep, false);
    renderer.Draw(scene, w, h);
    Finish();
    const double reopenMs = Ms(o1, Clock::now());
    Run(1.2);  // the cells fly in, the role stands on its cell

    // A walk of six steps with a burst of coins in flight; a new walk and a
    // new burst start whenever the last one has ended.
    game::DiceRole* role = game::DiceData::Instance().RoleIns;
    std::vector<double> upd, draw, bare;
    int graphics = 0, bareImages = 0;
    const int frames = 600;
    for (int i = 0; i < frames; ++i) {
      role = game::DiceData::Instance().RoleIns;
      if (role && !role->isMove) {
        // Land on a cell that opens nothing (positions after a walk of 6 wrap around).
        engine::StartRoutineDetached(*pc.Get("DicePanel"),
                                     role->MoveTo(game::DiceData::Instance().GameDatas().CurrentPos() + 6, 1, false));
      }
      if (auto* fx = game::UICurrentcyCollect::_instance.get(); fx && !fx->isPlaying()) fx->BoombToCollectCurrency(10);
      const auto t0 = Clock::now();
      app_->StepFrame(engine::FrontApp::kFixedStep, false);
      const auto t1 = Clock::now();
      renderer.Draw(scene, w, h);
      Finish();
      const auto t2 = Clock::now();
      bareImages = std::max(bareImages, BareDraw(w, h));
      Finish();
      const auto t3 = Clock::now();
      upd.push_back(Ms(t0, t1));
      draw.push_back(Ms(t1, t2));
      bare.push_back(Ms(t2, t3));
      graphics = std::max(graphics, renderer.lastStats().graphics);
    }
    std::printf("board at %dx%d, %d frames, walk + coin burst, up to %d graphics drawn\n", w, h, frames, graphics);
    std::printf("update ms: median %.3f worst %.3f\n", Median(upd), *std::max_element(upd.begin(), upd.end()));
    std::printf("draw ms:   median %.3f worst %.3f\n", Median(draw), *std::max_element(draw.begin(), draw.end()));
    std::printf("bare SDL, same %d images: median %.3f worst %.3f (draw / bare %.2f)\n", bareImages, Median(bare),
                *std::max_element(bare.begin(), bare.end()), Median(draw) / std::max(1e-9, Median(bare)));
    std::printf("dice panel open request to first drawn frame: %.1f ms (first opening), %.1f ms (second)\n", openMs,
                reopenMs);
    const bool ok = Median(upd) < 1.0 && *std::max_element(upd.begin(), upd.end()) < 4.0;
    if (!ok) std::printf("target missed: update median under 1 ms, worst under 4 ms\n");
    return ok ? 0 : 1;
  }

  engine::FrontApp* app_ = nullptr;
  int rc_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  DiceBench bench;
  const int rc = engine::FrontApp::Main(argc, argv, &bench);
  return rc != 0 ? rc : bench.rc();
}
