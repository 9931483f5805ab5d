/*
 * Turns JSON commands into switches on the desktop ad service and reports the resulting state as
 * JSON. A command goes through DriveAdsReply to DriveAds, which applies the switches and answers
 * with a fresh AdsStateJson. Events take a separate path that empties the analytics log.
 */
#include "game/ads/ads_drive.h"

#include <stdexcept>

#include "game/ads/ads.h"
#include "game/ads/ads_mediation_adapter.h"
#include "game/ads/analytics.h"
#include "game/ads/sdk_manager.h"

namespace game {
namespace {

// nullopt for null; the current setting is kept when the member is absent.
bool ReadSwitch(const nlohmann::json& cmd, const char* key, std::optional<bool>& out) {
  // The return value says whether the member was given, and out says what it asked for: true with
  // an empty out means null, so the caller passes nullopt on to lift the override. A command that
  // is not a JSON object contains nothing and changes nothing.
  if (!cmd.contains(key)) return false;
  const auto& v = cmd.at(key);
  if (v.is_null()) out.reset();
  else if (v.is_boolean()) out = v.get<bool>();
  else throw std::invalid_argument(std::string("ads: '") + key + "' must be true, false or null");
  return true;
}

}  // namespace

nlohmann::json DriveAds(const nlohmann::json& command) {
  engine::DesktopAdService* service = SDKManager::Instance().DesktopService();
  if (!service) throw std::invalid_argument("ads: no ad service installed yet");
  std::optional<bool> ready, pay;
  if (ReadSwitch(command, "ready", ready)) service->ForceReady(ready);
  if (ReadSwitch(command, "pay", pay)) service->ForcePayout(pay);
  return AdsStateJson();
}

nlohmann::json AdsStateJson() {
  nlohmann::json j;
  engine::DesktopAdService* service = SDKManager::Instance().DesktopService();
  // The cast gives null both when nothing is installed and when another IAds implementation is, so
  // "installed" needs the service and this adapter together.
  auto* adapter = dynamic_cast<AdsMediationAdapter*>(AdsController::Instance().AdsInstance());
  j["installed"] = service != nullptr && adapter != nullptr;
  j["playingAds"] = AdsController::Instance().playingAds();
  // Without a service the reply holds only "installed" and "playingAds"; readers must not count on
  // the other members.
  if (!service) return j;
  // Readiness is asked per ad unit, and only the adapter knows the unit id.
  j["ready"] = adapter ? service->IsRewardedReady(adapter->rewardedUnitId) : false;
  j["playing"] = service->IsPlaying();
  j["secondsLeft"] = service->SecondsLeft();
  const auto at = service->BannerCreatedAt();
  j["bannerCreated"] = at.has_value();
  j["bannerVisible"] = service->BannerVisible();
  // A default-constructed json is null, which stands for a banner not created yet.
  j["bannerPosition"] = at ? nlohmann::json(*at == engine::BannerPosition::TopCenter ? "top" : "bottom") : nlohmann::json();
  return j;
}

nlohmann::json DriveEvents() {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& e : AnalyticsAdapter::Instance().TakeEvents()) {
    out.push_back({{"name", e.name}, {"key", e.key}, {"value", e.value}, {"channel", e.channel}});
  }
  return out;
}

nlohmann::json DriveAdsReply(const nlohmann::json& command) {
  // Only invalid_argument becomes an error reply; other exceptions pass through to the caller.
  try {
    nlohmann::json reply = DriveAds(command);
    reply["ok"] = true;
    return reply;
  } catch (const std::invalid_argument& e) {
    return {{"ok", false}, {"error", e.what()}};
  }
}

nlohmann::json DriveEventsReply() { return {{"ok", true}, {"events", DriveEvents()}}; }

}  // namespace game
