/*
 * Plugs the game into the front end and answers the drive mode's game commands. Start settles the
 * language, opens the preferences, fills the component and panel registries and sets the
 * launcher's static hooks, and only then instantiates the main scene, so that what the scene
 * creates finds them ready. A scene reload destroys the current roots and goes through
 * BuildMainScene again. The drive hooks keep no state of their own: they read the panel
 * controller, the launcher and the data singletons and wrap the result in a JSON reply.
 */
#include "game/app/dressup_game.h"

#include <stdexcept>

#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/core/template.h"
#include "engine/front/application.h"
#include "game/ads/ads_drive.h"
#include "game/app/prefs_drive.h"
#include "game/app/stand_in_panels.h"
#include "game/book/register.h"
#include "game/config/common_data.h"
#include "game/config/language_manager.h"
#include "game/config/loader.h"
#include "game/core/common_object.h"
#include "game/core/game_lanuch.h"
#include "game/core/loading_panel.h"
#include "game/core/panel.h"
#include "game/core/panel_registry.h"
#include "game/core/register.h"
#include "game/core/underline.h"
#include "game/daily/register.h"
#include "game/dice/dice_data.h"
#include "game/dice/dice_start_panel.h"
#include "game/dice/register.h"
#include "game/dress/register.h"
#include "game/princess/register.h"
#include "game/room/register.h"
#include "game/share/register.h"
#include "game/state/local_data_manager.h"
#include "game/state/prefs_data.h"
#include "game/wheel/register.h"
#include "game/wish/register.h"

namespace game {

void DressupGame::RegisterComponents() {
  // Each setting is read with the field's current value as its fallback, so a template that leaves
  // one out keeps the component's own default.
  engine::ComponentRegistry::Register<GameLanuch>("GameLanuch", [](GameLanuch& c, engine::TemplateSettings& s) {
    c.isLargeScreen = s.Bool("isLargeScreen", c.isLargeScreen);
    c.isToStore = s.Bool("isToStore", c.isToStore);
  });
  engine::ComponentRegistry::Register<CommonObject>("CommonObject");
  UnderLine::Register();
  RegisterDressComponents();
  RegisterRoomComponents();
  RegisterShareComponents();
}

void DressupGame::RegisterPanels() {
  RegisterCorePanels();
  RegisterDicePanels();
  RegisterDressPanels();
  RegisterRoomPanels();
  RegisterPrincessPanels();
  RegisterBookPanels();
  RegisterWheelPanels();
  RegisterWishPanels();
  RegisterDailyPanels();
  RegisterStandInPanels();
}

void DressupGame::BuildMainScene(engine::Scene& scene) {
  const engine::GameObject* layout = engine::Templates::Load("Scene/Main");
  // Without the layout there is nothing to run, so this throws instead of leaving an empty scene
  // behind.
  if (!layout) throw std::runtime_error("the scene layout 'Scene/Main' is missing");
  for (const auto& child : layout->children()) {
    // Instantiating with no parent is what makes each copy a root; the layout object itself is not
    // instantiated, only its children.
    engine::GameObject* obj = engine::Instantiate(*child, nullptr);
    obj->SetName(child->name());  // a scene keeps its objects' names
    (void)scene;
  }
}

engine::Button* DressupGame::BackButton(engine::Scene& scene) {
  return PanelController::Instance().BackKeyButton(scene);
}

void DressupGame::Start(engine::FrontApp& app) {
  LanguageManager& lang = LanguageManager::Instance();
  const std::string& system = engine::Application::systemLanguage();
  // An unrecognised name is not fatal: it is logged and mapped to SystemLanguage::Unknown, so a
  // system language is set on either path.
  if (auto language = LanguageManager::LanguageFromName(system)) {
    lang.SetSystemLanguage(*language);
  } else {
    engine::Log::Warn("unknown system language '{}'; using the unrecognised-language row", system);
    lang.SetSystemLanguage(SystemLanguage::Unknown);
  }
  PrefsData::Instance().Open(engine::Resources::PersistentRoot());

  // Pictures the loader hands out are drawn by the window's renderer and freed
  // with the front end's other textures.
  AssetBundleLoader::SetRenderer(app.display().renderer(), app.sprites().registry());
  // Both registries are filled before BuildMainScene, because the template loader looks up
  // component types by name while it instantiates the layout. Neither runs again on a scene
  // reload.
  RegisterComponents();
  RegisterPanels();
  if (app.options().debug) GMPanel::SetEnabled(true);
  // These are static members, set while no launcher exists yet; the one created with the scene
  // finds the screen facts and callbacks in place.
  GameLanuch::screen = {static_cast<float>(app.screenWidth()), static_cast<float>(app.screenHeight()), app.screenDpi()};
  GameLanuch::grantOfflinePower = [](int seconds) { DiceData::Instance().GameDatas().OfflinePowerRefill(seconds); };
  // The lambda holds the front end by reference, so it must not be called after the app is gone.
  // The name goes to the log only: the scene rebuilt is always "Scene/Main".
  GameLanuch::sceneLoader = [&app](const std::string& name) {
    engine::Log::Info("reloading scene '{}'", name);
    for (const auto& root : app.scene().roots()) engine::Destroy(root.get());
    BuildMainScene(app.scene());
  };
  BuildMainScene(app.scene());
}

// ---- drive hooks ------------------------------------------------------------

namespace {

const char* LayerName(PanelOrder order) {
  switch (order) {
    case PanelOrder::Canvas: return "Canvas";
    case PanelOrder::CanvasEffect: return "CanvasEffect";
    case PanelOrder::CanvasWindows: return "CanvasWindows";
    case PanelOrder::CanvasTips: return "CanvasTips";
  }
  // Reached only by a value outside the enumerators, such as one cast from an int; the reply then
  // still carries a text.
  return "?";
}

const char* CacheName(CacheType type) {
  switch (type) {
    case CacheType::Always: return "Always";
    case CacheType::Cache: return "Cache";
    case CacheType::RealTime: return "RealTime";
  }
  return "?";
}

}  // namespace

// Returns null for a closed panel and for an unknown name, and tells the two apart in *error by
// asking the registry. The caller may pass a null error when it does not need the reason.
engine::GameObject* DressupDriveHooks::FindPanel(const std::string& name, std::string* error) {
  PanelBase* panel = PanelController::Instance().Get(name);
  // A panel the controller holds but that has no template instance counts as not open, since there
  // is no object to return.
  if (!panel || !panel->root()) {
    if (error) {
      *error = PanelRegistry::Contains(name) ? "panel '" + name + "' is not open"
                                             : "no panel is registered as '" + name + "'";
    }
    return nullptr;
  }
  return panel->root();
}

nlohmann::json DressupDriveHooks::Panels() {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [name, panel] : PanelController::Instance().panels) {
    engine::GameObject* root = panel->root();
    // A panel without a root is still listed, with order -1, active false and alpha 0, so a listed
    // panel is not necessarily a visible one.
    list.push_back({{"name", name},
                    {"layer", LayerName(panel->panelOrder)},
                    {"cacheType", CacheName(panel->cacheType)},
                    {"isCaching", panel->isCaching},
                    {"order", root ? root->GetSiblingIndex() : -1},
                    {"template", panel->panelPath},
                    // On screen: its template instance is shown (and how opaque).
                    {"active", root && root->activeInHierarchy()},
                    {"alpha", root ? engine::CanvasGroup::EffectiveAlpha(*root) : 0.0f}});
  }
  nlohmann::json reply = engine::DriveOk();
  reply["panels"] = list;
  reply["registered"] = PanelRegistry::Names();
  return reply;
}

