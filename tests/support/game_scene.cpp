/*
 * Brings up the game's global services in dependency order around a scene owned by the test, and
 * takes them down again afterwards. SetUp goes from folder and clock through store and tables to
 * the canvas, the panels and the ads. TearDown removes panels and scene first, while the data they
 * may use still exists, and the store near the end. The virtual hooks let a suite join in at fixed
 * points of both.
 */
#include "tests/support/game_scene.h"

#include <filesystem>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/core/frame.h"
#include "engine/core/random.h"
#include "engine/core/template.h"
#include "game/ads/ads.h"
#include "game/ads/analytics.h"
#include "game/config/common_data.h"
#include "game/config/language_manager.h"
#include "game/config/loader.h"
#include "game/core/event_center.h"
#include "game/core/loading_panel.h"
#include "game/core/panel.h"
#include "game/core/panel_registry.h"
#include "game/core/register.h"
#include "game/dice/dice_data.h"
#include "game/state/game_data.h"
#include "game/state/local_data_manager.h"
#include "game/state/prefs_data.h"
#include "tests/support/canvas_scene.h"

namespace test_support {

// saveDir_ is computed from saves_, which is declared earlier and therefore already built. With an
// empty saveFolder both name the same folder.
GameSceneTest::GameSceneTest(const std::string& tag, const std::string& saveFolder)
    : saves_(tag), saveDir_(saveFolder.empty() ? saves_.str() : saves_ / saveFolder) {}

engine::GameObject* GameSceneTest::BuildRoot(engine::Scene& scene) {
  return BuildCanvasRoot(scene, engine::Vector2{1080, 1920});
}

void GameSceneTest::SetUp() {
  engine::Log::SetStderrEnabled(false);
  // A named sub-folder does not exist yet in the fresh temporary folder, and the store is opened
  // in it below.
  std::filesystem::create_directories(saveDir_);
  engine::Resources::SetPersistentRoot(saveDir_);
  engine::WallClock::Set(engine::CivilTime{2026, 3, 4, 10, 20, 30, 0});
  engine::WallClock::SetUtcOffset(0);
  // The same seed before each test makes random results repeatable whatever order the tests run
  // in.
  engine::Random::Seed(20260304);
  engine::Frame::ResetTiming();
  engine::Templates::ClearCache();
  game::EventCenter::Clear();
  game::PrefsData::ResetInstance();
  ASSERT_TRUE(game::PrefsData::Instance().Open(saveDir_));
  game::GameData::ResetInstance();
  game::DiceData::ResetInstance();
  game::CommonData::Reset();
  game::CommonData::Instance().Init();
  // Set before Init, so the machine's own language does not decide which texts a test sees.
  game::LanguageManager::Instance().SetSystemLanguage(game::SystemLanguage::English);
  game::LanguageManager::Instance().Init();

  scene_ = std::make_unique<engine::Scene>();
  engine::Scene::SetCurrent(scene_.get());
  // No launcher: the controller's root hosts the lasting routines.
  BuildRoot(*scene_);
  // Clearing first drops registrations left by another suite; SetUpScreens then adds to the core
  // set.
  game::PanelRegistry::Clear();
  game::RegisterCorePanels();
  SetUpScreens();

  // The test keeps a share of the service, so it can script and inspect it after handing it to the
  // controller.
  ads_ = std::make_shared<ScriptedAds>();
  game::AdsController::ResetInstance();
  game::AdsController::Instance().Init(ads_);
  game::AnalyticsAdapter::ResetInstance();
  game::AnalyticsController::ResetInstance();
  // The result is dropped on purpose: toasts from before the test body must not count in it.
  game::TakeShownToasts();
}

void GameSceneTest::TearDown() {
  game::PanelController::ResetInstance();
  // An overridden BuildRoot may have made the root the routine host, so the pointer is cleared
  // before the scene destroys that object.
  game::PanelController::SetRoutineHost(nullptr);
  game::PanelRegistry::Clear();
  engine::Frame::ResetTiming();
  scene_.reset();
  engine::Scene::SetCurrent(nullptr);
  TearDownScreens();
  game::LoaderManager::ResetInstance();
  engine::Templates::ClearCache();
  game::AdsController::ResetInstance();
  game::AnalyticsAdapter::ResetInstance();
  game::AnalyticsController::ResetInstance();
  game::EventCenter::Clear();
  game::DiceData::ResetInstance();
  game::GameData::ResetInstance();
  game::CommonData::Reset();
  game::PrefsData::ResetInstance();
  game::LocalDataManager::Instance().Flush();  // saves reach the folder before it goes
  engine::Resources::SetPersistentRoot("");
  engine::WallClock::Reset();
  engine::Log::SetStderrEnabled(true);
}

}  // namespace test_support
