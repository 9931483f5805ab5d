// Short forms of the ad and analytics calls of the board's screens and
// reward windows; each one tolerates an ad service that is not installed.
#pragma once

#include <functional>
#include <string>

namespace game::dice_ads {

// A rewarded video through AdsController; true when one was shown. Without
// an installed ad service nothing is shown (logged) and nothing is paid.
bool PlayStimulateAds(std::function<void()> onReward, const std::string& position);
void HideBanner();
// The IAnalytics channel (AnalyticsController).
void EventTrack(const std::string& name);
// The AnalyticsAdapter channel.
void AdapterEventTrack(const std::string& name, const std::string& key, const std::string& value);

}  // namespace game::dice_ads
