// Short forms of the ad and analytics calls that every screen and reward
// window makes; each one tolerates an ad service that is not installed.
#pragma once

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace game::ad_flow {

// A rewarded video through AdsController; true when one was shown. Without
// an installed ad service nothing is shown (logged) and nothing is paid.
bool PlayStimulateAds(std::function<void()> onReward, const std::string& position);
void HideBanner();
// Hides the banner and keeps it hidden while `owner` is shown (see
// AdsController::HoldBannerHidden).
void HideBannerWhileShown(engine::GameObject& owner);
// The IAnalytics channel (AnalyticsController).
void EventTrack(const std::string& name);
// The AnalyticsAdapter channel.
void AdapterEventTrack(const std::string& name, const std::string& key, const std::string& value);

}  // namespace game::ad_flow
