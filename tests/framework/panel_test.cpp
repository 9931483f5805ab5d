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
#include "game/core/panel_registry.h"
#include "tests/support/canvas_scene.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using namespace game;

namespace {

// Counts its life-cycle calls so the tests can see what the controller did.
struct Counts {
  int init = 0, inited = 0, show = 0, destroy = 0;
};

// Each set of arguments makes its own class with its own type name and its own static counts, so
// opening one alias never changes the numbers of another.
template <CacheType kCache, bool kHeavy, const char* kName>
class Probe final : public PanelBase {
 public:
  static constexpr const char* kTypeName = kName;
  const char* TypeName() const override { return kTypeName; }
  static Counts counts;
  // Fills in the setup fields that the controller reads before it builds the panel. It runs once
  // per object, so a count of 2 means the panel was built anew, not merely shown again.
  void OnInit() override {
    panelPath = "Test/Panel";
    panelOrder = PanelOrder::CanvasWindows;
    cacheType = kCache;
    isLoading = kHeavy;
    ++counts.init;
  }
  void Inited() override { ++counts.inited; }
  void OnShow(const PanelArgs&) override { ++counts.show; }
  // Counts first and then hands on to the base, so the override watches the teardown without
  // replacing it.
  void Destroy(PanelBase* panel, const std::string& name) override {
    ++counts.destroy;
    PanelBase::Destroy(panel, name);
  }
};
template <CacheType kCache, bool kHeavy, const char* kName>
Counts Probe<kCache, kHeavy, kName>::counts;

// The names are arrays with static storage because a string literal cannot be a template argument.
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
    // Bind makes a value from the object and the method. Destroy builds a second, equal one to
    // take the listener out again, so both places must name the same object and method.
    EventCenter::AddListener(EventType::GoldChange, Callback<int>::Bind(this, &MissingPanel::OnGold));
  }
  void Destroy(PanelBase* panel, const std::string& name) override {
    EventCenter::RemoveListener(EventType::GoldChange, Callback<int>::Bind(this, &MissingPanel::OnGold));
    PanelBase::Destroy(panel, name);
  }
  void OnGold(int) { ++heard; }
  // Static because Open returns nullptr for this panel, which leaves the test no object to ask.
  static inline int heard = 0;
};

// Listens as a panel written without a teardown of its own would: the
// handler touches the panel's own memory, so a call after the panel is
// freed is a use-after-free.
class EarPanel final : public PanelBase {
 public:
  static constexpr const char* kTypeName = "EarPanel";
  const char* TypeName() const override { return kTypeName; }
  void OnInit() override {
    panelPath = "Test/Panel";
    // Nothing in this class removes the listener, so only the event centre's tie to the owner's
    // life can end it.
    EventCenter::AddListener(EventType::GoldChange, Callback<int>::Bind(this, &EarPanel::OnGold));
  }
  void OnGold(int n) {
    heard.push_back(n);
    ++calls;
  }
  std::vector<int> heard;
  // Static so that it can still be read once the panel and its own heard list are freed.
  static inline int calls = 0;
};

// A panel on the shared base: setup in one line, arguments kept, a listener
// through Listen.
class Shelf final : public Panel<Shelf> {
 public:
  // Gives name, template path, layer and cache type in one constant, so OnInit need not assign
  // those fields as Probe does.
  static constexpr PanelSetup kSetup{"ShelfPanel", "Test/Panel", PanelOrder::CanvasTips, CacheType::Cache};
  // No matching removal is needed: the listener stays through the cached time and goes when the
  // panel is destroyed.
  void OnInit() override { Listen(EventType::Energy, &Shelf::OnEnergy); }
  void OnShow(const PanelArgs& para) override { last = para; }
  void OnEnergy(int n) { energy = n; }
  PanelArgs last;
  int energy = 0;
};

