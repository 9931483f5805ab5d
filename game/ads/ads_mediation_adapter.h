// IAds over the advertising SDK (engine::AdService): one rewarded unit kept
// loading, one banner created on first request.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/ad_service.h"
#include "game/ads/ads.h"

namespace game {

class AdsMediationAdapter final : public IAds {
 public:
  AdsMediationAdapter(std::shared_ptr<engine::AdService> sdk, std::string rewardedUnit, std::string bannerUnit);
  ~AdsMediationAdapter() override;

  void InitAds() override;
  bool PlayStimulateAds(AdCallback onReward, const std::string& position) override;
  void PlayInsertAds(AdCallback onClosed, const std::string& position) override;
  void ShowBanner(int position) override;
  void HideBanner() override;
  void JumpToPrivacyPolicyView() override {}
  void JumpToUserAgreementView() override {}

  engine::AdService& sdk() const { return *sdk_; }

  // Resets the launcher's interstitial gate timer (GameLanuch::insertTimer)
  // when a video pays out. The launcher is built on top of this library, so
  // it installs this itself when it wakes:
  //   AdsMediationAdapter::resetInsertTimer = [] {
  //     if (GameLanuch::_instance) GameLanuch::_instance->insertTimer = 0; };
  // (CommonData::canPlayInsert is cleared here directly.)
  static inline std::function<void()> resetInsertTimer;

  std::string rewardedUnitId;
  std::string bannerUnitId;
  bool bannerPending = true;  // the banner has not been created yet
  // The reward-event subscription of the rewarded video last shown.
  std::optional<engine::AdService::HandlerId> rewardHandler;
  // From a show until the SDK reports the video closed; requests meanwhile
  // are refused and leave that video's reward alone.
  bool videoShowing = false;

 private:
  // A reward earned for the video shown at `position`.
  static void OnRewardEarned(const std::string& position, const AdCallback& onReward);

  std::shared_ptr<engine::AdService> sdk_;
  std::optional<engine::AdService::HandlerId> clickedHandler_, closedHandler_;
};

}  // namespace game
