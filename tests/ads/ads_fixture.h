// A small game scene for the ad tests: a camera, "CanvasRoot" with a
// stand-in launcher and the four layers, a fresh save folder, and a content folder
// holding fixture tables and texts plus the shipped ad templates and
// settings. The ad service is installed through SDKManager as at start-up.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/core/components.h"
#include "engine/core/frame.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "game/ads/ads.h"
#include "game/ads/ads_mediation_adapter.h"
#include "game/ads/analytics.h"
#include "game/ads/sdk_manager.h"
#include "game/config/common_data.h"
#include "game/config/language_manager.h"
#include "game/config/table_manager.h"
#include "game/core/event_center.h"
#include "game/core/loading_panel.h"
#include "game/core/panel.h"
#include "game/state/game_data.h"
#include "game/state/prefs_data.h"
#include "tests/support/canvas_scene.h"
#include "tests/support/temp_dir.h"

namespace ads_test {

namespace fs = std::filesystem;

using test_support::TempDir;
using test_support::WriteFile;

// Names of the tracked events as "name" or "name/key/value".
inline std::vector<std::string> EventNames(const std::vector<game::AnalyticsEvent>& events) {
  // The channel is dropped here, so a test that cares which channel an event came through has to
  // compare the events themselves.
  std::vector<std::string> out;
  for (const auto& e : events) out.push_back(e.key.empty() ? e.name : e.name + "/" + e.key + "/" + e.value);
  return out;
}

// Stands in for the launcher, which is built on top of the ad library: the
// routine host object carrying the interstitial gate timer.
class StandInLauncher final : public engine::ComponentT<StandInLauncher> {
 public:
  // Tests preset this to a recognisable number; the hook installed in SetUp puts it back to 0 when
  // a video pays.
  float insertTimer = 0;
};

// The helpers are public because the parameter lists of the suites call them from lambdas that are
// not members of the fixture.
class AdsScene : public ::testing::Test {
 public:
  // Must equal video_seconds in the settings text that SetUp parses, as kReload must equal
  // reload_seconds. Tests wait for these times plus a small margin, so changing one side alone
  // shifts the waits off the service's real timing.
  static constexpr float kVideo = 3.0f;
  static constexpr float kReload = 2.0f;

  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    const fs::path c = content.path();
    for (const char* f : {"Windows/AdOverlay.json", "Windows/AdBanner.json", "Config/ads.txt"}) {
      fs::create_directories((c / f).parent_path());
      fs::copy_file(fs::path(ADS_SOURCE_CONTENT) / f, c / f, fs::copy_options::overwrite_existing);
    }
    WriteFile(c / "Windows/Toast.json", R"({"name": "Toast", "components": [{"type": "CanvasGroup"}],
      "children": [{"name": "Text", "components": [{"type": "Text"}]}]})");
    WriteFile(c / "Table/global.txt", "[\n{\"stringID\":\"InsertTime\",\"param1\":\"90\"}\n]");
    WriteFile(c / "Table/language_test.txt", "[\n{\"ID\":10033,\"text\":\"No video is ready yet\"}\n]");
    // Each test has its own content folder, so the roots are set before any table or template is
    // read, and templates cached from an earlier folder are dropped.
    engine::Resources::SetBuiltinRoot(c.string());
    engine::Resources::SetPersistentRoot(save.path().string());
    engine::Templates::ClearCache();
    engine::Frame::ResetTiming();

    game::PrefsData::ResetInstance();
    // A failed assertion leaves SetUp here and googletest then skips the test body, though
    // TearDown still runs.
    ASSERT_TRUE(game::PrefsData::Instance().Open(save.path().string()));
    game::GameData::ResetInstance();
    game::EventCenter::Clear();
    game::CommonData::Reset();
    auto& data = game::CommonData::Instance();
    // Loaded after the reset above, so the rows land in the fresh data. Row 10033 is the toast
    // text that the "no video ready" tests compare.
    game::TableManager::Instance().LoadTable("Table/global", data.GlobalTable);
    game::TableManager::Instance().LoadTable("Table/language_test", data.LanguageData);
    // Discards toasts left over from an earlier test, so that a test sees just its own.
    game::TakeShownToasts();

