/*
 * Creates the desktop ad service, links it to its presenter and scene driver, and hands it to
 * AdsController inside an adapter. Init may be called again after a scene change: it then only
 * attaches a driver and keeps the existing service.
 */
#include "game/ads/sdk_manager.h"

#include "engine/base/log.h"
#include "engine/core/scene.h"
#include "game/ads/ads.h"
#include "game/ads/ads_mediation_adapter.h"
#include "game/ads/analytics.h"
#include "game/core/panel.h"

namespace game {

// Settings are loaded before the check for an installed service, so bad settings throw on repeat
// calls too.
void SDKManager::Init() { Init(AdsSettings::Load()); }

SDKManager::~SDKManager() {
  if (service_) service_->SetPresenter(nullptr);
}

void SDKManager::Init(const AdsSettings& settings) {
  if (AdsController::Instance().AdsInstance()) {
    AttachDriver();
    return;
  }
  // Sets the switch up front, so the next recorded event need not load the settings itself.
  AnalyticsAdapter::Instance().SetFileLog(settings.analyticsLog);

  engine::DesktopAdService::Settings ds;
  ds.videoSeconds = settings.videoSeconds;
  ds.reloadSeconds = settings.reloadSeconds;
  service_ = std::make_shared<engine::DesktopAdService>(ds);
  presenter_ = std::make_unique<SceneAdPresenter>(service_);
  // The service gets a raw pointer; presenter_ keeps ownership.
  service_->SetPresenter(presenter_.get());

  // Must come after service_ is set, since AttachDriver does nothing without it.
  AttachDriver();

  AdsController::Instance().Init(
      std::make_shared<AdsMediationAdapter>(service_, settings.rewardedUnitId, settings.bannerUnitId),
      settings.applicationId);
}

void SDKManager::AttachDriver() {
  if (!service_) return;  // the installed service is not ours (tests)
  // The driver ticks the service each frame; it lives on the launcher's
  // object (the routine host), else on "CanvasRoot".
  engine::GameObject* host = PanelController::RoutineHost();
  if (!host && engine::Scene::Current()) host = engine::Scene::Current()->Find("CanvasRoot");
  if (!host) {
    // Installation carries on; a later Init can still attach the driver once a host exists.
    engine::Log::Error("ads: no launcher in the scene; the ad service is not ticked");
    return;
  }
  // An existing driver is reused, so repeated calls do not tick the service twice a frame.
  AdServiceDriver* driver = host->GetComponent<AdServiceDriver>();
  if (!driver) driver = host->AddComponent<AdServiceDriver>();
  driver->service = service_;
}

}  // namespace game
