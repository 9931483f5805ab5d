// An ad service whose rewarded videos pay out when the test says so.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/ads/ads.h"

namespace test_support {

// A request is refused while `ready` is off; otherwise it is remembered and
// pays out when the test calls Pay().
class ScriptedAds final : public game::IAds {
 public:
  bool ready = true;
  std::vector<std::string> positions;  // every request, shown or not
  game::AdCallback pending;
  std::vector<int> bannerShows;  // the position code of each show
  int bannerHides = 0;

  void InitAds() override {}
  bool PlayStimulateAds(game::AdCallback onReward, const std::string& position) override {
    positions.push_back(position);
    if (!ready) return false;
    pending = std::move(onReward);  // a new request replaces the old one
    return true;
  }
  // The video ran to its end.
  void Pay() {
    auto cb = std::move(pending);
    pending = nullptr;
    if (cb) cb();
  }
  // The player closed it early.
  void Abandon() { pending = nullptr; }
  void PlayInsertAds(game::AdCallback, const std::string&) override {}
  void ShowBanner(int position) override { bannerShows.push_back(position); }
  void HideBanner() override { ++bannerHides; }
  void JumpToPrivacyPolicyView() override {}
  void JumpToUserAgreementView() override {}
};

}  // namespace test_support
