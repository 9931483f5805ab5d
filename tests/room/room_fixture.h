// A game scene for the room studio: a 1080x1920 screen whose canvas units
// are screen pixels (so pointer input lands where a finger would), the
// CanvasRoot with its four layers, the shipped tables, texts and templates,
// a preference store in a fresh folder, a frozen clock, a seeded random
// stream, a scripted ad service and a loader whose pictures are named
// sprites of each kind's size (so a test can see which picture an image
// shows). Screens of other folders are stand-ins that record their opening.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/core/components.h"
#include "engine/core/frame.h"
#include "engine/core/pointer.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/front/application.h"
#include "engine/front/services.h"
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
#include "game/core/underline.h"
#include "game/dice/dice_data.h"
#include "game/dress/outfit_files.h"
#include "game/dress/register.h"
#include "game/room/register.h"
#include "game/room/room_data.h"
#include "game/room/room_entries.h"
#include "game/room/room_move_item.h"
#include "game/room/room_panel.h"
#include "game/share/register.h"
#include "game/state/game_data.h"
#include "game/state/local_data_manager.h"
#include "game/state/prefs_data.h"
#include "tests/support/canvas_scene.h"
#include "tests/support/game_scene.h"
#include "tests/support/named_sprite_loader.h"
#include "tests/support/scripted_ads.h"

namespace room_test {

// Pictures by name, sized as the art generator draws them.
class SizedSpriteLoader final : public test_support::NamedSpriteLoader {
 protected:
  engine::Vector2 ItemSize(const std::string& name) const override {
    const int id = std::atoi(name.c_str());
    if (id / 1000 == 102) return {1080, 1920};
    if (id / 1000 == 103) return {300, 300};
    if (id / 1000 == 104) return {420, 300};
    if (id / 1000 == 105) return {380, 160};
    return {600, 1100};  // dress items: the doll canvas
  }
};

using ScriptedAds = test_support::ScriptedAds;

// A screen of another folder: opens (with an empty template of its own) and
// is recorded, so a test sees which screen a button asked for.
inline std::vector<std::string>& OpenedScreens() {
  static std::vector<std::string> opened;
  return opened;
}

class StandInScreen final : public game::PanelBase {
 public:
  explicit StandInScreen(std::string name) : name_(std::move(name)) {
    panelPath = "Fixture/EmptyPanel";
    panelOrder = game::PanelOrder::CanvasWindows;
    cacheType = game::CacheType::RealTime;
  }
  const char* TypeName() const override { return name_.c_str(); }
  void OnShow(const game::PanelArgs& para) override {
    OpenedScreens().push_back(name_);
    args = para;
  }
  game::PanelArgs args;

 private:
  std::string name_;
};

class RoomTest : public test_support::GameSceneTest {
 protected:
  RoomTest() : GameSceneTest("room", "save") {}

  void SetUp() override {
    engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { log_ += std::string(line) + "\n"; });
    engine::Services::ClearRecords();
    GameSceneTest::SetUp();
  }

  // A 1080x1920 screen whose canvas units are screen pixels.
  engine::GameObject* BuildRoot(engine::Scene& scene) override {
    camera_ = scene.Create("Main Camera")->AddComponent<engine::Camera>();
    camera_->screenSize = {1080, 1920};
    engine::Camera::SetMain(camera_);
    engine::GameObject* root = test_support::BuildScreenCanvasRoot(scene);
    root->GetComponent<engine::CanvasScaler>()->Apply(camera_->screenSize);
    return root;
  }

