// Scripted control for the drive mode and tests.
//
//   {"cmd":"ads","ready":true|false|null,"pay":true|false|null}
//       ready: force video readiness on/off, null back to natural loading;
//       pay:   shown videos end at once, paying (true) or not (false), null
//              back to the player-driven countdown. Absent members leave the
//              setting as it is. Answers with the ad state (AdsStateJson).
//   {"cmd":"events"}
//       the analytics events logged since the last call, oldest first.
#pragma once

#include <nlohmann/json.hpp>

namespace game {

// Applies the "ads" command; throws std::invalid_argument for a member that
// is neither a bool nor null, or when no ad service is installed.
nlohmann::json DriveAds(const nlohmann::json& command);
// {"installed", "ready", "playing", "secondsLeft", "bannerCreated",
//  "bannerVisible", "bannerPosition" ("top"/"bottom"/null), "playingAds"}
nlohmann::json AdsStateJson();
// [{"name","key","value","channel"}...]; clears the log.
nlohmann::json DriveEvents();

// Whole drive replies for engine::DriveHooks::Ads / ::Events:
//   {"ok":true, <AdsStateJson members>} or {"ok":false,"error":"..."}
//   {"ok":true,"events":[...]}
nlohmann::json DriveAdsReply(const nlohmann::json& command);
nlohmann::json DriveEventsReply();

}  // namespace game
