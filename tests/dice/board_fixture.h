// A game scene for the board's screens: CanvasRoot with the four layers, the
// shipped tables, texts and templates, a preference store in a fresh folder, a frozen clock, a seeded random stream and a scripted
// ad service whose videos pay out when the test says so.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/core/components.h"
#include "engine/core/frame.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "game/ads/ads.h"
#include "game/ads/analytics.h"
#include "game/config/common_data.h"
#include "game/config/language_manager.h"
#include "game/core/event_center.h"
#include "game/core/loading_panel.h"
#include "game/app/stand_in_panels.h"
#include "game/book/register.h"
#include "game/core/panel.h"
#include "game/core/panel_registry.h"
#include "game/core/register.h"
#include "game/currency/currency_collect.h"
#include "game/dice/dice_data.h"
#include "game/dice/register.h"
#include "game/state/game_data.h"
#include "game/state/prefs_data.h"
#include "game/wheel/register.h"
#include "tests/support/canvas_scene.h"
#include "tests/support/scripted_ads.h"
#include "tests/support/temp_dir.h"

namespace dice_test {

using ScriptedAds = test_support::ScriptedAds;

class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    engine::Resources::SetPersistentRoot(dir_);
    engine::WallClock::Set(engine::CivilTime{2026, 3, 4, 10, 20, 30, 0});
    engine::WallClock::SetUtcOffset(0);
    engine::Random::Seed(20260304);
    engine::Frame::ResetTiming();
    engine::Templates::ClearCache();
    game::EventCenter::Clear();
    game::PrefsData::ResetInstance();
    ASSERT_TRUE(game::PrefsData::Instance().Open(dir_));
    game::GameData::ResetInstance();
    game::DiceData::ResetInstance();
    game::CommonData::Reset();
    game::CommonData::Instance().Init();
    game::LanguageManager::Instance().SetSystemLanguage(game::SystemLanguage::English);
    game::LanguageManager::Instance().Init();
    game::RegisterCurrencyComponents();

    scene_ = std::make_unique<engine::Scene>();
    // No launcher: the controller's root hosts the lasting routines.
    test_support::BuildCanvasRoot(*scene_, engine::Vector2{1080, 1920});
    // The screens the board opens by name, as the game registers them.
    game::PanelRegistry::Clear();
    game::RegisterCorePanels();
    game::RegisterDicePanels();
    game::RegisterBookPanels();
    game::RegisterWheelPanels();
    game::RegisterStandInPanels();

    ads_ = std::make_shared<ScriptedAds>();
    game::AdsController::ResetInstance();
    game::AdsController::Instance().Init(ads_);
    game::AnalyticsAdapter::ResetInstance();
    game::TakeShownToasts();
  }

  void TearDown() override {
    game::PanelController::ResetInstance();
    game::PanelRegistry::Clear();
    engine::Frame::ResetTiming();
    scene_.reset();
    engine::Templates::ClearCache();
    game::AdsController::ResetInstance();
    game::AnalyticsAdapter::ResetInstance();
    game::EventCenter::Clear();
    game::DiceData::ResetInstance();
    game::GameData::ResetInstance();
    game::CommonData::Reset();
    game::PrefsData::ResetInstance();
    engine::Resources::SetPersistentRoot("");
    engine::WallClock::Reset();
    engine::Log::SetStderrEnabled(true);
  }

  static game::PanelController& PC() { return game::PanelController::Instance(); }
  static game::GameData& Data() { return game::GameData::Instance(); }
  static game::DiceData& Dice() { return game::DiceData::Instance(); }
  static game::DiceGameData& State() { return game::DiceData::Instance().GameDatas(); }
  static void Seconds(double s) { engine::Frame::RunFor(s); }

  // A press on a panel's button, with the 0.2 s press effect played out.
  static void Press(game::PanelBase* panel, const std::string& path) {
    ASSERT_NE(panel, nullptr);
    panel->Get<engine::Button>(path).onClick.Invoke();
    Seconds(0.25);
  }
  static std::string TextAt(game::PanelBase* panel, const std::string& path) {
    return panel->Get<engine::Text>(path).text;
  }
  static std::string Lang(int id) { return game::LanguageManager::Instance().Text(id); }
  template <class... A>
  static std::string Lang(int id, A... a) {
    return game::LanguageManager::Instance().Text(id, a...);
  }
  // Analytics events tracked since the last call, as "name key=value".
  static std::vector<std::string> Events() {
    std::vector<std::string> out;
    for (const auto& e : game::AnalyticsAdapter::Instance().TakeEvents())
      out.push_back(e.key.empty() ? e.name : e.name + " " + e.key + "=" + e.value);
    return out;
  }

  test_support::TempDir saves_{"board"};
  const std::string dir_ = saves_.str();
  std::unique_ptr<engine::Scene> scene_;
  std::shared_ptr<ScriptedAds> ads_;
};

}  // namespace dice_test