    scene_ = std::make_unique<engine::Scene>();
    engine::Scene::SetCurrent(scene_.get());
    engine::GameObject* cam = scene_->Create("Main Camera");
    camera = cam->AddComponent<engine::Camera>();
    engine::Camera::SetMain(camera);
    root = test_support::BuildCanvasRoot(*scene_);
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>()->Apply(camera->screenSize);
    launcher = root->AddComponent<StandInLauncher>();
    // The host is set before the ad service is installed, since the component that ticks the
    // service ends up on this root.
    game::PanelController::SetRoutineHost(root);
    // What the launcher installs when it wakes.
    game::AdsMediationAdapter::resetInsertTimer = [this] { launcher->insertTimer = 0; };

    // Installing is refused while an adapter is already in place, so any leftover has to go before
    // Init.
    ResetAds();
    game::AdsSettings settings = game::AdsSettings::Parse(
        "rewarded_unit=AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\nbanner_unit=BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB\n"
        "application_id=test.app\nvideo_seconds=3\nreload_seconds=2\n",
        "fixture");
    game::SDKManager::Instance().Init(settings);
  }

  void TearDown() override {
    // The ad objects, the hook that captures this fixture, and the routine host are let go while
    // the scene still exists, because they refer to objects in it.
    ResetAds();
    game::AdsMediationAdapter::resetInsertTimer = {};
    game::PanelController::SetRoutineHost(nullptr);
    game::PanelController::ResetInstance();
    engine::Camera::SetMain(nullptr);
    engine::Frame::ResetTiming();
    scene_.reset();
    engine::Scene::SetCurrent(nullptr);
    engine::Templates::ClearCache();
    game::CommonData::Reset();
    game::GameData::ResetInstance();
    game::PrefsData::ResetInstance();
    game::EventCenter::Clear();
    // The save folder belongs to this fixture object and must not stay set as the root beyond it.
    engine::Resources::SetPersistentRoot("");
    engine::Log::SetStderrEnabled(true);
  }

  static void ResetAds() {
    // Also used in the middle of tests to begin again with no adapter, SDK or analytics installed;
    // Init has to follow before Ads() or Service() is used.
    game::AdsController::ResetInstance();
    game::SDKManager::ResetInstance();
    game::AnalyticsController::ResetInstance();
    game::AnalyticsAdapter::ResetInstance();
  }

  static void Seconds(double s) { engine::Frame::RunFor(s); }
  static game::IAds& Ads() { return *game::AdsController::Instance().AdsInstance(); }
  static game::AdsMediationAdapter& Adapter() {
    // The reference cast throws std::bad_cast if the installed object is not the mediation
    // adapter, which fails the test at once.
    return dynamic_cast<game::AdsMediationAdapter&>(*game::AdsController::Instance().AdsInstance());
  }
  static engine::DesktopAdService& Service() { return *game::SDKManager::Instance().DesktopService(); }
  static std::vector<std::string> TakeEventNames() {
    return EventNames(game::AnalyticsAdapter::Instance().TakeEvents());
  }
  engine::GameObject* Tips() const { return root->Find("CanvasTips"); }
  // Null until the first video has built the overlay; afterwards the object stays and is merely
  // deactivated between videos.
  engine::GameObject* Overlay() const { return root->Find("CanvasTips/AdOverlay"); }
  std::string OverlayText(const char* path) const {
    auto* t = Overlay() ? Overlay()->FindComponent<engine::Text>(path) : nullptr;
    // The marker tells a missing overlay or text node apart from a label that is present but
    // empty.
    return t ? t->text : "<none>";
  }

  TempDir content{"ads-content"};
  TempDir save{"ads-save"};
  // Owns the objects behind the three raw pointers below. A test that replaces the scene has to
  // repoint the ones it goes on using.
  std::unique_ptr<engine::Scene> scene_;
  engine::Camera* camera = nullptr;
  engine::GameObject* root = nullptr;
  StandInLauncher* launcher = nullptr;
};

}  // namespace ads_test
