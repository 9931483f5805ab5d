// The rating reward window with the shipped template and texts.
#include <gtest/gtest.h>

#include "engine/base/resources.h"
#include "engine/core/frame.h"
#include "engine/core/pointer.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "game/config/common_data.h"
#include "game/config/language_manager.h"
#include "game/core/panel.h"
#include "game/daily/rate_award_panel.h"
#include "tests/support/canvas_scene.h"

namespace {

// Opens the rating reward window in a scene built by hand and checks its layer, its two texts, its
// back key and the way it closes. SetUp points at the content before it loads tables and texts,
// and makes the scene current before the canvases are built, so the window finds all of these when
// it opens. The controller and the current scene are shared by the whole process, which is why
// each test builds and drops them itself.
class RateAwardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetBuiltinRoot(DRESSUP_CONTENT);
    engine::Templates::ClearCache();
    engine::Frame::ResetTiming();
    game::CommonData::Reset();
    game::CommonData::Instance().Init();
    game::LanguageManager::Instance().SetSystemLanguage(game::SystemLanguage::English);
    game::LanguageManager::Instance().Init();
    scene_ = std::make_unique<engine::Scene>();
    engine::Scene::SetCurrent(scene_.get());
    engine::Camera::SetMain(scene_->Create("Main Camera")->AddComponent<engine::Camera>());
    engine::GameObject* root = test_support::BuildCanvasRoot(*scene_);
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>();
    engine::Frame::Run(1);
  }
  void TearDown() override {
    // The controller goes first, while the scene that holds its panels' objects still exists.
    game::PanelController::ResetInstance();
    engine::Frame::ResetTiming();
    scene_.reset();
    game::CommonData::Reset();
  }
  std::unique_ptr<engine::Scene> scene_;
};

TEST_F(RateAwardTest, ThanksOnTheTopLayerAndItsYesButtonClosesIt) {
  auto* panel = game::PanelController::Instance().Open<game::RateAwardPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->root()->parent()->name(), "CanvasTips");
  EXPECT_EQ(panel->root()->FindComponent<engine::Text>("BG/title/Text")->text,
            game::LanguageManager::Instance().Text(10054));
  EXPECT_EQ(panel->root()->FindComponent<engine::Text>("YesButton/Text")->text,
            game::LanguageManager::Instance().Text(10066));
  engine::Frame::Run(1);
  // The window has no close button: the back key thanks back as the button does.
  EXPECT_EQ(game::PanelController::Instance().BackKeyButton(*scene_),
            panel->root()->FindComponent<engine::Button>("YesButton"));
  engine::PointerInput pointer(*scene_);
  // Clicking through the pointer instead of invoking onClick also checks that something at the
  // button's place takes the hit.
  engine::GameObject* hit = pointer.ClickObject(panel->FindChecked("YesButton"));
  ASSERT_NE(hit, nullptr);
  engine::Frame::RunFor(0.25);  // the press effect runs first
  // Closing leaves nothing behind in the controller, not even a cached panel.
  EXPECT_EQ(game::PanelController::Instance().Get(game::RateAwardPanel::kTypeName), nullptr);
}

}  // namespace
