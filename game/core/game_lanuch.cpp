#include "game/core/game_lanuch.h"

#include <chrono>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/core/calls.h"
#include "engine/core/components.h"
#include "engine/core/time.h"
#include "engine/front/application.h"
#include "game/ads/ads.h"
#include "game/ads/ads_mediation_adapter.h"
#include "game/ads/sdk_manager.h"
#include "game/config/common_data.h"
#include "game/config/language_manager.h"
#include "game/config/loader.h"
#include "game/config/table_error.h"
#include "game/core/common_object.h"
#include "game/core/language_text.h"
#include "game/core/loading_panel.h"
#include "game/core/panel.h"
#include "game/core/splash_panel.h"
#include "game/state/const_class.h"
#include "game/state/game_data.h"
#include "game/state/helper.h"
#include "game/state/local_data_manager.h"
#include "game/state/prefs_data.h"
#include "tools/contentcheck/content_check.h"

namespace game {

namespace {

IAds* Ads() { return AdsController::Instance().AdsInstance(); }

}  // namespace

bool GameLanuch::IsLargeScreen(const ScreenInfo& info) {
  const float d = std::sqrt(info.width * info.width + info.height * info.height);
  // d / 0 is infinite (large); 0 / 0 is not a number and compares false.
  return d / (3.0f * info.dpi) >= 7.0f;
}

void GameLanuch::Awake() {
  _instance = this;
  PanelController::SetRoutineHost(gameObject());
  // A paid rewarded video restarts the interstitial gate's wait from zero.
  AdsMediationAdapter::resetInsertTimer = [] {
    if (_instance) _instance->insertTimer = 0;
  };

  const bool chinese = LanguageManager::Instance().IsChinese();
  if (engine::GameObject* cover = gameObject()->Find("Canvas/StartLoading")) {
    if (engine::GameObject* cn = cover->Find("cn")) {
      cn->SetActive(chinese);
      ShowChineseScript(cn);
    }
    if (engine::GameObject* en = cover->Find("en")) en->SetActive(!chinese);
  }
  // Only the first pointer is tracked: the front end delivers one primary pointer.
  if (IsLargeScreen(screen)) isLargeScreen = true;
  if (isLargeScreen) {
    for (engine::CanvasScaler* scaler : gameObject()->GetComponentsInChildren<engine::CanvasScaler>(true)) {
      scaler->matchWidthOrHeight = 1.0f;
    }
  }
  focusListener_ = engine::Application::onFocusChanged.AddListener([this](bool focused) { OnApplicationFocus(focused); });
  // The program ends: every save the writer thread still holds reaches the disk.
  quitListener_ = engine::Application::onQuitting.AddListener([] { LocalDataManager::Instance().Flush(); });
  listening_ = true;
}

void GameLanuch::Start() {
  if (runStartUp) engine::StartRoutineDetached(*gameObject(), StartUp(this));
}

// Every table and text file any screen reads, with every rule between
// them, checked before anything is loaded (a few milliseconds): a broken
// file stops start-up here, naming file, line and field, instead of ending
// the game in the middle of a walk when its row is first read.
static std::string CheckContent() {
  const auto started = std::chrono::steady_clock::now();
  const contentcheck::Report report = contentcheck::Run(engine::Resources::BuiltinRoot());
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  if (report.ok()) {
    engine::Log::Info("content checked in {:.1f} ms", ms);
    return {};
  }
  for (const contentcheck::Problem& p : report.problems()) engine::Log::Error("content: {}", p.ToString());
  std::string message = report.problems().front().ToString();
  if (report.problems().size() > 1) {
    message += fmt::format(" (and {} more problems, each in the log)", report.problems().size() - 1);
  }
  return message;
}

engine::Routine GameLanuch::StartUp(engine::Weak<GameLanuch> self) {
  // Saves a stopped run had answered but not yet put in place are finished
  // before anything reads them; what was cut short goes.
  objfile::RecoverTemporaries(engine::Resources::PersistentRoot());
  // 1. Configuration, loader, layers, texts. A broken table stops here.
  if (std::string problem = CheckContent(); !problem.empty()) {
    startupError = problem;
    engine::Log::Error("cannot start: {}", startupError);
    engine::Application::Quit();
    co_return;
  }
  try {
    CommonData::Instance().Init();
    // The gate timer reads this row every frame; without it nothing can run.
    (void)CommonData::Instance().GlobalInt("InsertTime");
    LoaderManager::Instance().Init(std::make_unique<AssetBundleLoader>());
    PanelController::Instance().Init();
    LanguageManager::Instance().Init();
  } catch (const TableError& e) {
    startupError = e.what();
    engine::Log::Error("cannot start: {}", startupError);
    engine::Application::Quit();
    co_return;
  }
  if (self) self->startupStep_ = 1;
  co_await engine::NextFrame();

  // 2. The ad service (its settings file can be broken too).
  try {
    SDKManager::Instance().Init();
  } catch (const TableError& e) {
    startupError = e.what();
    engine::Log::Error("cannot start: {}", startupError);
    engine::Application::Quit();
    co_return;
  }
  if (self) self->startupStep_ = 2;
  co_await engine::NextFrame();

  // 3. The splash.
  PanelController::Instance().Open<SplashPanel>();
  if (self) self->startupStep_ = 3;
  co_await engine::NextFrame();

  // 4. The start-up cover goes; the touch effect comes.
  if (GameLanuch* l = self.get()) {
    if (engine::GameObject* cover = l->gameObject()->Find("Canvas/StartLoading")) engine::Destroy(cover);
    if (CommonObject::_instance) {
      if (engine::GameObject* tips = l->gameObject()->Find("CanvasTips")) CommonObject::_instance->InsClickPtc(&tips->rect());
    }
    l->startupStep_ = 4;
  }
  co_await engine::NextFrame();

  // 5. Day resets.
  if (GameLanuch* l = self.get()) {
    l->DayResets();
    l->startupStep_ = 5;
  }
  co_await engine::NextFrame();
}

void GameLanuch::DayResets() {
  PrefsData& prefs = PrefsData::Instance();
  // "TaskNO" is never written by the game, so this reads -1 and the log-in
  // counter "TaskNO6" goes up once per new day (0 on the first).
  const int taskNo = prefs.GetInt("TaskNO", -1);
  if (taskNo <= 0 && Helper::IsNewDay(ConstClass::Task)) {
    Helper::SetNewDay(ConstClass::Task);
    prefs.SetInt("TaskNO6", prefs.GetInt("TaskNO6", -1) + 1);
  }
  // The letter collection starts over on a new day. The day key moves with
  // the reset, so a restart later the same day keeps the day's progress.
  if (Helper::IsNewDay(ConstClass::CollectNewDay)) {
    GameData::Instance().ResetCollectItem(7);
    Helper::SetNewDay(ConstClass::CollectNewDay);
  }
}

void GameLanuch::Update() {
  if (startupStep_ < 1) return;  // the tables, panels and texts are not there yet
  // Progress that stops reaching the disk is kept for the run; the player
  // hears it once, the first time.
  if (PrefsData::Instance().TakeSaveProblemNotice()) {
    engine::Log::Warn("telling the player that progress is not saved: {}", PrefsData::Instance().SaveProblem());
    PanelController::Instance().Open<ToastTip>(ToastType::LangID, kNotSavedTextId);
  }
  CommonData& data = CommonData::Instance();
  if (data.canPlayInsert) return;
  insertTimer += engine::Time::deltaTime();
  if (insertTimer >= static_cast<float>(data.GlobalInt("InsertTime"))) {
    data.canPlayInsert = true;
    insertTimer = 0;
  }
}

void GameLanuch::OnApplicationFocus(bool focused) {
  if (IAds* ads = Ads()) ads->HideBanner();
  if (!focused) {
    engine::CancelInvoke(*this, "WaitShowBanner");
    focusLostTime = static_cast<float>(engine::Time::realtimeSinceStartup());
    GameData::Instance().SetLastTime(engine::WallClock::Now());
    // Folded on the store's own thread: this frame does not wait for the disk.
    PrefsData::Instance().CheckpointInBackground();
    return;
  }
  engine::Weak<GameLanuch> self(this);
  engine::Invoke(*this, "WaitShowBanner", [self] {
    if (GameLanuch* l = self.get()) l->WaitShowBanner();
  }, 6.0f);
  if (isToStore) {
    awayTime = static_cast<float>(engine::Time::realtimeSinceStartup()) - focusLostTime;
    if (awayTime >= 0) {
      PanelController::Instance().OpenByName("RateAwardPanel");
      isToStore = false;
    }
  }
  const int seconds = TIO_TimeManager::Instance().GetOfflineTimeToInt(TimeType::Second);
  if (grantOfflinePower) grantOfflinePower(seconds);
}

void GameLanuch::WaitShowBanner() {
  // A screen that hid the banner for its own layout keeps it hidden.
  if (AdsController::Instance().BannerHeldHidden()) return;
  if (IAds* ads = Ads()) ads->ShowBanner(2);
}

void GameLanuch::LoadSene(const std::string& sceneName) {
  CommonData::Reset();
  GameData::ResetInstance();  // its cached values belong to the old configuration
  PanelController::ResetInstance();
  // The studios' data singletons are dropped by their own panels' teardown
  // (they live while their studio is open).
  if (sceneLoader) sceneLoader(sceneName);
}

void GameLanuch::OnDestroy() {
  if (listening_) {
    engine::Application::onFocusChanged.RemoveListener(focusListener_);
    engine::Application::onQuitting.RemoveListener(quitListener_);
  }
  listening_ = false;
  if (_instance == this) _instance = nullptr;
}

}  // namespace game
