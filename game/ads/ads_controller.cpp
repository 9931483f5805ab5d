/*
 * Installs one ad implementation for the game and passes a video's progress on to the native
 * bridge, the loading toast and analytics. Init has to come first: until then PlayingAds changes
 * only a flag. The installed adapter calls back here when a video is not ready, starts, pays out
 * or closes.
 */
#include "engine/base/log.h"
#include "game/ads/analytics.h"
#include "game/ads/ads.h"
#include "game/core/loading_panel.h"
#include "game/core/panel.h"
#include "game/state/game_data.h"

namespace game {

void NativeBridgeClass::CallStatic(const std::string& method, bool arg) const {
  // No native side on the desktop: say what would have been called.
  engine::Log::Info("ads: native {}.{}({}) (no native side on the desktop)", className, method, arg);
}

void AdsController::Init(std::shared_ptr<IAds> ads, const std::string& applicationId) {
  // The first non-null implementation wins; a null one is ignored, so a later call can still
  // install.
  if (adsInstance_ || !ads) return;
  adsInstance_ = std::move(ads);
  adsInstance_->InitAds();
  // Filled in after InitAds, so a PlayingAds call made during InitAds would not reach the bridge.
  nativeBridge = NativeBridgeClass{applicationId + kNativeBridgeSuffix};
}

void AdsController::PlayingAds(bool playing) {
  playingAds_ = playing;
  if (nativeBridge) nativeBridge->CallStatic("PlayintAds", playing);
}

void AdsController::ShowLoading(const std::string& position) {
  PanelController::Instance().Open<ToastTip>(ToastType::LangID, 10033);
  AnalyticsAdapter::Instance().EventTrack("StimulateLoading", "Pos", position);
}

void AdsController::PlaySucceed(const std::string& position) {
  GameData::Instance().SetCollectItem(6, false);
  AnalyticsAdapter::Instance().EventTrack("StimulateSucceed", "Pos", position);
}

void AdsController::OnCloseRewardVideo() { PlayingAds(false); }

void AdsController::OnClickRewardVideo() {}

bool AdsController::BannerHeldHidden() const {
  const engine::GameObject* owner = bannerHolder_.get();
  return owner && owner->activeInHierarchy();
}

}  // namespace game
