// Stand-in for a phone advertising SDK: rewarded videos and one banner.
//
// The game talks to this interface the way it would talk to a mediation SDK:
// prepare units, keep a rewarded video loading, test readiness, show it, and
// hear back through reward-earned / clicked / closed events. The desktop
// implementation plays a short "video" the player can see (through a
// presenter that draws it), with a countdown; closing before the end forfeits
// the reward. After each video a short reload time passes with no video ready.
//
// Scripted runs (the drive mode, tests) override readiness and payout.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {

enum class BannerPosition { TopCenter, BottomCenter };

// Draws what the ad service shows. Implemented with scene objects by the game
// (or left empty in tests).
class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  // A video starts: show a full-screen overlay with a countdown of `seconds`.
  virtual void VideoStarted(float seconds) = 0;
  // Seconds left to the reward (0 once it is earned).
  virtual void VideoCountdown(float secondsLeft) = 0;
  virtual void VideoEnded() = 0;
  virtual void BannerChanged(bool visible, BannerPosition position) = 0;
};

class AdService {
 public:
  using Handler = std::function<void(const std::string& unitId)>;
  using HandlerId = uint64_t;

  virtual ~AdService() = default;

  virtual void PrepareRewarded(const std::string& unitId) = 0;
  virtual void PrepareBanner(const std::string& unitId) = 0;
  virtual void LoadRewarded(const std::string& unitId) = 0;
  virtual bool IsRewardedReady(const std::string& unitId) const = 0;
  // Shows the ready video; does nothing when none is ready.
  virtual void ShowRewarded(const std::string& unitId) = 0;

  virtual void CreateBanner(const std::string& unitId, BannerPosition position) = 0;
  virtual void SetBannerVisible(bool visible) = 0;

  // Event subscriptions; handlers run on the main thread, from Tick or from a
  // player's press on the overlay.
  HandlerId OnRewardEarned(Handler h) { return Add(rewardEarned_, std::move(h)); }
  HandlerId OnClicked(Handler h) { return Add(clicked_, std::move(h)); }
  HandlerId OnClosed(Handler h) { return Add(closed_, std::move(h)); }
  void Unsubscribe(HandlerId id) {
    rewardEarned_.erase(id);
    clicked_.erase(id);
    closed_.erase(id);
  }

 protected:
  void RaiseRewardEarned(const std::string& unit) { Raise(rewardEarned_, unit); }
  void RaiseClicked(const std::string& unit) { Raise(clicked_, unit); }
  void RaiseClosed(const std::string& unit) { Raise(closed_, unit); }

 private:
  HandlerId Add(std::map<HandlerId, Handler>& m, Handler h) {
    const HandlerId id = ++nextId_;
    m.emplace(id, std::move(h));
    return id;
  }
  // Copy first: a handler may subscribe or unsubscribe while we call.
  static void Raise(const std::map<HandlerId, Handler>& m, const std::string& unit) {
    auto copy = m;
    for (auto& [id, h] : copy) {
      if (h) h(unit);
    }
  }

  std::map<HandlerId, Handler> rewardEarned_, clicked_, closed_;
  HandlerId nextId_ = 0;
};

// The desktop ad service. Drive it with Tick(realSeconds) once per frame.
class DesktopAdService : public AdService {
 public:
  struct Settings {
    float videoSeconds = 5.0f;   // length of a rewarded video
    float reloadSeconds = 3.0f;  // after a video, time until the next is ready
  };

  DesktopAdService() : DesktopAdService(Settings{}) {}
  explicit DesktopAdService(Settings settings) : settings_(settings) {}

  void SetPresenter(AdPresenter* presenter) { presenter_ = presenter; }

  void PrepareRewarded(const std::string& unitId) override;
  void PrepareBanner(const std::string& unitId) override;
  void LoadRewarded(const std::string& unitId) override;
  bool IsRewardedReady(const std::string& unitId) const override;
  void ShowRewarded(const std::string& unitId) override;
  void CreateBanner(const std::string& unitId, BannerPosition position) override;
  void SetBannerVisible(bool visible) override;

  void Tick(float realSeconds);

  // The player pressed the overlay's close button: before the countdown ends
  // the reward is forfeited; after it, the reward was already earned.
  void CloseVideo();
  // The player pressed the overlay's "learn more" area.
  void ClickVideo();

  bool IsPlaying() const { return playing_; }
  float SecondsLeft() const { return secondsLeft_; }
  bool BannerVisible() const { return bannerVisible_; }
  std::optional<BannerPosition> BannerCreatedAt() const { return bannerPosition_; }

  // Scripted control: force readiness on or off (nullopt: natural loading),
  // and make shown videos end at once, paying (true) or not (false).
  void ForceReady(std::optional<bool> ready) { forcedReady_ = ready; }
  void ForcePayout(std::optional<bool> pay) { forcedPay_ = pay; }

 private:
  void Finish(bool earned);

  Settings settings_;
  AdPresenter* presenter_ = nullptr;
  std::string rewardedUnit_;
  bool loading_ = false;
  float reloadLeft_ = 0.0f;
  bool playing_ = false;
  bool earned_ = false;
  float secondsLeft_ = 0.0f;
  std::optional<BannerPosition> bannerPosition_;
  bool bannerVisible_ = false;
  std::optional<bool> forcedReady_;
  std::optional<bool> forcedPay_;
};

}  // namespace engine
