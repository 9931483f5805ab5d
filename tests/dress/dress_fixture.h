// A game scene for the dress-up studio: CanvasRoot with its four layers, the
// shipped tables, texts and templates, a preference store in a fresh folder,
// a frozen clock, a seeded random stream, a scripted ad service and a loader
// whose pictures are named sprites (so a test can see which picture an image
// shows, and make some of them missing).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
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
#include "game/config/loader.h"
#include "game/core/event_center.h"
#include "game/core/loading_panel.h"
#include "game/core/panel.h"
#include "game/core/panel_registry.h"
#include "game/core/register.h"
#include "game/app/stand_in_panels.h"
#include "game/book/register.h"
#include "game/dice/dice_data.h"
#include "game/dress/dress_data.h"
#include "game/dress/dress_item_mgr.h"
#include "game/dress/dress_role.h"
#include "game/dress/register.h"
#include "game/room/register.h"
#include "game/state/game_data.h"
#include "game/state/local_data_manager.h"
#include "game/state/prefs_data.h"
#include "tests/support/game_scene.h"
#include "tests/support/named_sprite_loader.h"
#include "tests/support/scripted_ads.h"
#include "tests/support/temp_dir.h"

namespace dress_test {

using NamedSpriteLoader = test_support::NamedSpriteLoader;
using ScriptedAds = test_support::ScriptedAds;

class DressTest : public test_support::GameSceneTest {
 protected:
  DressTest() : GameSceneTest("dress") {}

  void SetUpScreens() override {
    game::DressData::ResetInstance();
    game::DressItemMgr::ResetInstance();
    game::RegisterDressComponents();
    game::RegisterRoomComponents();  // the room's doll template carries the room's parts
    auto loader = std::make_unique<NamedSpriteLoader>();
    loader_ = loader.get();
    game::LoaderManager::Instance().loader = std::move(loader);
    game::RegisterDressPanels();
    game::RegisterBookPanels();
    game::RegisterStandInPanels();
  }

  void TearDownScreens() override {
    game::DressData::ResetInstance();
    game::DressItemMgr::ResetInstance();
  }

  static game::CommonData& Common() { return game::CommonData::Instance(); }
  static game::DressData& Data() { return game::DressData::Instance(); }
  static game::DressItemMgr& Mgr() { return game::DressItemMgr::Instance(); }
  static void Frames(int n) { engine::Frame::Run(n); }
  static void Seconds(double s) { engine::Frame::RunFor(s); }
  // Long waits where nothing needs every frame: a quarter of a second a frame.
  static void Coarse(double s) { engine::Frame::RunFor(s, 0.25); }

  // A dress row of the test's own, added to the shipped table.
  static game::DressJsonObject& AddRow(int id, int slot, int small, int layer) {
    game::DressJsonObject row;
    row.ID = id;
    row.BigEquipTypeID = slot;
    row.SmallEquipType = static_cast<std::int16_t>(small);
    row.layerIndex01 = static_cast<std::int16_t>(layer);
    return Common().DressTableData.emplace(id, row).first->second;
  }

  // The live doll under the Canvas layer.
  game::DressRole* MakeDoll() {
    engine::GameObject* layer = scene_->FindChecked("CanvasRoot/Canvas").rect().gameObject();
    engine::GameObject* doll = engine::Templates::Instantiate(game::DressRole::kRoleTemplate, layer);
    EXPECT_NE(doll, nullptr);
    return doll ? doll->GetComponent<game::DressRole>() : nullptr;
  }

  // Every list entry of the shipped table, as models without entry objects.
  static void BuildStudioData() {
    Data().BuildItems(nullptr);
    Data().ApplyOwnership();
  }
  static game::DressItem* Item(int id) { return Data().DressAllGridItem.at(id).get(); }

  // Worn item IDs per slot (slot, small type order).
  static std::vector<int> Worn() {
    std::vector<int> out;
    for (const auto& [slot, map] : Data().DressThumbItemDict)
      for (const auto& [small, item] : map) out.push_back(item->ID());
    return out;
  }

  static std::string SpriteName(const engine::Image* image) {
    return image && image->sprite ? image->sprite->name : std::string("<none>");
  }

  // Analytics events tracked since the last call.
  static std::vector<std::string> Events() {
    std::vector<std::string> out;
    for (const auto& e : game::AnalyticsAdapter::Instance().TakeEvents()) out.push_back(e.name);
    return out;
  }

  NamedSpriteLoader* loader_ = nullptr;
};

}  // namespace dress_test
