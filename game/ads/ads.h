// The game's side of rewarded videos and the banner.
//
// Every screen that offers an ad calls the one installed IAds through
// AdsController:
//
//   if (IAds* ads = AdsController::Instance().AdsInstance())
//     ads->PlayStimulateAds([this] { GiveDoubleGold(); }, "TurnAds");
//
// PlayStimulateAds returns false (and shows the "no video ready" toast) when
// no video can be shown; the reward callback runs only when the player has
// watched the video to its end. Everything runs on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "game/core/singleton.h"

namespace game {

using AdCallback = std::function<void()>;

class IAds {
 public:
  virtual ~IAds() = default;

  virtual void InitAds() = 0;
  // Shows a rewarded video; true when one was shown. onReward (may be empty)
  // runs once the reward is earned, never when the video is abandoned.
  virtual bool PlayStimulateAds(AdCallback onReward, const std::string& position) = 0;
  // The interstitial request: no interstitial is ever shown and onClosed is
  // never called.
  virtual void PlayInsertAds(AdCallback onClosed, const std::string& position) = 0;
  // 1: bottom centre, anything else: top centre (only the first call places it).
  virtual void ShowBanner(int position) = 0;
  virtual void HideBanner() = 0;
  virtual void JumpToPrivacyPolicyView() = 0;
  virtual void JumpToUserAgreementView() = 0;
};

// The application's own native bridge class. On a phone its static method
// "PlayintAds" tells the native side whether a video is playing; the desktop
// has no native side, so the call is logged and otherwise does nothing.
struct NativeBridgeClass {
  std::string className;  // application identifier + kNativeBridgeSuffix
  void CallStatic(const std::string& method, bool arg) const;
};
inline constexpr const char* kNativeBridgeSuffix = ".NativeBridge";

class AdsController : public SingleTon<AdsController> {
 public:
  // The installed ad service; null until Init.
  IAds* AdsInstance() const { return adsInstance_.get(); }
  std::shared_ptr<IAds> AdsInstancePtr() const { return adsInstance_; }

  // Installs `ads` and calls its InitAds, unless a service is installed
  // already (then nothing). Opens the native bridge class named after
  // `applicationId`.
  void Init(std::shared_ptr<IAds> ads, const std::string& applicationId = "");

  // Tells the native side whether an ad is playing ("PlayintAds").
  void PlayingAds(bool playing);
  // No video ready: the toast with text 10033 and "StimulateLoading"/"Pos".
  void ShowLoading(const std::string& position);
  // A video paid out: one more watched ad for the letter collection
  // (slot 6) and "StimulateSucceed"/"Pos".
  void PlaySucceed(const std::string& position);
  void OnCloseRewardVideo();
  void OnClickRewardVideo();

  std::optional<NativeBridgeClass> nativeBridge;
  // The last flag passed to PlayingAds (what the native side was told).
  bool playingAds() const { return playingAds_; }

  // A screen that keeps the banner away while it is shown (the board: the
  // banner would sit over its counters). The launcher's delayed show after a
  // focus return leaves the banner hidden while `owner` is alive and shown.
  void HoldBannerHidden(engine::GameObject& owner) { bannerHolder_ = &owner; }
  bool BannerHeldHidden() const;

 private:
  std::shared_ptr<IAds> adsInstance_;
  bool playingAds_ = false;
  engine::Weak<engine::GameObject> bannerHolder_;
};

}  // namespace game
