/*
 * Simulates a rewarded video and a banner inside the program. LoadRewarded makes a unit ready,
 * ShowRewarded starts a countdown that Tick runs down, and at zero the reward is raised while the
 * video stays up until CloseVideo. Closing starts the reload wait, which Tick also counts down. A
 * scripted payout goes through Finish instead, with no countdown and no presenter calls.
 */
#include "engine/services/ad_service.h"

#include "engine/base/log.h"

namespace engine {

void DesktopAdService::PrepareRewarded(const std::string& unitId) { rewardedUnit_ = unitId; }

void DesktopAdService::PrepareBanner(const std::string& unitId) {
  Log::Debug("ads: banner unit {} prepared", unitId);
}

void DesktopAdService::LoadRewarded(const std::string& unitId) {
  rewardedUnit_ = unitId;
  loading_ = true;
  reloadLeft_ = 0.0f;  // the first video is ready at once
}

// A forced value replaces only the loading and reload test; another unit, or a video already
// playing, still answers false.
bool DesktopAdService::IsRewardedReady(const std::string& unitId) const {
  if (unitId != rewardedUnit_ || playing_) return false;
  if (forcedReady_) return *forcedReady_;
  return loading_ && reloadLeft_ <= 0.0f;
}

void DesktopAdService::ShowRewarded(const std::string& unitId) {
  if (!IsRewardedReady(unitId)) return;
  playing_ = true;
  earned_ = false;
  if (forcedPay_) {
    // Scripted: the video plays out (or is abandoned) at once.
    Finish(*forcedPay_);
    return;
  }
  secondsLeft_ = settings_.videoSeconds;
  if (presenter_) presenter_->VideoStarted(secondsLeft_);
}

void DesktopAdService::Tick(float realSeconds) {
  if (!playing_) {
    if (reloadLeft_ > 0.0f) reloadLeft_ -= realSeconds;
    return;
  }
  if (earned_) return;  // waiting for the player to close
  secondsLeft_ -= realSeconds;
  // With 0.01 s left, a 0.016 s tick gives -0.006, which is clamped to 0. Setting earned_ makes
  // later ticks return early, so the reward is raised once per video.
  if (secondsLeft_ <= 0.0f) {
    secondsLeft_ = 0.0f;
    earned_ = true;
    if (presenter_) presenter_->VideoCountdown(0.0f);
    RaiseRewardEarned(rewardedUnit_);
  } else if (presenter_) {
    presenter_->VideoCountdown(secondsLeft_);
  }
}

void DesktopAdService::CloseVideo() {
  if (!playing_) return;
  // Cleared before the presenter and the closed handlers are called, so they already see the video
  // as over.
  playing_ = false;
  reloadLeft_ = settings_.reloadSeconds;
  if (presenter_) presenter_->VideoEnded();
  RaiseClosed(rewardedUnit_);
}

void DesktopAdService::ClickVideo() {
  if (playing_) RaiseClicked(rewardedUnit_);
}

void DesktopAdService::Finish(bool earned) {
  if (earned) {
    earned_ = true;
    RaiseRewardEarned(rewardedUnit_);
  }
  playing_ = false;
  reloadLeft_ = forcedReady_ ? 0.0f : settings_.reloadSeconds;
  RaiseClosed(rewardedUnit_);
}

void DesktopAdService::CreateBanner(const std::string& unitId, BannerPosition position) {
  Log::Debug("ads: banner {} created at {}", unitId, position == BannerPosition::TopCenter ? "top" : "bottom");
  bannerPosition_ = position;
  bannerVisible_ = true;
  if (presenter_) presenter_->BannerChanged(true, position);
}

void DesktopAdService::SetBannerVisible(bool visible) {
  if (!bannerPosition_) return;  // nothing created yet
  bannerVisible_ = visible;
  if (presenter_) presenter_->BannerChanged(visible, *bannerPosition_);
}

}  // namespace engine
