// The panel framework against a small scene and fixture templates written to
// a temporary content folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/core/frame.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "game/config/common_data.h"
#include "game/config/table_manager.h"
#include "game/core/loading_panel.h"
#include "game/core/event_center.h"
#include "game/core/panel.h"

namespace fs = std::filesystem;
using namespace game;

namespace {

// Counts its life-cycle calls so the tests can see what the controller did.
struct Counts {
  int init = 0, inited = 0, show = 0, destroy = 0;
};

template <CacheType kCache, bool kHeavy, const char* kName>
class Probe final : public PanelBase {
 public:
  static constexpr const char* kTypeName = kName;
  const char* TypeName() const override { return kTypeName; }
  static Counts counts;
  void OnInit() override {
    panelPath = "Test/Panel";
    panelOrder = PanelOrder::CanvasWindows;
    cacheType = kCache;
    isLoading = kHeavy;
    ++counts.init;
  }
  void Inited() override { ++counts.inited; }
  void OnShow(const PanelArgs&) override { ++counts.show; }
  void Destroy(PanelBase* panel, const std::string& name) override {
    ++counts.destroy;
    PanelBase::Destroy(panel, name);
  }
};
template <CacheType kCache, bool kHeavy, const char* kName>
Counts Probe<kCache, kHeavy, kName>::counts;

constexpr char kPlain[] = "PlainPanel";
constexpr char kCached[] = "CachedPanel";
constexpr char kHeavyName[] = "HeavyPanel";
constexpr char kMissing[] = "MissingPanel";
using PlainPanel = Probe<CacheType::RealTime, false, kPlain>;
using CachedPanel = Probe<CacheType::Cache, false, kCached>;
using HeavyPanel = Probe<CacheType::RealTime, true, kHeavyName>;

// Listens from OnInit on, like the game's panels, and stops in Destroy.
class MissingPanel final : public PanelBase {
 public:
  static constexpr const char* kTypeName = kMissing;
  const char* TypeName() const override { return kTypeName; }
  void OnInit() override {
    panelPath = "Test/DoesNotExist";
    EventCenter::AddListener(EventType::GoldChange, Callback<int>::Bind(this, &MissingPanel::OnGold));
  }
  void Destroy(PanelBase* panel, const std::string& name) override {
    EventCenter::RemoveListener(EventType::GoldChange, Callback<int>::Bind(this, &MissingPanel::OnGold));
    PanelBase::Destroy(panel, name);
  }
  void OnGold(int) { ++heard; }
  static inline int heard = 0;
};

class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("panels-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "Test");
    fs::create_directories(dir_ / "Windows");
    fs::create_directories(dir_ / "Panel");
    fs::create_directories(dir_ / "Table");
    Write("Test/Panel.json", R"({"name": "Panel", "components": [{"type": "CanvasGroup"}],
      "children": [{"name": "BG", "children": [{"name": "Close", "components": [{"type": "Image"}, {"type": "Button"}]}]}]})");
    Write("Windows/Toast.json", R"({"name": "Toast", "components": [{"type": "CanvasGroup"}],
      "children": [{"name": "Text", "components": [{"type": "Text"}]}]})");
    Write("Panel/LoadingPanel.json", R"({"name": "LoadingPanel", "components": [{"type": "CanvasGroup"}],
      "children": [{"name": "BG", "components": [{"type": "Image"}], "children": [{"name": "a", "active": false}]},
                   {"name": "Slider", "components": [{"type": "Slider"}]}]})");
    Write("Table/global.txt", "[\n{\"stringID\":\"BGsmallID\",\"param1\":\"900001\"},\n"
                              "{\"stringID\":\"BGbigId\",\"param1\":\"900003\"}\n]");
    engine::Resources::SetBuiltinRoot(dir_.string());
    engine::Templates::ClearCache();
    engine::Frame::ResetTiming();
    scene_ = std::make_unique<engine::Scene>();
    engine::Scene::SetCurrent(scene_.get());
    engine::GameObject* root = scene_->Create("CanvasRoot");
    for (const char* layer : {"Canvas", "CanvasEffect", "CanvasWindows", "CanvasTips"}) root->AddChild(layer);
    PanelController::ResetInstance();
    PanelController::Instance().Init();
    CommonData::Reset();
    TableManagerLoadGlobal();
    PlainPanel::counts = {};
    CachedPanel::counts = {};
    HeavyPanel::counts = {};
  }
  void TearDown() override {
    PanelController::ResetInstance();
    engine::Frame::ResetTiming();
    scene_.reset();
    engine::Templates::ClearCache();
    CommonData::Reset();
    fs::remove_all(dir_);
  }
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel) << text; }
  static void TableManagerLoadGlobal() {
    auto& data = CommonData::Instance();
    TableManager::Instance().LoadTable("Table/global", data.GlobalTable);
  }
  static void Seconds(double s) { engine::Frame::RunFor(s); }
  static PanelController& PC() { return PanelController::Instance(); }

  fs::path dir_;
  std::unique_ptr<engine::Scene> scene_;
};

TEST_F(PanelTest, OpenBuildsUnderItsLayerAndReopenReshowsTheSameObjectOnTop) {
  auto* first = PC().Open<PlainPanel>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->root()->parent()->name(), "CanvasWindows");
  EXPECT_EQ(first->root()->name(), "Panel(Clone)");
  auto* other = PC().Open<CachedPanel>();
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(first->root()->GetSiblingIndex(), 0);
  auto* again = PC().Open<PlainPanel>(7);
  EXPECT_EQ(again, first);
  EXPECT_EQ(PlainPanel::counts.init, 1);
  EXPECT_EQ(PlainPanel::counts.show, 2);
  EXPECT_EQ(first->root()->GetSiblingIndex(), 1);  // moved to the top of its layer
  EXPECT_EQ(first->canvasGroup->alpha, 1.0f);
}

