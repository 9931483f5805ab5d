// Rewarded videos and the banner through AdsController and the mediation
// adapter, over the desktop ad service (and a bare SDK where the desktop
// service cannot reach a state).
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "game/ads/ads_drive.h"

namespace ads_test {
namespace {

using game::AdsController;

// An SDK that is always ready and lets the test raise its events.
class BareSdk final : public engine::AdService {
 public:
  // The loading and banner calls do nothing. A reward or a close happens just when the test calls
  // EarnReward or Close, so a video can stay open for as long as a case needs.
  void PrepareRewarded(const std::string&) override {}
  void PrepareBanner(const std::string&) override {}
  void LoadRewarded(const std::string&) override {}
  // With readiness fixed at true, a refused request can only be due to the video that is still
  // open.
  bool IsRewardedReady(const std::string&) const override { return true; }
  void ShowRewarded(const std::string&) override { ++shows; }
  void CreateBanner(const std::string&, engine::BannerPosition) override {}
  void SetBannerVisible(bool) override {}
  // The unit name differs from the "U1" the adapter is built with, and the test still expects
  // payment, so the payout does not depend on the name in the event.
  void EarnReward() { RaiseRewardEarned("u"); }
  void Close() { RaiseClosed("u"); }
  int shows = 0;
};

class AdsTest : public AdsScene {};

// A second tap on an ad button while the first video still shows (here an
// SDK that never closes on its own): the first video keeps its reward.
TEST_F(AdsTest, ARequestWhileAVideoIsStillOpenIsRefusedAndTheOpenVideoPays) {
  auto sdk = std::make_shared<BareSdk>();
  // The fixture has already installed an adapter and Init ignores a second one, so the controller
  // is reset first. From here on the desktop service plays no part.
  AdsController::ResetInstance();
  AdsController::Instance().Init(std::make_shared<game::AdsMediationAdapter>(sdk, "U1", "B1"));
  int first = 0, second = 0, third = 0;
  ASSERT_TRUE(Ads().PlayStimulateAds([&] { ++first; }, "TurnAds"));
  // The refused request must not replace the stored callback or position: the reward below still
  // has to run the first handler and be tracked under "TurnAds".
  EXPECT_FALSE(Ads().PlayStimulateAds([&] { ++second; }, "WishAds"));
  sdk->EarnReward();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  // One event in total, so the refusal is not tracked as "StimulateLoading" either; that event is
  // kept for requests made when no video is ready.
  EXPECT_EQ(TakeEventNames(), (std::vector<std::string>{"StimulateSucceed/Pos/TurnAds"}));
  EXPECT_EQ(sdk->shows, 1);
  // Once that video is closed the next request shows and pays only itself.
  sdk->Close();
  ASSERT_TRUE(Ads().PlayStimulateAds([&] { ++third; }, "AirDrop"));
  sdk->EarnReward();
  // The first handler stays at 1, which shows that it was released after its payout and is not run
  // again by the next video's reward.
  EXPECT_EQ(first, 1);
  EXPECT_EQ(third, 1);
  EXPECT_EQ(sdk->shows, 2);
}

// The double tap with the stand-in's real countdown: the player watches the
// whole video and is paid for it; the second tap shows nothing at all.
TEST_F(AdsTest, DoubleTapOnAnAdButtonPaysTheVideoBeingWatched) {
  // Both logs are emptied first, because the checks after the second tap expect them to hold
  // nothing at all.
  TakeEventNames();
  game::TakeShownToasts();
  int first = 0, second = 0;
  ASSERT_TRUE(Ads().PlayStimulateAds([&] { ++first; }, "DiceRewardAds7"));
  // Puts the second tap well inside the 3 s countdown. The later wait of 3 s brings the total to
  // 3.2 s, just past the end.
  Seconds(0.2);
  EXPECT_FALSE(Ads().PlayStimulateAds([&] { ++second; }, "DiceRewardAds7"));
  EXPECT_TRUE(game::TakeShownToasts().empty());  // no "no video ready" toast over the video
  EXPECT_TRUE(TakeEventNames().empty());
  EXPECT_TRUE(Service().IsPlaying());
  Seconds(kVideo);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(TakeEventNames(), (std::vector<std::string>{"StimulateSucceed/Pos/DiceRewardAds7"}));
  Service().CloseVideo();
  EXPECT_FALSE(AdsController::Instance().playingAds());
  // Waits until the next video would be ready, in case the refused request had been queued to run
  // then.
  Seconds(kReload + 0.1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

// The first video is abandoned; its handler must not pay when the second one does.
struct AbandonCase {
  const char* name;
  // True ends each video at once through ForcePayout, with no countdown; false lets the video play
  // and closes it through the service.
  bool scripted;
};
class AbandonedThenWatched : public AdsScene, public ::testing::WithParamInterface<AbandonCase> {};

TEST_P(AbandonedThenWatched, OnlyTheSecondCallbackRunsOnce) {
  int first = 0, second = 0;
  // Set before the request, since a forced outcome is applied as soon as the video is shown.
  if (GetParam().scripted) Service().ForcePayout(false);
  ASSERT_TRUE(Ads().PlayStimulateAds([&] { ++first; }, "TurnAds"));
  if (!GetParam().scripted) {
    Seconds(1.0);
    Service().CloseVideo();  // before the end: forfeited
  }
  // An abandoned video is followed by the reload time too. Without these 2.1 s the second request
  // would find no video ready and the assertion below would fail.
  Seconds(kReload + 0.1);
  if (GetParam().scripted) Service().ForcePayout(true);
  ASSERT_TRUE(Ads().PlayStimulateAds([&] { ++second; }, "AirDrop"));
  if (!GetParam().scripted) {
    Seconds(kVideo + 0.1);
    Service().CloseVideo();
  }
  // Leaves time for a late or repeated callback to show up before the counters are read.
  Seconds(0.5);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // A single event with the second position: the abandoned video is not tracked, and its position
  // does not leak into the next payout.
  EXPECT_EQ(TakeEventNames(), (std::vector<std::string>{"StimulateSucceed/Pos/AirDrop"}));
  EXPECT_FALSE(AdsController::Instance().playingAds());
}

INSTANTIATE_TEST_SUITE_P(Ways, AbandonedThenWatched,
                         ::testing::Values(AbandonCase{"PlayerClosesEarly", false}, AbandonCase{"Scripted", true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AdsTest, PaidVideoResetsTheGateAddsALetterSlotTracksAndThenCallsBack) {
  // The starting values are chosen so that each effect is visible: 42.5 must become 0, the open
  // gate must close, and slot 6 must go from 2 to 3.
  launcher->insertTimer = 42.5f;
  game::CommonData::Instance().canPlayInsert = true;
  game::GameData::Instance().SetCollectItem(6, 2);
  bool sawReset = false;
  int calls = 0;
  ASSERT_TRUE(Ads().PlayStimulateAds(
      [&] {
        ++calls;
        // The callback runs after the bookkeeping.
        sawReset = launcher->insertTimer == 0 && !game::CommonData::Instance().canPlayInsert &&
                   game::GameData::Instance().GetCollectItem(6) == 3;
      },
      "DiceRewardAds7"));
  EXPECT_TRUE(AdsController::Instance().playingAds());
  // At 2.5 s of 3 nothing may have been paid. The 0.6 s further down bring the total to 3.1 s,
  // past the end of the countdown.
  Seconds(kVideo - 0.5);
  EXPECT_EQ(calls, 0);
  EXPECT_FLOAT_EQ(launcher->insertTimer, 42.5f);  // the launcher's gate timer is not ours to advance
  Seconds(0.6);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(sawReset);
  EXPECT_LT(launcher->insertTimer, 0.2f);  // reset by the reward; the gate timer then runs on
  EXPECT_FALSE(game::CommonData::Instance().canPlayInsert);
  // The default of -1 separates a value that was never saved from one that was saved wrongly.
  EXPECT_EQ(game::PrefsData::Instance().GetInt("CollectData6", -1), 3);  // written through
  EXPECT_EQ(TakeEventNames(), (std::vector<std::string>{"StimulateSucceed/Pos/DiceRewardAds7"}));
  EXPECT_TRUE(AdsController::Instance().playingAds());  // still on screen until closed
  Service().CloseVideo();
  EXPECT_FALSE(AdsController::Instance().playingAds());
  EXPECT_EQ(calls, 1);
}

TEST_F(AdsTest, WithoutALauncherHookAPaidVideoStillPaysAndClosesTheGate) {
  // Empties the hook that SetUp installed. The payout must get by without it: closing the gate,
  // adding the letter and running the callback do not depend on a launcher being there.
  game::AdsMediationAdapter::resetInsertTimer = {};
  game::CommonData::Instance().canPlayInsert = true;
  int calls = 0;
  ASSERT_TRUE(Ads().PlayStimulateAds([&] { ++calls; }, "WishAds"));
  Seconds(kVideo + 0.1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(game::CommonData::Instance().canPlayInsert);
  // The save folder is fresh, so the slot starts at 0 and one paid video makes it 1.
  EXPECT_EQ(game::GameData::Instance().GetCollectItem(6), 1);
}

TEST_F(AdsTest, AbandonedVideoChangesNothingButThePlayingFlag) {
  launcher->insertTimer = 10.0f;
  game::CommonData::Instance().canPlayInsert = true;
  int calls = 0;
  ASSERT_TRUE(Ads().PlayStimulateAds([&] { ++calls; }, "TestPrincess"));
  // Closed after 2 of 3 seconds. The wait that follows goes past the moment the countdown would
  // have ended, so a timer left running would be caught.
  Seconds(kVideo - 1.0);
  Service().CloseVideo();
  Seconds(kVideo);
  EXPECT_EQ(calls, 0);
  EXPECT_FLOAT_EQ(launcher->insertTimer, 10.0f);
  EXPECT_TRUE(game::CommonData::Instance().canPlayInsert);
  EXPECT_EQ(game::GameData::Instance().GetCollectItem(6), 0);
  EXPECT_TRUE(TakeEventNames().empty());
  EXPECT_FALSE(AdsController::Instance().playingAds());
}

// No video ready: toast 10033, "StimulateLoading", false, and no reward ever.
struct NotReadyCase {
  const char* name;
  // A plain function pointer is enough because the lambdas capture nothing and reach the service
  // through the fixture's static helpers.
  void (*arrange)(AdsScene&);
};
class NoVideoReady : public AdsScene, public ::testing::WithParamInterface<NotReadyCase> {};

TEST_P(NoVideoReady, ShowsTheToastTracksAndReturnsFalse) {
  GetParam().arrange(*this);
  // The arrange step may itself play and pay a video, which tracks an event and adds a letter. So
  // the logs are drained and the slot is read after it, and the final checks compare against that
  // state, not against zero.
  TakeEventNames();
  game::TakeShownToasts();
  const int slotBefore = game::GameData::Instance().GetCollectItem(6);
  const bool playingBefore = AdsController::Instance().playingAds();
  int calls = 0;
  EXPECT_FALSE(Ads().PlayStimulateAds([&] { ++calls; }, "WishAds"));
  EXPECT_EQ(game::TakeShownToasts(), (std::vector<std::string>{"No video is ready yet"}));
  // The toast has to be open as a panel as well as recorded in the list of shown texts.
  EXPECT_NE(game::PanelController::Instance().Get<game::ToastTip>(), nullptr);
  EXPECT_EQ(TakeEventNames(), (std::vector<std::string>{"StimulateLoading/Pos/WishAds"}));
  EXPECT_EQ(AdsController::Instance().playingAds(), playingBefore);
  // 3 + 2 + 1 = 6 s, enough for a reload and a whole video, so a request kept for later would have
  // paid by now.
  Seconds(kVideo + kReload + 1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(game::GameData::Instance().GetCollectItem(6), slotBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Why, NoVideoReady,
    ::testing::Values(NotReadyCase{"ForcedOff", [](AdsScene&) { AdsScene::Service().ForceReady(false); }},
                      NotReadyCase{"StillReloadingAfterAVideo",
                                   [](AdsScene&) {
                                     AdsScene::Ads().PlayStimulateAds({}, "TurnAds");
                                     AdsScene::Seconds(AdsScene::kVideo + 0.1);
                                     AdsScene::Service().CloseVideo();
                                     // 1 s into the 2 s reload: the video is closed but the next
                                     // one is not ready yet.
                                     AdsScene::Seconds(AdsScene::kReload / 2);
                                   }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(AdsTest, AVideoIsReadyAgainOnceTheReloadTimeHasPassed) {
  // An empty callback is allowed. This video plays to its end and pays with nothing to call.
  ASSERT_TRUE(Ads().PlayStimulateAds({}, "TurnAds"));
  Seconds(kVideo + 0.1);
  Service().CloseVideo();
  // The counterpart of the reloading case above: 2.1 s after closing, the 2 s reload is over and
  // the same request succeeds.
  Seconds(kReload + 0.1);
  EXPECT_TRUE(Ads().PlayStimulateAds({}, "TurnAds"));
}

// The first ShowBanner places the banner; later calls only show it.
struct BannerCase {
  // Position 1 means the bottom and 2 the top; 0 is expected to land at the top as well. Each case
  // uses a different number for the later call, so a banner that wrongly moved would be noticed
  // wherever the two numbers mean different edges.
  int first;
  int later;
  engine::BannerPosition where;
  // The vertical anchor and also the pivot: 0 at the bottom edge, 1 at the top. With both equal,
  // the strip lies against its edge and extends into the screen.
  float anchorY;
};
class FirstBanner : public AdsScene, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(FirstBanner, CreatesAtItsPositionThenOnlyShowsAndHides) {
  const BannerCase c = GetParam();
  Ads().HideBanner();  // before creation: nothing to hide, nothing created
  EXPECT_FALSE(Service().BannerCreatedAt().has_value());
  EXPECT_TRUE(Adapter().bannerPending);

  Ads().ShowBanner(c.first);
  EXPECT_FALSE(Adapter().bannerPending);
  // The left side is an optional; it compares unequal to any position while no banner has been
  // created, so this also checks that one exists.
  ASSERT_EQ(Service().BannerCreatedAt(), c.where);
  engine::GameObject* banner = root->Find("CanvasTips/AdBanner");
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_EQ(banner->rect().anchorMin().y, c.anchorY);
  EXPECT_EQ(banner->rect().anchorMin().x, 0.5f);
  EXPECT_EQ(banner->rect().pivot().y, c.anchorY);

  // Hiding deactivates the strip and does not destroy it, which is why the pointer found above may
  // still be used below.
  Ads().HideBanner();
  EXPECT_FALSE(Service().BannerVisible());
  EXPECT_FALSE(banner->activeSelf());
  Ads().ShowBanner(c.later);
  EXPECT_TRUE(Service().BannerVisible());
  EXPECT_EQ(Service().BannerCreatedAt(), c.where);  // not moved
  EXPECT_EQ(root->Find("CanvasTips/AdBanner"), banner);  // the same strip, not a second one
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_EQ(banner->rect().anchorMin().y, c.anchorY);
}

INSTANTIATE_TEST_SUITE_P(Positions, FirstBanner,
                         ::testing::Values(BannerCase{1, 2, engine::BannerPosition::BottomCenter, 0.0f},
                                           BannerCase{2, 1, engine::BannerPosition::TopCenter, 1.0f},
                                           BannerCase{0, 1, engine::BannerPosition::TopCenter, 1.0f}));

TEST_F(AdsTest, InterstitialRequestNeverCallsItsCallbackNorShowsAnything) {
  int closed = 0;
  Ads().PlayInsertAds([&] { ++closed; }, "");
  // 6 s cover a full video and its reload, so neither a delayed callback nor a delayed overlay can
  // slip by.
  Seconds(kVideo + kReload + 1);
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_FALSE(Service().IsPlaying());
  EXPECT_FALSE(AdsController::Instance().playingAds());
}

TEST_F(AdsTest, InitInstallsOnceAndTellsTheNativeBridgeAboutPlaying) {
  game::IAds* installed = AdsController::Instance().AdsInstance();
  ASSERT_NE(installed, nullptr);
  auto sdk = std::make_shared<BareSdk>();
  // Neither a second adapter nor a repeated start-up call may replace the installed one; the
  // pointer comparison below covers both attempts.
  AdsController::Instance().Init(std::make_shared<game::AdsMediationAdapter>(sdk, "X", "Y"));
  game::SDKManager::Instance().Init();
  EXPECT_EQ(AdsController::Instance().AdsInstance(), installed);
  ASSERT_TRUE(AdsController::Instance().nativeBridge.has_value());
  // The class name is built from application_id in the fixture's settings, "test.app", followed by
  // ".NativeBridge".
  EXPECT_EQ(AdsController::Instance().nativeBridge->className, "test.app.NativeBridge");

  std::vector<std::string> lines;
  engine::Log::SetSink([&](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
  AdsController::Instance().PlayingAds(true);
  // The sink writes into a local vector, so it is removed right after the one call of interest.
  engine::Log::SetSink({});
  bool logged = false;
  // Searches within each line, so text around the call does not matter. The method name is matched
  // letter by letter in the spelling the bridge logs.
  for (const auto& l : lines) logged = logged || l.find("test.app.NativeBridge.PlayintAds(true)") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(AdsTest, StartUpInitReadsTheShippedSettings) {
  ResetAds();
  AdsController::ResetInstance();
  // Called without settings, so they come from the Config/ads.txt that SetUp copied into the
  // content folder; Load below reads the same file for comparison.
  game::SDKManager::Instance().Init();
  ASSERT_NE(AdsController::Instance().AdsInstance(), nullptr);
  const game::AdsSettings shipped = game::AdsSettings::Load();
  EXPECT_EQ(Adapter().rewardedUnitId, shipped.rewardedUnitId);
  EXPECT_EQ(Adapter().bannerUnitId, shipped.bannerUnitId);
  // The driver on the launcher ticks the service: a video runs out on its own.
  int calls = 0;
  ASSERT_TRUE(Ads().PlayStimulateAds([&] { ++calls; }, "TurnAds"));
  // Uses the length from the shipped settings and not kVideo, which holds only for the fixture's
  // own settings.
  Seconds(shipped.videoSeconds + 0.1);
  EXPECT_EQ(calls, 1);
  EXPECT_NE(root->GetComponent<game::AdServiceDriver>(), nullptr);
}

TEST_F(AdsTest, AfterASceneReloadTheNewLauncherTicksTheServiceAndShowsTheOverlay) {
  // The ad service lives for the run; the scene (and its launcher) is replaced.
  auto next = std::make_unique<engine::Scene>();
  engine::Scene::SetCurrent(next.get());
  engine::GameObject* newRoot = next->Create("CanvasRoot");
  launcher = newRoot->AddComponent<StandInLauncher>();
  // The host is moved to the new root before the old scene is destroyed, so it does not point at a
  // dead object.
  game::PanelController::SetRoutineHost(newRoot);
  // The overlay is placed under this layer; Overlay() looks for it there.
  newRoot->AddChild("CanvasTips");
  scene_ = std::move(next);  // the old scene and its launcher are gone
  root = newRoot;
  // The adapter and service stay as they are. After this call the countdown has to advance through
  // the new root, since whatever ticked it on the old one went away with the old scene.
  game::SDKManager::Instance().Init();
  int calls = 0;
  ASSERT_TRUE(Ads().PlayStimulateAds([&] { ++calls; }, "TurnAds"));
  EXPECT_NE(Overlay(), nullptr);
  Seconds(kVideo + 0.1);
  EXPECT_EQ(calls, 1);
}

// ---- drive mode -----------------------------------------------------------------

TEST_F(AdsTest, DriveCommandForcesReadinessAndPayoutAndReportsState) {
  // The "ready" field has three settings: true or false forces the answer, null returns to natural
  // loading, and leaving it out keeps what was set before.
  nlohmann::json state = game::DriveAds({{"cmd", "ads"}, {"ready", false}});
  EXPECT_EQ(state["ready"], false);
  EXPECT_FALSE(Ads().PlayStimulateAds({}, "TurnAds"));

  state = game::DriveAds({{"cmd", "ads"}, {"ready", nullptr}, {"pay", true}});
  EXPECT_EQ(state["ready"], true);
  int calls = 0;
  ASSERT_TRUE(Ads().PlayStimulateAds([&] { ++calls; }, "TurnAds"));
  EXPECT_EQ(calls, 1);  // paid at once
  // A forced payout shows, pays and closes within the request, so both playing flags are already
  // false without any time passing.
  state = game::AdsStateJson();
  EXPECT_EQ(state["playing"], false);
  EXPECT_EQ(state["playingAds"], false);

  // Natural loading again: the reload time after that video applies.
  EXPECT_FALSE(Ads().PlayStimulateAds([&] { ++calls; }, "TurnAds"));
  // Forced ready, abandoned at once ("ready" absent keeps it forced later).
  game::DriveAds({{"cmd", "ads"}, {"ready", true}, {"pay", false}});
  ASSERT_TRUE(Ads().PlayStimulateAds([&] { ++calls; }, "TurnAds"));
  // Null ends the forced outcome for "pay", while the absent "ready" keeps the true set just
  // before. The count stays at 1 because the last video was abandoned.
  state = game::DriveAds({{"cmd", "ads"}, {"pay", nullptr}});
  EXPECT_EQ(state["ready"], true);
  EXPECT_EQ(calls, 1);
  Ads().ShowBanner(2);
  state = game::AdsStateJson();
  EXPECT_EQ(state["bannerPosition"], "top");
  EXPECT_EQ(state["bannerVisible"], true);

  // Values must be true, false or null. DriveAds throws on others, while DriveAdsReply turns the
  // error into a reply with ok false and a message that names the field; the number 1 is not
  // accepted as true.
  EXPECT_THROW(game::DriveAds({{"cmd", "ads"}, {"ready", "yes"}}), std::invalid_argument);
  const nlohmann::json refused = game::DriveAdsReply({{"cmd", "ads"}, {"pay", 1}});
  EXPECT_EQ(refused["ok"], false);
  EXPECT_NE(refused["error"].get<std::string>().find("pay"), std::string::npos);
  EXPECT_EQ(game::DriveAdsReply({{"cmd", "ads"}})["ok"], true);

  const nlohmann::json events = game::DriveEvents();
  // In order: the request refused while forced not ready, the paid video, and the request refused
  // during the reload. The abandoned video adds no event.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["name"], "StimulateLoading");
  EXPECT_EQ(events[1]["name"], "StimulateSucceed");
  EXPECT_EQ(events[2]["name"], "StimulateLoading");
  EXPECT_EQ(events[1]["key"], "Pos");
  EXPECT_EQ(events[1]["value"], "TurnAds");
  // Reading the events empties the log, so the reply further down holds just the event tracked
  // after this point.
  EXPECT_TRUE(game::DriveEvents().empty());
  game::AnalyticsAdapter::Instance().EventTrack("ClickAirDrop");
  const nlohmann::json reply = game::DriveEventsReply();
  EXPECT_EQ(reply["ok"], true);
  ASSERT_EQ(reply["events"].size(), 1u);
  EXPECT_EQ(reply["events"][0]["name"], "ClickAirDrop");
}

}  // namespace
}  // namespace ads_test
