#include "game/ads/ads_mediation_adapter.h"

#include "engine/base/log.h"
#include "game/config/common_data.h"

namespace game {

AdsMediationAdapter::AdsMediationAdapter(std::shared_ptr<engine::AdService> sdk, std::string rewardedUnit,
                                         std::string bannerUnit)
    : rewardedUnitId(std::move(rewardedUnit)), bannerUnitId(std::move(bannerUnit)), sdk_(std::move(sdk)) {}

AdsMediationAdapter::~AdsMediationAdapter() {
  // The SDK may outlive the adapter (tests replace it): leave no handler
  // that points back into a dead adapter's callbacks.
  if (!sdk_) return;
  if (rewardHandler) sdk_->Unsubscribe(*rewardHandler);
  if (clickedHandler_) sdk_->Unsubscribe(*clickedHandler_);
  if (closedHandler_) sdk_->Unsubscribe(*closedHandler_);
}

void AdsMediationAdapter::InitAds() {
  sdk_->PrepareRewarded(rewardedUnitId);
  sdk_->PrepareBanner(bannerUnitId);
  sdk_->LoadRewarded(rewardedUnitId);
  if (!clickedHandler_) {
    clickedHandler_ = sdk_->OnClicked([](const std::string&) { AdsController::Instance().OnClickRewardVideo(); });
  }
  if (!closedHandler_) {
    // The adapter unsubscribes in its destructor, so `this` outlives the handler.
    closedHandler_ = sdk_->OnClosed([this](const std::string&) {
      videoShowing = false;
      AdsController::Instance().OnCloseRewardVideo();
    });
  }
}

bool AdsMediationAdapter::PlayStimulateAds(AdCallback onReward, const std::string& position) {
  // A second tap while a video is on screen: the video being watched keeps
  // its reward; this request is turned down quietly (no toast: a video is
  // showing, not missing).
  if (videoShowing) {
    engine::Log::Info("ads: request '{}' refused: a rewarded video is still showing", position);
    return false;
  }
  // Only the latest request can pay: drop the previous video's handler.
  if (rewardHandler) {
    sdk_->Unsubscribe(*rewardHandler);
    rewardHandler.reset();
  }
  if (!sdk_->IsRewardedReady(rewardedUnitId)) {
    AdsController::Instance().ShowLoading(position);
    return false;
  }
  rewardHandler = sdk_->OnRewardEarned(
      [position, onReward = std::move(onReward)](const std::string&) { OnRewardEarned(position, onReward); });
  // The native side hears "playing" before the show: an SDK that plays out
  // (or fails) synchronously then leaves the flag false, as it should be.
  AdsController::Instance().PlayingAds(true);
  // Set before the show: an SDK that plays out synchronously closes it again.
  videoShowing = true;
  sdk_->ShowRewarded(rewardedUnitId);
  return true;
}

void AdsMediationAdapter::OnRewardEarned(const std::string& position, const AdCallback& onReward) {
  // A paid-out video also restarts the interstitial gate.
  if (resetInsertTimer) {
    resetInsertTimer();
  } else {
    static bool warned = false;
    if (!warned) engine::Log::Warn("ads: no launcher hook installed to reset the interstitial gate timer");
    warned = true;
  }
  CommonData::Instance().canPlayInsert = false;
  AdsController::Instance().PlaySucceed(position);
  if (onReward) onReward();
}

void AdsMediationAdapter::PlayInsertAds(AdCallback /*onClosed*/, const std::string& position) {
  // The game shows no interstitials; the request is only noted.
  engine::Log::Debug("ads: interstitial request '{}' ignored", position);
}

void AdsMediationAdapter::ShowBanner(int position) {
  if (bannerPending) {
    sdk_->CreateBanner(bannerUnitId,
                       position == 1 ? engine::BannerPosition::BottomCenter : engine::BannerPosition::TopCenter);
    bannerPending = false;
  } else {
    sdk_->SetBannerVisible(true);
  }
}

void AdsMediationAdapter::HideBanner() { sdk_->SetBannerVisible(false); }

}  // namespace game