TEST_F(PanelTest, RealTimePanelIsDestroyedOnClose) {
  PC().Open<PlainPanel>();
  PC().Close(kPlain);
  EXPECT_EQ(PC().Get(kPlain), nullptr);
  EXPECT_EQ(PlainPanel::counts.destroy, 1);
  PC().Close(kPlain);  // not registered: nothing
  EXPECT_EQ(PlainPanel::counts.destroy, 1);
}

TEST_F(PanelTest, CachePanelReopenedWithinFiveSecondsKeepsItsTreeAfterwardsIsRebuilt) {
  auto* p = PC().Open<CachedPanel>();
  engine::GameObject* tree = p->root();
  PC().Close(kCached);
  EXPECT_TRUE(p->isCaching);
  EXPECT_EQ(p->canvasGroup->alpha, 0.0f);
  Seconds(3);
  EXPECT_EQ(PC().Open<CachedPanel>(), p);
  EXPECT_FALSE(p->isCaching);
  EXPECT_EQ(p->root(), tree);
  EXPECT_EQ(CachedPanel::counts.init, 1);
  Seconds(3);  // the first close's check finds the panel showing: nothing happens
  EXPECT_EQ(PC().Get(kCached), p);
  PC().Close(kCached);
  Seconds(5.1);
  EXPECT_EQ(PC().Get(kCached), nullptr);
  EXPECT_EQ(CachedPanel::counts.destroy, 1);
  PC().Open<CachedPanel>();
  EXPECT_EQ(CachedPanel::counts.init, 2);
}

TEST_F(PanelTest, HeavyPanelIsRegisteredOnlyAtTheEndOfItsOneSecondRoute) {
  PC().Open<HeavyPanel>();
  EXPECT_EQ(PC().Get(kHeavyName), nullptr);
  EXPECT_NE(PC().Get(LoadingPanel::kTypeName), nullptr);
  Seconds(0.6);
  EXPECT_EQ(HeavyPanel::counts.inited, 1);
  EXPECT_EQ(PC().Get(kHeavyName), nullptr);
  Seconds(0.5);
  EXPECT_NE(PC().Get(kHeavyName), nullptr);
  EXPECT_EQ(HeavyPanel::counts.show, 1);
  EXPECT_EQ(PC().Get(LoadingPanel::kTypeName), nullptr);  // the cover is closed
}

TEST_F(PanelTest, ClosingTheCoverWhileItsSliderRunsEndsTheRoutineQuietly) {
  PC().Open<LoadingPanel>(1.0f);
  auto* cover = PC().Get<LoadingPanel>();
  ASSERT_NE(cover, nullptr);
  Seconds(0.1);
  ASSERT_TRUE(cover->slider);
  const float partway = cover->slider->value();
  EXPECT_GT(partway, 0.0f);
  EXPECT_LT(partway, 1.0f);
  PC().Close(LoadingPanel::kTypeName);
  Seconds(1.0);  // would touch the slider if the routine went on
  EXPECT_EQ(PC().Get(LoadingPanel::kTypeName), nullptr);
}

TEST_F(PanelTest, MissingTemplateIsLoggedAndNotRegistered) {
  std::vector<std::string> lines;
  engine::Log::SetSink([&](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
  EXPECT_EQ(PC().Open<MissingPanel>(), nullptr);
  engine::Log::SetSink({});
  EXPECT_EQ(PC().Get(kMissing), nullptr);
  // The half-built panel let go of what it took in OnInit.
  EXPECT_FALSE(EventCenter::HasEntry(EventType::GoldChange));
  EventCenter::Broadcast(EventType::GoldChange, 5);
  EXPECT_EQ(MissingPanel::heard, 0);
  bool named = false;
  for (auto& l : lines) named = named || l.find("Test/DoesNotExist") != std::string::npos;
  EXPECT_TRUE(named);
}

TEST_F(PanelTest, TwoToastsHalfASecondApartShowTheSecondAndHide1_1sAfterIt) {
  PC().Open<ToastTip>(ToastType::Text, std::string("first"));
  Seconds(0.5);
  PC().Open<ToastTip>(ToastType::Text, std::string("second"));
  auto* toast = PC().Get<ToastTip>();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->root()->FindComponent<engine::Text>("Text")->text, "second");
  Seconds(1.0);
  EXPECT_FALSE(toast->isCaching);  // still showing 1.0 s after the second
  Seconds(0.15);
  EXPECT_TRUE(toast->isCaching);   // hidden by 1.15 s
  EXPECT_EQ(toast->canvasGroup->alpha, 0.0f);
  EXPECT_EQ(TakeShownToasts(), (std::vector<std::string>{"first", "second"}));
}

TEST_F(PanelTest, PressEffectRunsTheActionAfterPointTwoSecondsAndRestoresScale) {
  auto* p = PC().Open<PlainPanel>();
  auto& button = p->Get<engine::Button>("BG/Close");
  button.rect().SetLocalScale({2, 2, 1});
  int pressed = 0;
  p->OnClickEventForButton(&button, [&] { ++pressed; });
  button.onClick.Invoke();
  Seconds(0.1);
  EXPECT_NEAR(button.rect().localScale().x, 1.8f, 1e-4);
  EXPECT_EQ(pressed, 0);
  Seconds(0.12);
  EXPECT_EQ(pressed, 1);
  EXPECT_NEAR(button.rect().localScale().x, 2.0f, 1e-4);
}

}  // namespace
