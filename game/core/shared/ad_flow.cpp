/*
 * Forwards ad and analytics calls to their singletons. The ad service is looked up on every call,
 * so one installed later is picked up; without one, a video reports false and hiding the banner
 * does nothing. Analytics calls go straight through with no such check.
 */
#include "game/core/shared/ad_flow.h"

#include "engine/base/log.h"
#include "game/ads/ads.h"
#include "game/ads/analytics.h"

namespace game::ad_flow {

bool PlayStimulateAds(std::function<void()> onReward, const std::string& position) {
  if (IAds* ads = AdsController::Instance().AdsInstance()) return ads->PlayStimulateAds(std::move(onReward), position);
  engine::Log::Warn("rewarded ad '{}': no ad service installed, nothing shown", position);
  return false;
}

void HideBanner() {
  if (IAds* ads = AdsController::Instance().AdsInstance()) ads->HideBanner();
}

void HideBannerWhileShown(engine::GameObject& owner) {
  // The hold is recorded even while no ad service is installed.
  AdsController::Instance().HoldBannerHidden(owner);
  HideBanner();
}

void EventTrack(const std::string& name) { AnalyticsController::Instance().EventTrack(name); }

void AdapterEventTrack(const std::string& name, const std::string& key, const std::string& value) {
  AnalyticsAdapter::Instance().EventTrack(name, key, value);
}

}  // namespace game::ad_flow
