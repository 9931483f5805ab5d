// The game plugged into the front end: builds the one scene, feeds the
// launcher the screen facts and answers the drive mode's game commands.
#pragma once

#include "engine/front/app.h"
#include "engine/front/drive.h"

namespace game {

class DressupDriveHooks final : public engine::DriveHooks {
 public:
  engine::GameObject* FindPanel(const std::string& name, std::string* error) override;
  nlohmann::json Panels() override;
  nlohmann::json Toasts() override;
  nlohmann::json Events() override;
  nlohmann::json Prefs(const nlohmann::json& command) override;
  nlohmann::json Ads(const nlohmann::json& command) override;
  void SettleFiles() override;
  nlohmann::json Extra(const std::string& cmd, const nlohmann::json& command) override;
};

class DressupGame final : public engine::FrontGame {
 public:
  void Start(engine::FrontApp& app) override;
  engine::DriveHooks* driveHooks() override { return &hooks_; }
  // The back key asks the top-most open panel (PanelBase::BackButton).
  engine::Button* BackButton(engine::Scene& scene) override;

  // Registers the game's component types with the template loader.
  static void RegisterComponents();
  // Registers every panel of every game folder by its type name, once per run.
  static void RegisterPanels();
  // Builds the scene "Scene/Main" into `scene`: its top-level objects become
  // the scene's roots under their own names ("CanvasRoot", "CommonObject").
  static void BuildMainScene(engine::Scene& scene);

 private:
  DressupDriveHooks hooks_;
};

}  // namespace game
