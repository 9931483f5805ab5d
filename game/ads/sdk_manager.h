// Brings the ad service up at start-up: reads the settings, creates the
// desktop ad service with its on-screen presentation and its per-frame
// driver, and installs an AdsMediationAdapter over it in AdsController.
//
// Per-frame ticking: Init adds an AdServiceDriver component to the
// launcher's object (PanelController::RoutineHost(), which is "CanvasRoot"
// until the launcher registers itself); it ticks
// the service with real (unscaled) frame time in the component-update step.
// Nothing else is needed from the launcher each frame.
#pragma once

#include <memory>

#include "engine/services/ad_service.h"
#include "game/ads/ad_overlay.h"
#include "game/ads/ads_settings.h"
#include "game/core/singleton.h"

namespace game {

class SDKManager : public SingleTon<SDKManager> {
 public:
  SDKManager() = default;
  SDKManager(const SDKManager&) = delete;
  SDKManager& operator=(const SDKManager&) = delete;
  // The service may outlive this object (the adapter holds it): it must not
  // keep drawing through a presenter that is gone.
  ~SDKManager();

  // Start-up step: settings from "Config/ads" and the environment (throws
  // TableError when they are bad), then as Init(settings).
  void Init();
  // Installs the ad service built from `settings`, unless one is installed;
  // either way makes sure the current scene's launcher ticks the service
  // (after a scene reload the old driver is gone with the old launcher).
  void Init(const AdsSettings& settings);

  // The desktop ad service (null before Init).
  engine::DesktopAdService* DesktopService() const { return service_.get(); }
  SceneAdPresenter* Presenter() const { return presenter_.get(); }

 private:
  void AttachDriver();

  std::shared_ptr<engine::DesktopAdService> service_;
  std::unique_ptr<SceneAdPresenter> presenter_;
};

}  // namespace game
