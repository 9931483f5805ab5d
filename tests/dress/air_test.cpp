// The air drop over the studio: its flight, the offer and the ads that win it.
#include "dress_fixture.h"
#include "engine/core/pointer.h"
#include "game/dress/air_panel.h"
#include "game/dress/dress_panel.h"
#include "game/state/const_class.h"

namespace dress_test {
namespace {

using game::AirPanel;

class AirTest : public DressTest {
 protected:
  // The studio and, 10 s later, the air drop over it.
  AirPanel* OpenOverStudio() {
    PC().Open<game::DressPanel>(game::DressOpenType::Create, 0);
    Coarse(9.5);
    Seconds(0.55);
    return PC().Get<AirPanel>();
  }
  static game::PanelController& PC() { return game::PanelController::Instance(); }
  static float BoxY(AirPanel* air) { return air->airBox->localPosition().y; }
  static void Tap(AirPanel* air) {
    air->Get<engine::Button>("Air").onClick.Invoke();
    Frames(1);
  }
  static void Watch(AirPanel* air) {
    air->Get<engine::Button>("SuitPanel/BG/YesButton").onClick.Invoke();
    Seconds(0.25);
  }
  static bool OfferShown(AirPanel* air) { return air->SuitPanel->alpha > 0; }
  std::vector<int> Skyfall() const { return Common().GlobalInts("skyfallgiftbox"); }
};

TEST_F(AirTest, TheBoxCrossesInTenSecondsThenRestsFortyAtHome) {
  AirPanel* air = OpenOverStudio();
  ASSERT_NE(air, nullptr);
  const float home = air->homePosition.y;
  const float target = air->fallTarget->localPosition().y;
  ASSERT_GT(home, target);
  Seconds(5);
  EXPECT_NEAR(BoxY(air), (home + target) / 2, 30);  // linear
  Seconds(5.1);
  EXPECT_FLOAT_EQ(BoxY(air), home);  // arrived: back home
  Coarse(39.5);
  Seconds(0.3);
  EXPECT_FLOAT_EQ(BoxY(air), home);
  Seconds(5.1);
  EXPECT_NEAR(BoxY(air), (home + target) / 2, 30);
}

// On screens of every height the box comes in from above the top and is out
// of sight below the bottom when it goes home: it never pops into or out of
// view in the middle of the screen.
TEST_F(AirTest, TheBoxEntersFromAboveAndLeavesBelowOnScreensOfEveryHeight) {
  for (const float height : {1920.0f, 2340.0f, 1620.0f}) {
    SCOPED_TRACE(testing::Message() << "screen 1080 x " << height);
    scene_->FindChecked("CanvasRoot").rect().SetSizeDelta({1080, height});
    AirPanel* air = OpenOverStudio();
    ASSERT_NE(air, nullptr);
    const float half = air->airBox->rect().height / 2;
    EXPECT_GE(air->homePosition.y - half, height / 2);
    EXPECT_LE(air->fallTarget->localPosition().y + half, -height / 2);
    PC().Close(game::DressPanel::kTypeName);
    Seconds(0.1);
    ASSERT_EQ(PC().Get<AirPanel>(), nullptr);
  }
}

// Drifting over the studio's top buttons, the box lets their taps through
// (the finger meant the button the box happens to cross); the part of the box
// clear of them, and the whole box once it is clear, take its own.
TEST_F(AirTest, TheBoxLeavesTheStudiosButtonsTheirTapsWhileItCrossesThem) {
  AirPanel* air = OpenOverStudio();
  ASSERT_NE(air, nullptr);
  auto* studio = PC().Get<game::DressPanel>();
  ASSERT_NE(studio, nullptr);
  engine::GameObject* box = air->Find("Air");
  const auto takerAt = [&](const engine::GameObject& obj) {
    return engine::FindHandlerObject<engine::IPointerClickHandler>(
        engine::RaycastTop(*scene_, engine::PointerInput::ScreenCenterOf(obj)));
  };
  const auto under = [&](const engine::GameObject& obj) {
    engine::Vector3 c[4];
    box->rect().GetWorldCorners(c);
    const engine::Vector3 p = obj.rect().TransformPoint(engine::Vector3{obj.rect().rect().center().x, obj.rect().rect().center().y, 0});
    return p.x > c[0].x && p.x < c[2].x && p.y > c[0].y && p.y < c[2].y;
  };
  Seconds(1.5);  // on its way down across the top row
  for (const char* name : {"UI/ToDice", "UI/BookButton"}) {
    SCOPED_TRACE(name);
    engine::GameObject* button = studio->Find(name);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(under(*button));  // the box is drawn over the button's centre
    EXPECT_EQ(takerAt(*button), button);
  }
  // Below the row of buttons, the lower part of the box is the box's.
  engine::Vector3 c[4];
  box->rect().GetWorldCorners(c);
  float rowBottom = 1e9f;
  for (const char* name : {"UI/ToDice", "UI/BookButton"}) {
    engine::Vector3 b[4];
    studio->Find(name)->rect().GetWorldCorners(b);
    rowBottom = std::min(rowBottom, engine::WorldToScreen(b[0]).y);
  }
  const engine::Vector2 boxLo = engine::WorldToScreen(c[0]), boxHi = engine::WorldToScreen(c[2]);
  ASSERT_LT(boxLo.y, rowBottom - (boxHi.y - boxLo.y) / 10);  // a tenth of the box or more hangs below the row
  const engine::Vector2 clear{(boxLo.x + boxHi.x) / 2, (boxLo.y + rowBottom) / 2};
  EXPECT_EQ(engine::FindHandlerObject<engine::IPointerClickHandler>(engine::RaycastTop(*scene_, clear)), box);
  Seconds(3.5);  // halfway, over the doll
  EXPECT_EQ(takerAt(*box), box);
}

TEST_F(AirTest, WithTwoAdsNeededTheFirstOnlyCountsAndTheSecondWinsTheSuit) {
  game::PrefsData::Instance().SetInt(game::ConstClass::TestAirAB, 2);
  AirPanel* air = OpenOverStudio();
  ASSERT_EQ(air->adsNeeded, 2);
  Tap(air);
  ASSERT_TRUE(OfferShown(air));
  const int suit = air->OfferedSuit();
  ASSERT_NE(std::find(Skyfall().begin(), Skyfall().end(), suit), Skyfall().end());
  EXPECT_EQ(air->des->text, game::LanguageManager::Instance().Text(10253, 0, 2));
  EXPECT_EQ(SpriteName(air->show.get()), std::to_string(suit));
  const auto& items = Common().BookTable.at(suit).group.suitId;
  for (int id : items) ASSERT_FALSE(Item(id)->shown()) << id;

  Watch(air);
  ASSERT_EQ(ads_->positions.back(), "AirDrop");
  ads_->Pay();
  EXPECT_EQ(air->adsWatched, 1);
  EXPECT_EQ(air->des->text, game::LanguageManager::Instance().Text(10253, 1, 2));
  EXPECT_TRUE(game::GameData::Instance().GetADSDressSuit().empty());
  EXPECT_TRUE(OfferShown(air));

  Watch(air);
  ads_->Pay();
  EXPECT_EQ(game::GameData::Instance().GetADSDressSuit(), std::vector<int>{suit});
  EXPECT_FALSE(OfferShown(air));
  for (int id : items) EXPECT_TRUE(Item(id)->shown()) << id;
  EXPECT_NE(PC().Get("BookRewardSuitPanel"), nullptr);
  EXPECT_EQ(BoxY(air), air->homePosition.y);
}

TEST_F(AirTest, ANewTapStartsTheCountAgainAndAVideoOfTheOldOfferCountsForNothing) {
  game::PrefsData::Instance().SetInt(game::ConstClass::TestAirAB, 2);
  AirPanel* air = OpenOverStudio();
  Tap(air);
  Watch(air);
  ads_->Pay();
  ASSERT_EQ(air->adsWatched, 1);
  Watch(air);  // a video starts for this offer...
  Tap(air);    // ...and the box is tapped again meanwhile
  EXPECT_EQ(air->adsWatched, 0);
  ads_->Pay();
  EXPECT_EQ(air->adsWatched, 0);
  EXPECT_EQ(air->des->text, game::LanguageManager::Instance().Text(10253, 0, 2));
  Watch(air);
  ads_->Pay();
  EXPECT_EQ(air->adsWatched, 1);  // the new offer counts from 0 again
  EXPECT_TRUE(game::GameData::Instance().GetADSDressSuit().empty());
}

TEST_F(AirTest, WonSuitsAreNeverOfferedAndWithAllWonTheTapSaysSo) {
  const std::vector<int> all = Skyfall();
  ASSERT_GE(all.size(), 2u);
  for (size_t i = 0; i + 1 < all.size(); ++i) game::GameData::Instance().SetADSDressSuit(all[i]);
  AirPanel* air = OpenOverStudio();
  for (int round = 0; round < 5; ++round) {
    Tap(air);
    EXPECT_EQ(air->candidates, std::vector<int>{all.back()});
    EXPECT_EQ(air->OfferedSuit(), all.back());
  }
  Watch(air);
  ads_->Pay();  // one ad needed by default
  game::TakeShownToasts();
  game::AnalyticsAdapter::Instance().TakeEvents();
  Tap(air);
  EXPECT_TRUE(air->candidates.empty());
  EXPECT_FALSE(OfferShown(air));
  EXPECT_EQ(game::TakeShownToasts(), std::vector<std::string>{game::LanguageManager::Instance().Text(10071)});
  EXPECT_EQ(Events(), std::vector<std::string>{"ClickAirDrop"});
}

TEST_F(AirTest, AVideoThatIsNotReadyChangesNothing) {
  AirPanel* air = OpenOverStudio();
  Tap(air);
  ads_->ready = false;
  Watch(air);
  ads_->Pay();
  EXPECT_EQ(air->adsWatched, 0);
  EXPECT_TRUE(OfferShown(air));
  EXPECT_TRUE(game::GameData::Instance().GetADSDressSuit().empty());
}

}  // namespace
}  // namespace dress_test