// Gives every test its own content folder, scene, canvas root and empty registries. The engine and
// game state behind them is static and outlives a test, so it is reset on both sides.
class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Carries the CanvasGroup whose alpha shows or hides the panel, and a button reachable as
    // "BG/Close" for the press tests.
    Write("Test/Panel.json", R"({"name": "Panel", "components": [{"type": "CanvasGroup"}],
      "children": [{"name": "BG", "children": [{"name": "Close", "components": [{"type": "Image"}, {"type": "Button"}]}]}]})");
    Write("Windows/Toast.json", R"({"name": "Toast", "components": [{"type": "CanvasGroup"}],
      "children": [{"name": "Text", "components": [{"type": "Text"}]}]})");
    Write("Panel/LoadingPanel.json", R"({"name": "LoadingPanel", "components": [{"type": "CanvasGroup"}],
      "children": [{"name": "BG", "components": [{"type": "Image"}], "children": [{"name": "a", "active": false}]},
                   {"name": "Slider", "components": [{"type": "Slider"}]}]})");
    Write("Table/global.txt", "[\n{\"stringID\":\"BGsmallID\",\"param1\":\"900001\"},\n"
                              "{\"stringID\":\"BGbigId\",\"param1\":\"900003\"}\n]");
    // The files must be on disk and the root set before anything loads. The cache is cleared so
    // that a template from an earlier test's folder is not used in place of these.
    engine::Resources::SetBuiltinRoot(dir_.str());
    engine::Templates::ClearCache();
    engine::Frame::ResetTiming();
    scene_ = std::make_unique<engine::Scene>();
    // The scene has to be current before the canvas root is built and before any panel is opened
    // into it.
    engine::Scene::SetCurrent(scene_.get());
    test_support::BuildCanvasRoot(*scene_);
    // Reset comes before the table load, because the table is read into the CommonData instance
    // and a later reset would lose it.
    CommonData::Reset();
    TableManagerLoadGlobal();
    PlainPanel::counts = {};
    CachedPanel::counts = {};
    HeavyPanel::counts = {};
    EarPanel::calls = 0;
    EventCenter::Clear();
    PanelRegistry::Clear();
  }
  void TearDown() override {
    // The controller goes before the scene, since it holds pointers to panels that live on the
    // scene's objects.
    PanelController::ResetInstance();
    EventCenter::Clear();
    PanelRegistry::Clear();
    engine::Frame::ResetTiming();
    scene_.reset();
    engine::Templates::ClearCache();
    CommonData::Reset();
  }
  void Write(const std::string& rel, const std::string& text) { test_support::WriteFile(dir_.path() / rel, text); }
  static void TableManagerLoadGlobal() {
    auto& data = CommonData::Instance();
    TableManager::Instance().LoadTable("Table/global", data.GlobalTable);
  }
  // Runs frames for the given time. Delays such as the cache time, the loading route and the press
  // effect move on only through this call, so a test decides exactly when they fall due.
  static void Seconds(double s) { engine::Frame::RunFor(s); }
  static PanelController& PC() { return PanelController::Instance(); }

  test_support::TempDir dir_{"panels"};
  std::unique_ptr<engine::Scene> scene_;
};

// Both panels use the CanvasWindows layer, so the first starts at sibling index 0 with the second
// above it at 1. Reopening the first swaps them, which is why its index becomes 1.
TEST_F(PanelTest, OpenBuildsUnderItsLayerAndReopenReshowsTheSameObjectOnTop) {
  auto* first = PC().Open<PlainPanel>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->root()->parent()->name(), "CanvasWindows");
  EXPECT_EQ(first->root()->name(), "Panel(Clone)");
  auto* other = PC().Open<CachedPanel>();
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(first->root()->GetSiblingIndex(), 0);
  // The argument goes to a second OnShow call; init stays at 1 because the registered object is
  // used again.
  auto* again = PC().Open<PlainPanel>(7);
  EXPECT_EQ(again, first);
  EXPECT_EQ(PlainPanel::counts.init, 1);
  EXPECT_EQ(PlainPanel::counts.show, 2);
  EXPECT_EQ(first->root()->GetSiblingIndex(), 1);  // moved to the top of its layer
  EXPECT_EQ(first->canvasGroup->alpha, 1.0f);
}