  void SetUpScreens() override {
    game::RoomData::ResetInstance();
    game::RoomItemMgr::ResetInstance();
    game::UnderLine::Register();
    game::RegisterDressComponents();
    game::RegisterRoomComponents();
    game::RegisterShareComponents();
    auto loader = std::make_unique<SizedSpriteLoader>();
    loader_ = loader.get();
    game::LoaderManager::Instance().loader = std::move(loader);
    game::RegisterRoomPanels();
    for (const char* name : {"SigninPanel", "BookPanel", "TurnPanel", "WishPanel", "TestPrincessPanel",
                             "CollectTextPanel", "DicePanel", "DressPanel"}) {
      game::RegisterPanel(name, [n = std::string(name)] { return std::make_unique<StandInScreen>(n); });
    }
    OpenedScreens().clear();
    input_ = std::make_unique<engine::PointerInput>(*scene_);
    input_->dragThreshold = 10;
  }

  void TearDown() override {
    input_.reset();
    engine::Camera::SetMain(nullptr);
    GameSceneTest::TearDown();
    engine::Log::SetSink(nullptr);
  }

  void TearDownScreens() override {
    game::RoomData::ResetInstance();
    game::RoomItemMgr::ResetInstance();
  }

  // Frames of 1/60 s, with the file reads a front end would complete.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine::AsyncReads::Poll();
      engine::Frame::Run(1);
    }
  }
  static void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.999)); }

  static game::PanelController& PC() { return game::PanelController::Instance(); }
  static game::GameData& Game() { return game::GameData::Instance(); }
  static game::RoomData& Data() { return game::RoomData::Instance(); }
  static game::CommonData& Common() { return game::CommonData::Instance(); }

  // Opens the room and waits out the loading cover.
  game::RoomPanel* OpenRoom() {
    PC().OpenByName("RoomPanel");
    Seconds(1.1);
    return PC().Get<game::RoomPanel>();
  }
  void CloseRoom() {
    PC().Close("RoomPanel");
    Frames(2);
  }
  // A button's action through its press effect.
  static void Press(game::PanelBase* panel, const std::string& path) {
    ASSERT_NE(panel, nullptr);
    panel->Get<engine::Button>(path).onClick.Invoke();
    Seconds(0.25);
  }
  static bool Shown(const engine::CanvasGroup* group) { return group && group->alpha > 0 && group->blocksRaycasts; }

  // Writes outfit `number` (a doll wearing the default body).
  static game::LocalRoleData SaveOutfit(int number, const std::string& name = "") {
    game::LocalRoleData role;
    role.SaveNameID = number;
    role.NickName = name.empty() ? "Doll " + std::to_string(number) : name;
    role.HairColor = "FFC0A0";
    role.BodyColor = 1;
    role.roleData = {game::CommonData::Instance().GlobalInt("DefaultBodyID")};
    EXPECT_TRUE(game::OutfitFiles::Save(role));
    return role;
  }

  // The placed items under the room content, back to front.
  static std::vector<game::RoomMoveItem*> Placed(game::RoomPanel* room) {
    std::vector<game::RoomMoveItem*> out;
    if (!room || !room->Content.get()) return out;
    for (const auto& child : room->Content->children())
      if (!child->IsDestroyed())
        if (auto* item = child->GetComponent<game::RoomMoveItem>()) out.push_back(item);
    return out;
  }
  // A tap on an entry of a category list.
  static void PickItem(int id) { Data().Entry(id)->OnClick(); }

  int Mentions(const std::string& what) const {
    int n = 0;
    for (size_t at = log_.find(what); at != std::string::npos; at = log_.find(what, at + 1)) ++n;
    return n;
  }
  static std::vector<std::string> Events() {
    std::vector<std::string> out;
    for (const auto& e : game::AnalyticsAdapter::Instance().TakeEvents()) out.push_back(e.name);
    return out;
  }
  // A file of the save folder, once the store's writer has put it there.
  std::string SavePath(const std::string& relative) const {
    game::LocalDataManager::Instance().Flush();
    return dir_ + "/save/" + relative;
  }

  std::string log_;
  engine::Camera* camera_ = nullptr;
  std::unique_ptr<engine::PointerInput> input_;
  SizedSpriteLoader* loader_ = nullptr;
};

}  // namespace room_test
