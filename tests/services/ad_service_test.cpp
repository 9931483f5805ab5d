/*
 * Checks a desktop ad service by moving its time on in sixtieths of a second and comparing the
 * order in which reward and closed events arrive. Each test starts from a service whose unit U has
 * already been loaded, attaches handlers, and then shows the video or banner. Handlers have to be
 * attached before the show, because a forced payout delivers its events inside the ShowRewarded
 * call.
 */
#include "engine/services/ad_service.h"

#include <gtest/gtest.h>

#include <vector>

using engine::DesktopAdService;

namespace {

struct Recorder {
  std::vector<std::string> events;
  // The handlers capture this, so the recorder must stay at its address and no event may fire once
  // it is gone.
  void Attach(DesktopAdService& ads) {
    ads.OnRewardEarned([this](const std::string&) { events.push_back("reward"); });
    ads.OnClosed([this](const std::string&) { events.push_back("closed"); });
  }
};

DesktopAdService Loaded() {
  // The video pays after 5 s and a reload takes 3 s; the durations in the tests are chosen around
  // these two numbers.
  DesktopAdService ads(DesktopAdService::Settings{5.0f, 3.0f});
  ads.PrepareRewarded("U");
  ads.LoadRewarded("U");
  return ads;
}

void TickFor(DesktopAdService& ads, float seconds) {
  // Adding 0.5 rounds to the nearest frame: 4.9 s is 294 ticks and 0.2 s is 12, where plain
  // truncation could lose one to float error.
  for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) ads.Tick(1.0f / 60.0f);
}

TEST(DesktopAds, WatchedToTheEndPaysThenClosesAndReloads) {
  auto ads = Loaded();
  Recorder rec;
  rec.Attach(ads);
  ASSERT_TRUE(ads.IsRewardedReady("U"));
  ads.ShowRewarded("U");
  EXPECT_FALSE(ads.IsRewardedReady("U"));
  TickFor(ads, 4.9f);
  EXPECT_TRUE(rec.events.empty());
  // This brings the total to 5.1 s, so the reward comes from time alone, before the video is
  // closed.
  TickFor(ads, 0.2f);
  EXPECT_EQ(rec.events, std::vector<std::string>{"reward"});
  ads.CloseVideo();
  EXPECT_EQ(rec.events, (std::vector<std::string>{"reward", "closed"}));
  EXPECT_FALSE(ads.IsRewardedReady("U"));  // reloading
  TickFor(ads, 3.1f);
  EXPECT_TRUE(ads.IsRewardedReady("U"));
}

TEST(DesktopAds, ClosedEarlyForfeitsTheReward) {
  auto ads = Loaded();
  Recorder rec;
  rec.Attach(ads);
  ads.ShowRewarded("U");
  TickFor(ads, 2.0f);
  ads.CloseVideo();
  EXPECT_EQ(rec.events, std::vector<std::string>{"closed"});
}

TEST(DesktopAds, ScriptedReadinessAndPayout) {
  struct Case {
    std::optional<bool> ready, pay;
    bool shows;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {false, true, false, {}},
      {true, true, true, {"reward", "closed"}},
      {true, false, true, {"closed"}},
  };
  for (const auto& c : cases) {
    auto ads = Loaded();
    Recorder rec;
    rec.Attach(ads);
    ads.ForceReady(c.ready);
    ads.ForcePayout(c.pay);
    EXPECT_EQ(ads.IsRewardedReady("U"), c.shows);
    ads.ShowRewarded("U");
    // No tick has run since the show: a forced payout ends the video within the call, whether it
    // pays or not. With readiness forced to false the video never starts, so even a forced payout
    // gives no event.
    EXPECT_EQ(rec.events, c.events);
    EXPECT_FALSE(ads.IsPlaying());
  }
}

TEST(DesktopAds, UnsubscribedHandlerIsNotCalledAndUnknownUnitIsNeverReady) {
  auto ads = Loaded();
  int calls = 0;
  auto id = ads.OnRewardEarned([&](const std::string&) { ++calls; });
  ads.Unsubscribe(id);
  ads.ForcePayout(true);
  ads.ShowRewarded("U");
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(ads.IsRewardedReady("other"));
}

TEST(DesktopAds, BannerShowsOnlyAfterCreation) {
  auto ads = Loaded();
  ads.SetBannerVisible(true);
  EXPECT_FALSE(ads.BannerVisible());
  ads.CreateBanner("B", engine::BannerPosition::BottomCenter);
  EXPECT_TRUE(ads.BannerVisible());
  ads.SetBannerVisible(false);
  EXPECT_FALSE(ads.BannerVisible());
  EXPECT_EQ(ads.BannerCreatedAt(), engine::BannerPosition::BottomCenter);
}

}  // namespace
