// A game scene for the daily windows: the dress-up studio's scene (shipped
// tables, texts and templates, a fresh preference store, a frozen clock, a
// seeded random stream, a loader whose pictures are named sprites) with the
// daily, book and wheel windows registered by name, and stand-ins that only
// record that they opened for the screens the daily windows lead to.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/config/common_data.h"
#include "game/core/panel.h"
#include "game/core/panel_registry.h"
#include "game/core/register.h"
#include "game/daily/ads_congratula_panel.h"
#include "game/daily/register.h"
#include "game/state/const_class.h"
#include "game/state/prefs_data.h"
#include "game/wheel/register.h"
#include "tests/dress/dress_fixture.h"

namespace daily_test {

// A screen of another folder, standing in: it opens (on a small shipped
// template) and remembers the arguments it was opened with.
class StandInScreen final : public game::PanelBase {
 public:
  explicit StandInScreen(std::string name, game::PanelOrder order) : name_(std::move(name)) {
    panelPath = "Panel/DetailsPanel";
    panelOrder = order;
  }
  const char* TypeName() const override { return name_.c_str(); }
  void OnShow(const game::PanelArgs& para) override { args = para; }
  game::PanelArgs args;

 private:
  std::string name_;
};

class DailyTest : public dress_test::DressTest {
 protected:
  void SetUp() override {
    DressTest::SetUp();
    game::PanelRegistry::Clear();
    game::RegisterCorePanels();
    game::RegisterBookPanels();
    game::RegisterWheelPanels();
    game::RegisterDailyPanels();
    for (const auto& [name, order] : std::vector<std::pair<std::string, game::PanelOrder>>{
             {"RoomPanel", game::PanelOrder::Canvas},       {"DressPanel", game::PanelOrder::Canvas},
             {"DicePanel", game::PanelOrder::Canvas},       {"TestPrincessPanel", game::PanelOrder::Canvas},
             {"BookPanel", game::PanelOrder::CanvasWindows}, {"WishPanel", game::PanelOrder::CanvasWindows}}) {
      if (game::PanelRegistry::Contains(name)) continue;  // the real screen is there
      game::RegisterPanel(name, [name, order] { return std::make_unique<StandInScreen>(name, order); });
    }
    while (!Common().CacheReward.empty()) Common().CacheReward.pop();
  }

  static game::PanelController& PC() { return game::PanelController::Instance(); }
  static game::PrefsData& Prefs() { return game::PrefsData::Instance(); }
  static game::GameData& Game() { return game::GameData::Instance(); }
  static bool IsOpen(const std::string& name) {
    game::PanelBase* p = PC().Get(name);
    return p && !p->isCaching;
  }
  static std::string Lang(int id) { return game::LanguageManager::Instance().Text(id); }
  template <class... A>
  static std::string Lang(int id, A... a) {
    return game::LanguageManager::Instance().Text(id, a...);
  }
  static std::string TextAt(game::PanelBase* panel, const std::string& path) {
    return panel->Get<engine::Text>(path).text;
  }
  static bool Active(game::PanelBase* panel, const std::string& path) {
    engine::GameObject* o = panel->Find(path);
    return o && o->activeInHierarchy();
  }
  // A press on a panel's button as the player makes it, the press effect
  // played out.
  static void Press(game::PanelBase* panel, const std::string& path) {
    ASSERT_NE(panel, nullptr);
    panel->Get<engine::Button>(path).onClick.Invoke();
    Seconds(0.25);
  }
  // Two presses 0.05 s apart (a double tap), both played out.
  static void DoubleTap(game::PanelBase* panel, const std::string& path) {
    ASSERT_NE(panel, nullptr);
    panel->Get<engine::Button>(path).onClick.Invoke();
    Seconds(0.05);
    panel->Get<engine::Button>(path).onClick.Invoke();
    Seconds(0.3);
  }
  // Analytics events since the last call, as "name" or "name key=value".
  static std::vector<std::string> Tracked() {
    std::vector<std::string> out;
    for (const auto& e : game::AnalyticsAdapter::Instance().TakeEvents())
      out.push_back(e.key.empty() ? e.name : e.name + " " + e.key + "=" + e.value);
    return out;
  }
  // What the congratulation window shows: "<bundle>/<sprite>", or "" when closed.
  static std::string Congratulation() {
    auto* w = PC().Get<game::AdsCongratulaPanel>();
    if (!w || w->isCaching) return "";
    engine::Image* image = w->showImage.get();
    return image && image->sprite ? image->sprite->bundle + "/" + image->sprite->name : "<none>";
  }
  static void SetDateKey(const char* key, const std::string& text) { Prefs().SetString(key, text); }
};

}  // namespace daily_test
