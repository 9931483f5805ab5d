// The board's way to the ad service and the analytics events.
//
// Every board screen and reward window asks for rewarded videos, hides the
// banner and tracks events through these few calls, so the board does not
// depend on how the ad layer is wired. When the game's ad controller is
// built in (game/ads), they go to it; otherwise a rewarded request finds no
// video ready (logged, nothing paid). Tests may install a stand-in service.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace game::dice_ads {

// A stand-in ad service (tests, tools).
class Service {
 public:
  virtual ~Service() = default;
  // True when a video was shown; onReward runs only when it pays out.
  virtual bool PlayStimulateAds(std::function<void()> onReward, const std::string& position) = 0;
  virtual void HideBanner() {}
  virtual void EventTrack(const std::string& /*name*/, const std::string& /*key*/, const std::string& /*value*/) {}
};

// Installs a stand-in that overrides the ad controller; null removes it.
void Install(std::shared_ptr<Service> service);

bool PlayStimulateAds(std::function<void()> onReward, const std::string& position);
void HideBanner();
// Through the analytics interface (skipped when none is installed) ...
void EventTrack(const std::string& name);
// ... and through the analytics adapter.
void AdapterEventTrack(const std::string& name, const std::string& key, const std::string& value);

}  // namespace game::dice_ads
