// A game scene for the collection book and the wish pool: the studio's
// fixture (shipped tables, texts and templates, a fresh preference store, a
// frozen clock, a seeded random stream, scripted ads, pictures by name), with
// the board's and the home screen's panels registered too, so the book can
// lead to the studio and back.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dress_fixture.h"
#include "engine/core/sprite.h"
#include "game/ads/analytics.h"
#include "game/currency/currency_collect.h"
#include "game/dice/register.h"
#include "game/state/const_class.h"
#include "game/state/prefs_data.h"

namespace book_test {

// Template pictures by name, so that a test can tell two looks of an image apart.
class NamedSprites final : public engine::SpriteSource {
 public:
  engine::SpritePtr GetSprite(std::string_view bundle, std::string_view name) override {
    auto s = std::make_shared<engine::Sprite>();
    s->bundle = bundle;
    s->name = name;
    s->width = s->height = 100;
    s->trim = {0, 0, 100, 100};
    return s;
  }
};

class BookWishTest : public dress_test::DressTest {
 protected:
  void SetUp() override {
    DressTest::SetUp();
    engine::SpriteSource::Install(std::make_shared<NamedSprites>());
    game::RegisterCurrencyComponents();
    game::RegisterDicePanels();
  }
  void TearDown() override {
    DressTest::TearDown();
    engine::SpriteSource::Install(nullptr);
  }

  static game::PanelController& PC() { return game::PanelController::Instance(); }
  static game::GameData& Player() { return game::GameData::Instance(); }
  static game::PrefsData& Prefs() { return game::PrefsData::Instance(); }
  static std::string Lang(int id) { return game::LanguageManager::Instance().Text(id); }
  template <class... A>
  static std::string Lang(int id, A... a) {
    return game::LanguageManager::Instance().Text(id, a...);
  }

  // A press on a panel's button, with the 0.2 s press effect played out.
  static void Press(game::PanelBase* panel, const std::string& path) {
    ASSERT_NE(panel, nullptr);
    panel->Get<engine::Button>(path).onClick.Invoke();
    Seconds(0.25);
  }
  static std::string TextAt(game::PanelBase* panel, const std::string& path) {
    return panel->Get<engine::Text>(path).text;
  }
  static int PrefInt(const std::string& key) { return Prefs().GetInt(key, 0); }

  // Events tracked since the last call, as "name" or "name key=value".
  static std::vector<std::string> Tracked() {
    std::vector<std::string> out;
    for (const auto& e : game::AnalyticsAdapter::Instance().TakeEvents())
      out.push_back(e.key.empty() ? e.name : e.name + " " + e.key + "=" + e.value);
    return out;
  }
};

}  // namespace book_test
