/*
 * Forwards ad and analytics requests to one replaceable Service; while none is installed, a
 * rewarded request logs a warning and returns false, and the other calls do nothing.
 */
#include "game/dice/dice_ads.h"

#include "engine/base/log.h"

namespace game::dice_ads {

namespace {
// Returned by reference so that Install can replace the shared pointer in place.
std::shared_ptr<Service>& Slot() {
  static std::shared_ptr<Service> s;
  return s;
}
}  // namespace

void Install(std::shared_ptr<Service> service) { Slot() = std::move(service); }

bool PlayStimulateAds(std::function<void()> onReward, const std::string& position) {
  if (auto& s = Slot()) return s->PlayStimulateAds(std::move(onReward), position);
  engine::Log::Warn("rewarded ad '{}': no ad service built in, nothing shown", position);
  return false;
}

void HideBanner() {
  if (auto& s = Slot()) s->HideBanner();
}

void EventTrack(const std::string& name) {
  if (auto& s = Slot()) s->EventTrack(name, "", "");
}

void AdapterEventTrack(const std::string& name, const std::string& key, const std::string& value) {
  if (auto& s = Slot()) s->EventTrack(name, key, value);
}

}  // namespace game::dice_ads
