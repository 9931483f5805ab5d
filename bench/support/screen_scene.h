// The game scene a screen benchmark starts from, in the front end's own
// scene: "CanvasRoot" with its four layers, the shipped tables and texts, the
// panel controller, the bundle loader on the window's renderer and an ad
// service. The benchmark registers its components and screens after it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/front/app.h"
#include "game/ads/ads.h"

namespace bench_support {

// An ad service with no videos to show.
class NoAds final : public game::IAds {
 public:
  void InitAds() override {}
  bool PlayStimulateAds(game::AdCallback, const std::string&) override { return false; }
  void PlayInsertAds(game::AdCallback, const std::string&) override {}
  void ShowBanner(int) override {}
  void HideBanner() override {}
  void JumpToPrivacyPolicyView() override {}
  void JumpToUserAgreementView() override {}
};

// Returns the canvas root.
engine::GameObject* BuildScreenScene(engine::FrontApp& app, std::shared_ptr<game::IAds> ads);

}  // namespace bench_support
