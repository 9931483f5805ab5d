// The desktop video overlay and banner strip as a player meets them: built on
// the top layer, counting down, closed through its button by a pointer click.
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "engine/core/pointer.h"

namespace ads_test {
namespace {

class OverlayTest : public AdsScene {
 protected:
  void SetUp() override {
    AdsScene::SetUp();
    // The fixture's own table has just the toast row, so the overlay's labels need a shipped
    // table, loaded after the base has set up the folders and data.
    UseShippedTexts("language_en");
  }

  // The shipped text table `name` ("language_cn") as the player's language.
  void UseShippedTexts(const std::string& name) {
    const fs::path file = fs::path("Table") / (name + ".txt");
    fs::copy_file(fs::path(ADS_SOURCE_CONTENT) / file, content.path() / file, fs::copy_options::overwrite_existing);
    auto& texts = game::CommonData::Instance().LanguageData;
    // Cleared first so that no row of the previous language is left when the new table lacks it.
    texts.clear();
    game::TableManager::Instance().LoadTable("Table/" + name, texts);
  }

  // Clicks the object's centre through the hit test; returns what was hit.
  engine::GameObject* Click(engine::GameObject* obj) {
    // The returned object can differ from the one asked for, when something else covers its
    // centre; callers compare the two to prove that a button can be reached.
    engine::PointerInput input(*scene_);
    return input.ClickObject(*obj);
  }
};

TEST_F(OverlayTest, CountsDownOnTopOfEverythingAndBlocksWhatIsBelow) {
  // Something already on the top layer and a button on the bottom layer.
  game::PanelController::Instance().Open<game::ToastTip>(game::ToastType::Text, std::string("hello"));
  engine::GameObject* under = root->Find("Canvas")->AddChild("Under");
  // Anchors from 0 to 1 with a size delta of 0 stretch the button over its whole parent, so its
  // centre lies beneath the overlay.
  under->rect().SetAnchorMin({0, 0});
  under->rect().SetAnchorMax({1, 1});
  under->rect().SetSizeDelta({0, 0});
  under->AddComponent<engine::Image>();
  int underClicks = 0;
  under->AddComponent<engine::Button>()->onClick.AddListener([&] { ++underClicks; });

  ASSERT_TRUE(Ads().PlayStimulateAds({}, "TurnAds"));
  engine::GameObject* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  // The last child of the layer is drawn on top, so the overlay must come after the toast that was
  // opened before it.
  EXPECT_EQ(overlay->GetSiblingIndex(), Tips()->childCount() - 1);
  EXPECT_EQ(OverlayText("Title/Text"), "Rewarded video");
  // The seconds left are rounded up: 3 at the start, 1.95 left after 1.05 s shows 2, and 0.95 left
  // after 2.05 s shows 1.
  EXPECT_EQ(OverlayText("Screen/Countdown"), "Reward in 3");
  Seconds(1.05);
  EXPECT_EQ(OverlayText("Screen/Countdown"), "Reward in 2");
  Seconds(1.0);
  EXPECT_EQ(OverlayText("Screen/Countdown"), "Reward in 1");

  engine::PointerInput input(*scene_);
  // Clicks the screen position and not the object, so the hit test decides what receives it.
  input.Click(engine::PointerInput::ScreenCenterOf(*under));
  EXPECT_EQ(underClicks, 0);  // the dim overlay takes the click
  EXPECT_TRUE(Service().IsPlaying());
}

// Close before the end forfeits; after the end the reward is already paid.
struct CloseCase {
  const char* name;
  // Seconds watched before the button is pressed. 1.5 of 3 leaves 1.5, shown rounded up as 2 with
  // no reward yet; 3.2 is past the end, so the reward has been paid once.
  float watch;
  int rewards;
  const char* countdown;
  const char* hint;
};
class CloseButton : public OverlayTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseButton, ForfeitsBeforeTheEndClaimsAfterIt) {
  const CloseCase c = GetParam();
  int rewards = 0;
  ASSERT_TRUE(Ads().PlayStimulateAds([&] { ++rewards; }, "BookItemAds"));
  Seconds(c.watch);
  // The labels and the count are read before the click, because they describe the state the player
  // sees while deciding to close.
  EXPECT_EQ(OverlayText("Screen/Countdown"), c.countdown);
  EXPECT_EQ(OverlayText("Hint"), c.hint);
  EXPECT_EQ(rewards, c.rewards);  // paid the moment the countdown ends, not on close
  engine::GameObject* close = Overlay()->Find("Close");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(OverlayText("Close/Text"), "Close");
  EXPECT_EQ(Click(close), close);  // the button itself is hit, nothing covers it
  EXPECT_FALSE(Service().IsPlaying());
  // Closing hides the overlay and keeps the object, so looking it up here still finds it.
  EXPECT_FALSE(Overlay()->activeSelf());
  EXPECT_FALSE(game::AdsController::Instance().playingAds());
  // A further full video length shows that closing early does not pay later and that closing after
  // the end does not pay twice.
  Seconds(kVideo);
  EXPECT_EQ(rewards, c.rewards);
}

INSTANTIATE_TEST_SUITE_P(
    When, CloseButton,
    ::testing::Values(CloseCase{"Early", 1.5f, 0, "Reward in 2", "Closing now forfeits the reward"},
                      CloseCase{"AfterTheEnd", 3.2f, 1, "Reward earned", "You earned the reward. Close to continue"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(OverlayTest, TheNextVideoReusesTheOverlayAndStartsItsCountdownAfresh) {
  ASSERT_TRUE(Ads().PlayStimulateAds({}, "TurnAds"));
  engine::GameObject* first = Overlay();
  Seconds(kVideo + 0.1);
  Click(first->Find("Close"));
  // A toast built meanwhile lies above the hidden overlay.
  game::PanelController::Instance().Open<game::ToastTip>(game::ToastType::Text, std::string("saved"));
  // The next request needs the reload to be over; otherwise it would be refused and the overlay
  // would stay hidden.
  Seconds(kReload + 0.1);
  ASSERT_TRUE(Ads().PlayStimulateAds({}, "TurnAds"));
  EXPECT_EQ(Overlay(), first);
  EXPECT_TRUE(first->activeSelf());
  // Being reused is not enough: the toast opened in between became the last child, so showing the
  // overlay has to move it to the end again.
  EXPECT_EQ(first->GetSiblingIndex(), Tips()->childCount() - 1);  // back on top
  EXPECT_EQ(OverlayText("Screen/Countdown"), "Reward in 3");
  EXPECT_EQ(OverlayText("Hint"), "Closing now forfeits the reward");
  int overlays = 0;
  // Counts every child with that name, hidden ones included, because a lookup by path would not
  // reveal a duplicate.
  for (int i = 0; i < Tips()->childCount(); ++i) overlays += Tips()->GetChild(i)->name() == "AdOverlay";
  EXPECT_EQ(overlays, 1);
}

TEST_F(OverlayTest, LearnMoreRaisesTheClickedEventWithoutEndingTheVideo) {
  int clicked = 0;
  const auto id = Service().OnClicked([&](const std::string&) { ++clicked; });
  ASSERT_TRUE(Ads().PlayStimulateAds({}, "TurnAds"));
  Click(Overlay()->Find("LearnMore"));
  EXPECT_EQ(clicked, 1);
  EXPECT_TRUE(Service().IsPlaying());
  // The handler refers to a local counter, so it is removed before that counter goes out of scope.
  Service().Unsubscribe(id);
}

// The stand-in reads in the player's language, as every other screen does.
struct LanguageCase {
  // Also used as the name of the test case, so it may contain only letters, digits and
  // underscores.
  const char* table;
  const char* title;
  const char* countdown;  // 3 s left
  const char* hint;
  const char* earned;
  const char* earnedHint;
  const char* learnMore;
  const char* close;
  const char* banner;
};
class OverlayLanguage : public OverlayTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(OverlayLanguage, EveryLabelComesFromThePlayersTextTable) {
  const LanguageCase c = GetParam();
  // Replaces the English texts from SetUp before the banner and overlay are first built, so all
  // labels are filled from the table under test.
  UseShippedTexts(c.table);
  Ads().ShowBanner(2);
  engine::GameObject* banner = root->Find("CanvasTips/AdBanner");
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->FindComponent<engine::Text>("Text")->text, c.banner);

  ASSERT_TRUE(Ads().PlayStimulateAds({}, "TurnAds"));
  EXPECT_EQ(OverlayText("Title/Text"), c.title);
  EXPECT_EQ(OverlayText("Screen/Countdown"), c.countdown);
  EXPECT_EQ(OverlayText("Hint"), c.hint);
  EXPECT_EQ(OverlayText("LearnMore/Text"), c.learnMore);
  EXPECT_EQ(OverlayText("Close/Text"), c.close);
  // 3.1 s, just past the end, where the countdown and the hint switch to their "earned" texts
  // while the overlay stays open.
  Seconds(kVideo + 0.1);
  EXPECT_EQ(OverlayText("Screen/Countdown"), c.earned);
  EXPECT_EQ(OverlayText("Hint"), c.earnedHint);
}

INSTANTIATE_TEST_SUITE_P(
    In, OverlayLanguage,
    ::testing::Values(LanguageCase{"language_en", "Rewarded video", "Reward in 3", "Closing now forfeits the reward",
                                   "Reward earned", "You earned the reward. Close to continue", "Learn more", "Close",
                                   "Advertisement - your banner here"},
                      LanguageCase{"language_cn", "激励视频", "3 秒后获得奖励", "现在关闭将失去奖励", "已获得奖励",
                                   "奖励已到手，关闭即可继续", "了解更多", "关闭", "广告位 - 你的横幅广告在这里"},
                      LanguageCase{"language_tw", "激勵影片", "3 秒後獲得獎勵", "現在關閉將失去獎勵", "已獲得獎勵",
                                   "獎勵已到手，關閉即可繼續", "了解更多", "關閉", "廣告位 - 你的橫幅廣告在這裡"}),
    [](const auto& p) { return std::string(p.param.table); });

TEST_F(OverlayTest, BannerStripSitsAtTheEdgeOfTheScreen) {
  for (int position : {1, 2}) {
    SCOPED_TRACE(position);
    ResetAds();
    // Removes the strip of the previous round, so the lookup below cannot return it. The loop runs
    // backwards because each destroyed child shifts the ones after it.
    for (int i = Tips()->childCount() - 1; i >= 0; --i) engine::DestroyImmediate(Tips()->GetChild(i));
    game::SDKManager::Instance().Init(game::AdsSettings::Load());
    Ads().ShowBanner(position);
    engine::GameObject* banner = root->Find("CanvasTips/AdBanner");
    ASSERT_NE(banner, nullptr);
    engine::Vector3 corners[4];
    banner->rect().GetWorldCorners(corners);
    const engine::Vector3 a = camera->WorldToScreenPoint(corners[0]);  // lower-left
    const engine::Vector3 b = camera->WorldToScreenPoint(corners[2]);  // upper-right
    // Position 1 must touch the bottom, where the screen's y is 0, and position 2 the top, at the
    // full screen height; one pixel of tolerance allows for rounding.
    if (position == 1) EXPECT_NEAR(a.y, 0, 1.0);
    else EXPECT_NEAR(b.y, camera->screenSize.y, 1.0);
    EXPECT_NEAR((a.x + b.x) / 2, camera->screenSize.x / 2, 1.0);  // centred
    // A strip with no height would also pass the edge checks, so it must be more than 50 pixels
    // tall.
    EXPECT_GT(b.y - a.y, 50);
  }
}

}  // namespace
}  // namespace ads_test
