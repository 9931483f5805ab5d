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
#include "tests/support/game_scene.h"
#include "tests/support/scripted_ads.h"
#include "tests/support/temp_dir.h"

namespace dice_test {

using ScriptedAds = test_support::ScriptedAds;

class BoardTest : public test_support::GameSceneTest {
 protected:
  BoardTest() : GameSceneTest("board") {}

  void SetUpScreens() override {
    game::RegisterCurrencyComponents();
    // The screens the board opens by name, as the game registers them.
    game::RegisterDicePanels();
    game::RegisterBookPanels();
    game::RegisterWheelPanels();
    game::RegisterStandInPanels();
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
};

}  // namespace dice_test
