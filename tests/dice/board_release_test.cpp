// The board keeps drawing when every bundle is released while it is open (a
// studio releases them as it closes, after the board has opened).
#include <gtest/gtest.h>

#include <cmath>

#include "board_fixture.h"
#include "engine/front/picture.h"
#include "engine/front/scene_renderer.h"
#include "engine/front/sprite_bundles.h"
#include "engine/front/text.h"
#include "game/config/loader.h"
#include "game/dice/dice_panel.h"
#include "tests/front/test_support.h"

namespace {

using fronttest::kH;
using fronttest::kW;

// Draws the open board offscreen before and after a full bundle release and compares one pixel at
// the centre of the die and of each cell. SetUp gives the scene a real renderer, sprite source and
// bundle loader, Draw renders it into a picture, and At samples that picture. The release must
// come between the two draws, with no time run in between, so that the pictures differ only by its
// effect.
class BoardRelease : public dice_test::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    SDL_Renderer* r = fronttest::HeadlessDisplay().renderer();
    sprites_ = std::make_shared<engine::BundleSpriteSource>(r);
    engine::SpriteSource::Install(sprites_);
    // The loader shares the sprite source's registry, and it gets the renderer before Init
    // installs it.
    game::AssetBundleLoader::SetRenderer(r, sprites_->registry());
    game::LoaderManager::ResetInstance();
    game::LoaderManager::Instance().Init(std::make_unique<game::AssetBundleLoader>());
    auto* cam = scene_->Create("Main Camera")->AddComponent<engine::Camera>();
    cam->screenSize = engine::Vector2(kW, kH);
    engine::Camera::SetMain(cam);
    engine::GameObject* root = scene_->Find("CanvasRoot");
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>();
  }
  // Takes things down from user to owner: panels and loader first, then the scene, then the
  // installed source. The member sprites_ still holds that source, so its bundles can be released
  // last, when no scene object is left to draw them.
  void TearDown() override {
    game::PanelController::ResetInstance();
    game::LoaderManager::ResetInstance();
    engine::Frame::ResetTiming();
    scene_.reset();
    engine::SpriteSource::Install(nullptr);
    game::AssetBundleLoader::SetRenderer(nullptr, nullptr);
    sprites_->ReleaseEverything();
    BoardTest::TearDown();
  }

  engine::Picture Draw() {
    scene_->RunLayout();
    engine::SceneRenderer renderer(fronttest::HeadlessDisplay().renderer(), fonts_);
    // Black marks a spot where nothing was drawn; the test relies on this.
    renderer.clearColor = engine::Color::black();
    renderer.waitForPictures = true;
    return fronttest::DrawOffscreen(renderer, *scene_);
  }
  // The pixel at an object's centre (screen pixels, y up, into picture rows).
  static std::array<int, 3> At(const engine::Picture& p, engine::GameObject& obj) {
    const engine::Vector2 c = engine::PointerInput::ScreenCenterOf(obj);
    const int x = std::clamp(static_cast<int>(c.x), 0, p.width - 1);
    // Screen y grows upwards but picture rows run down, so y = 0 reads row height - 1. The clamp
    // keeps a centre outside the picture from indexing past the pixels.
    const int y = std::clamp(p.height - 1 - static_cast<int>(c.y), 0, p.height - 1);
    const uint8_t* px = &p.rgb[(static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 3];
    return {px[0], px[1], px[2]};
  }

  engine::FontLibrary fonts_;
  std::shared_ptr<engine::BundleSpriteSource> sprites_;
};

TEST_F(BoardRelease, ReleasingEveryBundleWithTheBoardOpenKeepsItsDieAndCellsDrawn) {
  auto* panel = PC().Open<game::DicePanel>();
  ASSERT_NE(panel, nullptr);
  Seconds(1.5);  // the cells have flown in
  // One roll: the die then shows its face from the loader's bundle.
  Press(panel, "BG/DiceGO/GOButton");
  Seconds(8);
  // The roll is random, so any landing window may be open; left there, it could cover the probed
  // centres.
  for (const char* window : {"BookRewardPanel", "BookRewardSuitPanel", "TurnRewardPanel", "AddappointPanel",
                             "AddappointAdsPanel"}) {
    PC().Close(window);
  }
  Seconds(1);
  engine::Image& die = panel->Get<engine::Image>("BG/DiceGO/GOButton/dice");
  ASSERT_NE(die.sprite, nullptr);
  ASSERT_EQ(die.sprite->bundle, "thumb/dicecommon") << "the face comes from the board's bundle";
  std::vector<engine::GameObject*> probes = {die.gameObject()};
  for (auto* cell : Dice().DiceGridList) probes.push_back(cell->transform->gameObject());
  // The die plus the 24 cells.
  ASSERT_EQ(probes.size(), 25u);

  const engine::Picture before = Draw();
  for (engine::GameObject* o : probes) {
    // Without this check, two black pictures would match and the comparison below would pass.
    ASSERT_NE(At(before, *o), (std::array<int, 3>{0, 0, 0})) << o->Path() << " draws before the release";
  }
  const engine::SpritePtr oldDie = die.sprite;
  game::LoaderManager::Instance().loader->UnloadUnUsedAtlas(true);
  EXPECT_TRUE(oldDie->released) << "the sprites handed out are released, as the loader promises";

  const engine::Picture after = Draw();
  for (engine::GameObject* o : probes) {
    SCOPED_TRACE(o->Path());
    const auto a = At(before, *o), b = At(after, *o);
    // Each colour channel may differ by at most 2: 120 against 122 passes, 123 fails.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[static_cast<size_t>(k)], b[static_cast<size_t>(k)], 2);
  }
  EXPECT_NE(die.sprite, oldDie);
  // The die still changes face afterwards, from the reopened bundle.
  Press(panel, "BG/DiceGO/GOButton");
  ASSERT_NE(die.sprite, nullptr);
  EXPECT_FALSE(die.sprite->released);
  // Press runs only 0.25 s, so the die is still in its spin. Names are compared because a reloaded
  // copy of the same face would already be a different object.
  EXPECT_NE(die.sprite->name, oldDie->name) << "spinning";
}

}  // namespace