nlohmann::json DressupDriveHooks::Toasts() {
  nlohmann::json reply = engine::DriveOk();
  reply["toasts"] = TakeShownToasts();
  return reply;
}

nlohmann::json DressupDriveHooks::Events() {
  nlohmann::json reply = engine::DriveOk();
  reply["events"] = DriveEvents();
  return reply;
}

nlohmann::json DressupDriveHooks::Prefs(const nlohmann::json& c) { return DrivePrefs(c); }

void DressupDriveHooks::SettleFiles() { LocalDataManager::Instance().Flush(); }

// Anything derived from std::exception that DriveAds throws becomes an error reply instead of
// unwinding into the drive mode.
nlohmann::json DressupDriveHooks::Ads(const nlohmann::json& command) {
  try {
    nlohmann::json reply = engine::DriveOk();
    reply["ads"] = DriveAds(command);
    return reply;
  } catch (const std::exception& e) {
    return engine::DriveError(e.what());
  }
}

// A command not handled here yields a JSON null, which the caller can tell from a reply because
// both commands below answer with an object.
nlohmann::json DressupDriveHooks::Extra(const std::string& cmd, const nlohmann::json& command) {
  if (cmd == "open") {
    // Opens a panel that takes no open arguments, by its registered name.
    if (!command.contains("panel") || !command["panel"].is_string()) return engine::DriveError("open: 'panel' (text) is required");
    const std::string name = command["panel"];
    if (!PanelRegistry::Contains(name)) return engine::DriveError("open: no panel is registered as '" + name + "'");
    try {
      PanelBase* panel = PanelController::Instance().OpenByName(name);
      nlohmann::json reply = engine::DriveOk();
      reply["panel"] = name;
      // The reply can be ok with opened false: the request was valid, but the controller returned
      // no panel.
      reply["opened"] = panel != nullptr;
      return reply;
    } catch (const std::exception& e) {
      return engine::DriveError("open " + name + ": " + e.what());
    }
  }
  if (cmd == "startup") {
    nlohmann::json reply = engine::DriveOk();
    // Without a launcher the step and the timer read 0. The error is static, so it can be reported
    // even when no launcher instance exists.
    reply["step"] = GameLanuch::_instance ? GameLanuch::_instance->startupStep() : 0;
    reply["error"] = GameLanuch::startupError;
    reply["insertTimer"] = GameLanuch::_instance ? GameLanuch::_instance->insertTimer : 0.0f;
    reply["canPlayInsert"] = CommonData::Instance().canPlayInsert;
    return reply;
  }
  return nullptr;
}

}  // namespace game
