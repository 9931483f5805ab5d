// What the desktop ad service shows, built from templates on the top layer
// "CanvasRoot/CanvasTips":
//   "Windows/AdOverlay"  full-screen dim overlay "AdOverlay": "Title", the
//                        countdown "Screen/Countdown" ("Reward in 3"), "Hint", and
//                        the button "Close" (closes the video; before the
//                        end the reward is lost, after it it was earned)
//                        and "LearnMore" (the ad's click-through)
//   "Windows/AdBanner"   the banner strip "AdBanner", at the top or bottom centre
// Both are placed as the last sibling of the layer, so they draw on top.
#pragma once

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/services/ad_service.h"

namespace game {

class SceneAdPresenter final : public engine::AdPresenter {
 public:
  static constexpr const char* kOverlayTemplate = "Windows/AdOverlay";
  static constexpr const char* kBannerTemplate = "Windows/AdBanner";
  static constexpr const char* kLayerPath = "CanvasRoot/CanvasTips";
  static constexpr const char* kCountdownPath = "Screen/Countdown";  // inside the overlay

  explicit SceneAdPresenter(std::weak_ptr<engine::DesktopAdService> service) : service_(std::move(service)) {}
  ~SceneAdPresenter() override;

  void VideoStarted(float seconds) override;
  void VideoCountdown(float secondsLeft) override;
  void VideoEnded() override;
  void BannerChanged(bool visible, engine::BannerPosition position) override;

  // The live overlay / banner objects (null when not shown or not built).
  engine::GameObject* overlay() const { return overlay_.get(); }
  engine::GameObject* banner() const { return banner_.get(); }

  // Texts the overlay shows.
  static std::string CountdownText(float secondsLeft);

 private:
  engine::GameObject* Layer() const;
  engine::GameObject* Build(const char* templatePath);

  std::weak_ptr<engine::DesktopAdService> service_;
  engine::Weak<engine::GameObject> overlay_;
  engine::Weak<engine::GameObject> banner_;
};

// Ticks the desktop ad service once per frame with real (unscaled) time.
class AdServiceDriver final : public engine::ComponentT<AdServiceDriver> {
 public:
  std::weak_ptr<engine::DesktopAdService> service;

 protected:
  void Update() override;
};

}  // namespace game
