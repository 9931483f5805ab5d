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

namespace room_test {

// Pictures by name, sized as the art generator draws them.
class SizedSpriteLoader final : public game::ILoader {
 public:
  std::set<std::string> missing;
  int unloads = 0;

  engine::Routine Init() override { co_return; }
  const engine::GameObject* LoadPrefab(const std::string& path) override { return engine::Templates::Load(path); }
  engine::SpritePtr GetSpriteFromAB(const std::string& bundle, const std::string& name) override {
    return Make("thumb/" + bundle, name, 160, 160);
  }
  engine::SpritePtr GetABSprite(const std::string& name) override {
    const int id = std::atoi(name.c_str());
    float w = 600, h = 1100;  // dress items: the doll canvas
    if (id / 1000 == 102) w = 1080, h = 1920;
    if (id / 1000 == 103) w = 300, h = 300;
    if (id / 1000 == 104) w = 420, h = 300;
    if (id / 1000 == 105) w = 380, h = 160;
    return Make("item/" + name, name, w, h);
  }
  void UnloadUnUsedAtlas(bool) override { ++unloads; }

 private:
  engine::SpritePtr Make(const std::string& bundle, const std::string& name, float w, float h) const {
    if (missing.count(name)) return nullptr;
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    s->bundle = bundle;
    s->width = w;
    s->height = h;
    s->trim = {0, 0, w, h};
    return s;
  }
};

class ScriptedAds final : public game::IAds {
 public:
  bool ready = true;
  std::vector<std::string> positions;
  game::AdCallback pending;
  std::vector<int> bannerShows;
  int bannerHides = 0;

  void InitAds() override {}
  bool PlayStimulateAds(game::AdCallback onReward, const std::string& position) override {
    positions.push_back(position);
    if (!ready) return false;
    pending = std::move(onReward);
    return true;
  }
  void Pay() {
    auto cb = std::move(pending);
    pending = nullptr;
    if (cb) cb();
  }
  void PlayInsertAds(game::AdCallback, const std::string&) override {}
  void ShowBanner(int position) override { bannerShows.push_back(position); }
  void HideBanner() override { ++bannerHides; }
  void JumpToPrivacyPolicyView() override {}
  void JumpToUserAgreementView() override {}
};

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

class RoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { log_ += std::string(line) + "\n"; });
    std::string pattern = (std::filesystem::temp_directory_path() / "dressup-room-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    engine::Resources::SetPersistentRoot(dir_ + "/save");
    std::filesystem::create_directories(dir_ + "/save");
    engine::WallClock::Set(engine::CivilTime{2026, 3, 4, 10, 20, 30, 0});
    engine::WallClock::SetUtcOffset(0);
    engine::Random::Seed(20260304);
    engine::Frame::ResetTiming();
    engine::Templates::ClearCache();
    engine::Services::ClearRecords();
    game::EventCenter::Clear();
    game::PrefsData::ResetInstance();
    ASSERT_TRUE(game::PrefsData::Instance().Open(dir_ + "/save"));
    game::GameData::ResetInstance();
    game::DiceData::ResetInstance();
    game::RoomData::ResetInstance();
    game::RoomItemMgr::ResetInstance();
    game::CommonData::Reset();
    game::CommonData::Instance().Init();
    game::LanguageManager::Instance().SetSystemLanguage(game::SystemLanguage::English);
    game::LanguageManager::Instance().Init();
    game::UnderLine::Register();
    game::RegisterDressComponents();
    game::RegisterRoomComponents();
    game::RegisterShareComponents();
    auto loader = std::make_unique<SizedSpriteLoader>();
    loader_ = loader.get();
    game::LoaderManager::Instance().loader = std::move(loader);

    scene_ = std::make_unique<engine::Scene>();
    engine::Scene::SetCurrent(scene_.get());
    camera_ = scene_->Create("Main Camera")->AddComponent<engine::Camera>();
    camera_->screenSize = {1080, 1920};
    engine::Camera::SetMain(camera_);
    engine::GameObject* root = scene_->Create("CanvasRoot");
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>()->Apply(camera_->screenSize);
    for (const char* layer : {"Canvas", "CanvasEffect", "CanvasWindows", "CanvasTips"}) {
      engine::RectTransform& rt = root->AddChild(layer)->rect();
      rt.SetAnchorMin({0, 0});
      rt.SetAnchorMax({1, 1});
      rt.SetSizeDelta({0, 0});
    }
    game::PanelController::ResetInstance();
    game::PanelController::SetRoutineHost(root);
    game::PanelController::Instance().Init();
    game::PanelRegistry::Clear();
    game::RegisterCorePanels();
    game::RegisterRoomPanels();
    for (const char* name : {"SigninPanel", "BookPanel", "TurnPanel", "WishPanel", "TestPrincessPanel",
                             "CollectTextPanel", "DicePanel", "DressPanel"}) {
      game::RegisterPanel(name, [n = std::string(name)] { return std::make_unique<StandInScreen>(n); });
    }
    OpenedScreens().clear();
    input_ = std::make_unique<engine::PointerInput>(*scene_);
    input_->dragThreshold = 10;

    ads_ = std::make_shared<ScriptedAds>();
    game::AdsController::ResetInstance();
    game::AdsController::Instance().Init(ads_);
    game::AnalyticsAdapter::ResetInstance();
    game::AnalyticsController::ResetInstance();
    game::TakeShownToasts();
  }

  void TearDown() override {
    input_.reset();
    game::PanelController::ResetInstance();
    game::PanelRegistry::Clear();
    engine::Frame::ResetTiming();
    engine::Camera::SetMain(nullptr);
    scene_.reset();
    engine::Scene::SetCurrent(nullptr);
    game::RoomData::ResetInstance();
    game::RoomItemMgr::ResetInstance();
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
    game::LocalDataManager::Instance().Flush();
    engine::Resources::SetPersistentRoot("");
    engine::WallClock::Reset();
    std::filesystem::remove_all(dir_);
    engine::Log::SetSink(nullptr);
    engine::Log::SetStderrEnabled(true);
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

  std::string dir_;
  std::string log_;
  std::unique_ptr<engine::Scene> scene_;
  engine::Camera* camera_ = nullptr;
  std::unique_ptr<engine::PointerInput> input_;
  std::shared_ptr<ScriptedAds> ads_;
  SizedSpriteLoader* loader_ = nullptr;
};

}  // namespace room_test