// No frame is run between Close and the checks: a RealTime panel is unregistered and its Destroy
// called within the Close call itself.
TEST_F(PanelTest, RealTimePanelIsDestroyedOnClose) {
  PC().Open<PlainPanel>();
  PC().Close(kPlain);
  EXPECT_EQ(PC().Get(kPlain), nullptr);
  EXPECT_EQ(PlainPanel::counts.destroy, 1);
  PC().Close(kPlain);  // not registered: nothing
  EXPECT_EQ(PlainPanel::counts.destroy, 1);
}

// Counted from the first close at 0 s, the panel reopens at 3 s, is still there at 6 s although
// the first check fell due at 5 s, and is closed again at 6 s. The second check falls due at 11 s,
// and the test looks at 11.1 s.
TEST_F(PanelTest, CachePanelReopenedWithinFiveSecondsKeepsItsTreeAfterwardsIsRebuilt) {
  auto* p = PC().Open<CachedPanel>();
  engine::GameObject* tree = p->root();
  PC().Close(kCached);
  // A cached close only hides: the object stays valid and registered, with isCaching set and alpha
  // at 0.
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

// The route has two steps. By 0.6 s the panel is built and Inited has run; by 1.1 s it is
// registered and shown, and the cover is gone.
TEST_F(PanelTest, HeavyPanelIsRegisteredOnlyAtTheEndOfItsOneSecondRoute) {
  PC().Open<HeavyPanel>();
  EXPECT_EQ(PC().Get(kHeavyName), nullptr);
  EXPECT_NE(PC().Get(LoadingPanel::kTypeName), nullptr);
  Seconds(0.6);
  EXPECT_EQ(HeavyPanel::counts.inited, 1);
  // Get returning nullptr therefore does not mean that no such panel is on its way.
  EXPECT_EQ(PC().Get(kHeavyName), nullptr);
  Seconds(0.5);
  EXPECT_NE(PC().Get(kHeavyName), nullptr);
  EXPECT_EQ(HeavyPanel::counts.show, 1);
  EXPECT_EQ(PC().Get(LoadingPanel::kTypeName), nullptr);  // the cover is closed
}

// A second request for a heavy panel during its loading route gets the panel
// being loaded: one copy, built once, shown once, closable afterwards.
TEST_F(PanelTest, AHeavyPanelOpenedTwiceDuringItsLoadingRouteIsOnePanel) {
  // The requests come at 0 s, 0.3 s and 0.7 s, the last after Inited but before registration. The
  // checks follow at 1.2 s, when the route that began at 0 s has ended.
  PanelBase* first = PC().Open<HeavyPanel>();
  Seconds(0.3);
  PanelBase* second = PC().Open<HeavyPanel>();
  Seconds(0.4);
  PanelBase* third = PC().Open<HeavyPanel>();  // between its two route steps
  EXPECT_EQ(second, first);
  EXPECT_EQ(third, first);
  Seconds(0.5);
  EXPECT_EQ(PC().Get(kHeavyName), first);
  EXPECT_EQ(HeavyPanel::counts.init, 1);
  EXPECT_EQ(HeavyPanel::counts.inited, 1);
  EXPECT_EQ(HeavyPanel::counts.show, 1);
  // Panels are components on the canvas root, so counting them there would also reveal a second
  // copy that was never registered.
  EXPECT_EQ(scene_->Find("CanvasRoot")->GetComponents<HeavyPanel>().size(), 1u);
  // Closable, and afterwards a new request loads a new one.
  PC().Close(kHeavyName);
  Seconds(0.1);
  EXPECT_EQ(HeavyPanel::counts.destroy, 1);
  EXPECT_EQ(scene_->Find("CanvasRoot")->GetComponents<HeavyPanel>().size(), 0u);
  // An entry left in loading would make the next request return the old panel instead of starting
  // a new route.
  EXPECT_TRUE(PC().loading.empty());
  PC().Open<HeavyPanel>();
  Seconds(1.1);
  EXPECT_EQ(HeavyPanel::counts.init, 2);
  EXPECT_NE(PC().Get(kHeavyName), nullptr);
}

TEST_F(PanelTest, ClosingTheCoverWhileItsSliderRunsEndsTheRoutineQuietly) {
  PC().Open<LoadingPanel>(1.0f);
  auto* cover = PC().Get<LoadingPanel>();
  ASSERT_NE(cover, nullptr);
  Seconds(0.1);
  ASSERT_TRUE(cover->slider);
  // A value strictly between 0 and 1 proves that the routine is under way when the cover is
  // closed.
  const float partway = cover->slider->value();
  EXPECT_GT(partway, 0.0f);
  EXPECT_LT(partway, 1.0f);
  PC().Close(LoadingPanel::kTypeName);
  Seconds(1.0);  // would touch the slider if the routine went on
  EXPECT_EQ(PC().Get(LoadingPanel::kTypeName), nullptr);
}

// The template path is set in OnInit, so OnInit has already added the listener by the time the
// template is found missing. The failed open must undo that as well as return nullptr.
TEST_F(PanelTest, MissingTemplateIsLoggedAndNotRegistered) {
  test_support::LogCapture log;
  EXPECT_EQ(PC().Open<MissingPanel>(), nullptr);
  EXPECT_EQ(PC().Get(kMissing), nullptr);
  // The half-built panel let go of what it took in OnInit.
  EXPECT_FALSE(EventCenter::HasEntry(EventType::GoldChange));
  EventCenter::Broadcast(EventType::GoldChange, 5);
  EXPECT_EQ(MissingPanel::heard, 0);
  EXPECT_TRUE(log.Has("Test/DoesNotExist")) << log.All();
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
  // Both texts are recorded in the order shown, though the two calls shared one panel.
  EXPECT_EQ(TakeShownToasts(), (std::vector<std::string>{"first", "second"}));
}

// A second toast while the first still slides in: the first slide must not
// finish and hide the strip 1 s after it.
TEST_F(PanelTest, TwoToastsLessThanATenthApartHide1_1sAfterTheSecond) {
  // With the second toast at 0.05 s, the hide is due at 1.15 s. The check at 1.10 s must still
  // find the strip shown and at rest at y 0, and the one at 1.20 s must find it hidden.
  PC().Open<ToastTip>(ToastType::Text, std::string("first"));
  Seconds(0.05);
  PC().Open<ToastTip>(ToastType::Text, std::string("second"));
  auto* toast = PC().Get<ToastTip>();
  ASSERT_NE(toast, nullptr);
  Seconds(1.05);  // 1.1 s after the first, 1.05 s after the second
  EXPECT_FALSE(toast->isCaching);
  EXPECT_EQ(toast->canvasGroup->alpha, 1.0f);
  EXPECT_EQ(toast->panelTransform->localPosition().y, 0.0f);
  Seconds(0.1);
  EXPECT_TRUE(toast->isCaching);  // hidden by 1.15 s after the second
}

TEST_F(PanelTest, PressEffectRunsTheActionAfterPointTwoSecondsAndRestoresScale) {
  auto* p = PC().Open<PlainPanel>();
  auto& button = p->Get<engine::Button>("BG/Close");
  // Starting from 2 rather than 1 shows that the effect works from the button's own scale: it
  // shrinks to 2 x 0.9 = 1.8 and returns to 2, not to 1.
  button.rect().SetLocalScale({2, 2, 1});
  int pressed = 0;
  p->OnClickEventForButton(&button, [&] { ++pressed; });
  button.onClick.Invoke();
  Seconds(0.1);
  EXPECT_NEAR(button.rect().localScale().x, 1.8f, 1e-4);
  EXPECT_EQ(pressed, 0);
  // This makes 0.22 s after the tap, just past the 0.2 s at which the action runs.
  Seconds(0.12);
  EXPECT_EQ(pressed, 1);
  EXPECT_NEAR(button.rect().localScale().x, 2.0f, 1e-4);
}

// What happens between a tap and its pressed action (0.2 s later) decides
// whether the action still runs.
TEST_F(PanelTest, APressedActionRunsOnlyIfItsPanelCanStillTakeIt) {
  // The change in meanwhile is made 0.05 s after the tap, while the action is still 0.15 s away;
  // runs says whether the action is expected all the same.
  struct Case {
    const char* what;
    std::function<void(PanelBase&, engine::Button&)> meanwhile;
    bool runs;
  };
  const std::vector<Case> cases = {
      {"nothing changed", [](PanelBase&, engine::Button&) {}, true},
      {"its panel closed and destroyed", [](PanelBase& p, engine::Button&) { p.Close(); }, false},
      {"its panel hidden", [](PanelBase& p, engine::Button&) { p.canvasGroup->alpha = 0; }, false},
      {"the button no longer interactable", [](PanelBase&, engine::Button& b) { b.interactable = false; }, false},
      {"the button switched off", [](PanelBase&, engine::Button& b) { b.gameObject()->SetActive(false); }, false},
      {"a window opened over it", [](PanelBase&, engine::Button&) { PanelController::Instance().Open<CachedPanel>(); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* panel = PC().Open<PlainPanel>();
    ASSERT_NE(panel, nullptr);
    auto& button = panel->Get<engine::Button>("BG/Close");
    int ran = 0;
    panel->OnClickEventForButton(&button, [&] { ++ran; });
    button.onClick.Invoke();
    Seconds(0.05);
    // The panel and its button may be gone after this call, so only ran is read from here on.
    c.meanwhile(*panel, button);
    Seconds(0.3);
    EXPECT_EQ(ran, c.runs ? 1 : 0);
    // Most cases never open the cached window, and one has already closed the plain panel; closing
    // a name that is not registered does nothing.
    PC().Close(CachedPanel::kTypeName);
    PC().Close(PlainPanel::kTypeName);
    // Longer than the 5 s cache time, so that no case starts with a window left from the one
    // before.
    Seconds(5.1);  // the cached window goes too
  }
}

TEST_F(PanelTest, APanelsOwnRuleIsAskedAtTheTapAndAgainWhenTheActionRuns) {
  auto* panel = PC().Open<PlainPanel>();
  auto& button = panel->Get<engine::Button>("BG/Close");
  bool allowed = false;
  int ran = 0, asked = 0;
  // The third argument is the panel's own rule. Counting its calls tells a tap refused at once
  // (one call) from an action refused later (two calls).
  panel->OnClickEventForButton(&button, [&] { ++ran; }, [&] {
    ++asked;
    return allowed;
  });
  button.onClick.Invoke();  // refused at once: no press effect either
  Seconds(0.3);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(asked, 1);
  EXPECT_FLOAT_EQ(button.rect().localScale().x, 1.0f);
  allowed = true;
  button.onClick.Invoke();
  Seconds(0.1);
  allowed = false;  // the state moved on before the action
  Seconds(0.2);
  EXPECT_EQ(ran, 0);
  // One call came from the first tap and two from the second, at the tap and 0.2 s later when the
  // action was due.
  EXPECT_EQ(asked, 3);
  allowed = true;
  button.onClick.Invoke();
  Seconds(0.3);
  EXPECT_EQ(ran, 1);
}

// ---- listeners bound to their owner's life ------------------------------------

TEST_F(PanelTest, ListenerOfAPanelTornDownWithoutItsDestroyIsDroppedAndNeverCalled) {
  // This panel never removes its listener, so what follows rests on the event centre noticing that
  // the owner is gone.
  auto* ear = PC().Open<EarPanel>();
  ASSERT_NE(ear, nullptr);
  EventCenter::Broadcast(EventType::GoldChange, 1);
  EXPECT_EQ(ear->heard, std::vector<int>{1});
  // The scene reload: every root object goes and no panel's Destroy runs.
  for (const auto& root : scene_->roots()) engine::Destroy(root.get());
  // Destruction is carried out here, after the loop, because taking roots away while roots() is
  // being walked would break the iteration.
  engine::Scene::FlushDestroyed();
  PanelController::ResetInstance();
  EventCenter::Broadcast(EventType::GoldChange, 2);
  // Still 1 from the first broadcast. The static count is read because ear now points to freed
  // memory.
  EXPECT_EQ(EarPanel::calls, 1);
  EXPECT_FALSE(EventCenter::HasEntry(EventType::GoldChange));
  // The dead listener no longer fixes the event's signature either.
  int music = 0;
  // Listeners of one event must agree on their argument type. Adding a bool callback where an int
  // callback stood works only if the dead one no longer counts.
  EXPECT_NO_THROW(EventCenter::AddListener(EventType::GoldChange, Callback<bool>(&music, "on", [&](bool) { ++music; })));
}

TEST_F(PanelTest, OwnerDestroyedByAnEarlierListenerIsNotCalledInTheSameBroadcast) {
  auto* ear = PC().Open<EarPanel>();
  ASSERT_NE(ear, nullptr);
  // Listeners are called in the order they were added, so the panel's own is taken out and added
  // again behind the one that closes the panel.
  EventCenter::RemoveListener(EventType::GoldChange, Callback<int>::Bind(ear, &EarPanel::OnGold));
  int closer = 0;
  EventCenter::AddListener(EventType::GoldChange, Callback<int>(&closer, "close", [&](int) {
    ++closer;
    if (PanelBase* p = PC().Get(EarPanel::kTypeName)) p->Close();
  }));
  EventCenter::AddListener(EventType::GoldChange, Callback<int>::Bind(ear, &EarPanel::OnGold));
  EventCenter::Broadcast(EventType::GoldChange, 3);
  EXPECT_EQ(closer, 1);
  EXPECT_EQ(EarPanel::calls, 0);
  // The closing listener is the one left; the panel's entry went with its owner.
  EXPECT_EQ(EventCenter::ListenerCount(EventType::GoldChange), 1u);
}

// ---- panels by name ----------------------------------------------------------

TEST_F(PanelTest, OpenByNameBuildsTheRegisteredPanelWithItsSetupAndBoxedArguments) {
  // The name comes from Shelf's kSetup, so OpenByName must be given that same string.
  RegisterPanel<Shelf>();
  PanelBase* opened = PC().OpenByName("ShelfPanel", 7, "text", std::string("more"));
  auto* shelf = dynamic_cast<Shelf*>(opened);
  ASSERT_NE(shelf, nullptr);
  EXPECT_EQ(shelf->root()->parent()->name(), "CanvasTips");
  EXPECT_EQ(shelf->cacheType, CacheType::Cache);
  EXPECT_EQ(PanelArg<int>(shelf->last, 0, "t"), 7);
  EXPECT_EQ(PanelArg<std::string>(shelf->last, 1, "t"), "text");  // a literal arrives as a string
  EXPECT_EQ(PanelArg<std::string>(shelf->last, 2, "t"), "more");
  // A ready list is the argument list itself, not one boxed argument.
  PanelArgs list{1.5f};
  // PanelArgs passed alone becomes the whole list, so last shrinks from three arguments to one;
  // boxing it again would hide the float one level down.
  EXPECT_EQ(PC().OpenByName("ShelfPanel", list), opened);  // re-shown, not built again
  ASSERT_EQ(shelf->last.size(), 1u);
  EXPECT_EQ(PanelArg<float>(shelf->last, 0, "t"), 1.5f);
  EXPECT_EQ(PC().Get<Shelf>(), shelf);
}

TEST_F(PanelTest, OpeningAnUnregisteredNameLogsOneLineAndOpensNothing) {
  test_support::LogCapture log;
  EXPECT_EQ(PC().OpenByName("NoSuchPanel", 1), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].text.find("'NoSuchPanel'"), std::string::npos) << log.All();
  EXPECT_TRUE(PC().panels.empty());
  // A panel is attached to the root object as a component, so this shows that the failure came
  // before one was attached.
  EXPECT_EQ(PC().root->gameObject()->GetComponent<PanelBase>(), nullptr);  // nothing attached
}

TEST_F(PanelTest, RegisteringANameTwiceIsRefusedAndTheFirstStays) {
  RegisterPanel<Shelf>();
  try {
    // The factory makes a different class on purpose: the cast to Shelf further down would fail if
    // this registration had replaced the first.
    RegisterPanel("ShelfPanel", [] { return std::make_unique<PlainPanel>(); });
    FAIL() << "a second registration was accepted";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("'ShelfPanel'"), std::string::npos) << e.what();
  }
  EXPECT_NE(dynamic_cast<Shelf*>(PC().OpenByName("ShelfPanel")), nullptr);
  // An empty name and an empty factory are refused at registration, not at the first open.
  // std::invalid_argument derives from std::logic_error, so code catching the latter sees these
  // too.
  EXPECT_THROW(RegisterPanel("", [] { return std::make_unique<PlainPanel>(); }), std::invalid_argument);
  EXPECT_THROW(RegisterPanel("Empty", PanelFactory{}), std::invalid_argument);
}

TEST_F(PanelTest, AFactoryThatBuildsAnotherPanelIsAWiringErrorAndLeavesNothing) {
  // The panel made here reports the type name "PlainPanel", which does not match the registered
  // "Wrong". The open throws before OnInit, so init stays at 0 and nothing is registered.
  RegisterPanel("Wrong", [] { return std::make_unique<PlainPanel>(); });
  EXPECT_THROW(PC().OpenByName("Wrong"), std::logic_error);
  EXPECT_TRUE(PC().panels.empty());
  EXPECT_EQ(PlainPanel::counts.init, 0);
}

// Registrations live in PanelRegistry and open panels in the controller, so a reset drops the open
// panel but not the way to build it.
TEST_F(PanelTest, RegistrationsOutliveTheControllerOfAReloadedScene) {
  RegisterPanel<Shelf>();
  PC().OpenByName("ShelfPanel");
  PanelController::ResetInstance();  // what the scene reload does
  PC().Init();
  EXPECT_EQ(PC().Get("ShelfPanel"), nullptr);
  EXPECT_NE(PC().OpenByName("ShelfPanel"), nullptr);
  EXPECT_EQ(PanelRegistry::Names(), std::vector<std::string>{"ShelfPanel"});
}

TEST_F(PanelTest, ACachedPanelKeepsListeningUntilItsCacheTimeEnds) {
  RegisterPanel<Shelf>();
  auto* shelf = dynamic_cast<Shelf*>(PC().OpenByName("ShelfPanel"));
  ASSERT_NE(shelf, nullptr);
  PC().Close("ShelfPanel");  // hidden, kept for 5 s
  EventCenter::Broadcast(EventType::Energy, 12);
  // shelf may be used only up to here; once the cache time has run out the object is destroyed and
  // its listener goes with it.
  EXPECT_EQ(shelf->energy, 12);
  Seconds(5.1);
  EXPECT_EQ(PC().Get("ShelfPanel"), nullptr);
  EXPECT_FALSE(EventCenter::HasEntry(EventType::Energy));
}

}  // namespace
