// Reward popups, the wheel reward window, the flying coins and pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board_fixture.h"
#include "game/book/book_reward_panel.h"
#include "game/dice/dice_panel.h"
#include "game/wheel/turn_reward_panel.h"

using namespace game;

namespace {

// Checks the windows that hand out rewards and the coins, tickets and pictures that fly to the
// board when they close. Item builds the reward data for the popups, Board opens the dice board,
// whose started coin component has to exist before a test reads an _instance pointer, and the two
// search helpers look for flying objects by name. Time moves only through Seconds, Press and
// Frame::Run, so the waits inside one test add up, and Press alone takes 0.25 s. The popup tests
// read UICurrentcyCollect while the wheel and dress picture tests read UICurrencyCollect, names
// that differ by one letter.
class WindowsTest : public dice_test::BoardTest {
 protected:
  // The ad labels are filled in even when ads is false, so a test can show that the popup ignores
  // them. The id 9 reappears at the end of the ad position, as in "DiceRewardAds9".
  static RewardInfo Item(bool ads) {
    RewardInfo info;
    info.info = "X10";
    info.des = "ten";
    info.isShowAds = ads;
    info.adsAwardText = "watch";
    info.defaultAwardText = "no thanks";
    info.RewardID = 9;
    // Adds 1000 to the balance of the moment it runs, so an unchanged WishGold proves that the
    // callback was not called.
    info.callBack = [] { GameData::Instance().SetWishGold(GameData::Instance().WishGold() + 1000); };
    return info;
  }
  // The board open and its coin component started.
  DicePanel* Board() {
    auto* board = PC().Open<DicePanel>();
    Seconds(1.1);
    return board;
  }
  // Depth first, the object itself before its children, and the first match wins. A destroyed
  // object hides its whole subtree, so a flown copy counts as gone even if its parent still lists
  // it.
  static engine::GameObject* FindNamed(engine::GameObject* o, const std::string& name) {
    if (!o || o->IsDestroyed()) return nullptr;
    if (o->name() == name) return o;
    for (const auto& c : o->children())
      if (auto* f = FindNamed(c.get(), name)) return f;
    return nullptr;
  }
  // Counts the object itself as well as its descendants, and skips destroyed subtrees in the same
  // way as FindNamed.
  static int CountNamed(engine::GameObject* o, const std::string& name) {
    if (!o || o->IsDestroyed()) return 0;
    int n = o->name() == name ? 1 : 0;
    for (const auto& c : o->children()) n += CountNamed(c.get(), name);
    return n;
  }
};

TEST_F(WindowsTest, ItemPopupWithoutAdShowsOneCentredConfirmThatNeverStartsAnAd) {
  auto* popup = PC().Open<BookRewardPanel>(Item(false));
  ASSERT_NE(popup, nullptr);
  // With a single button x is 0; with an ad on offer the same button moves to -182 to make room
  // for the decline button.
  EXPECT_EQ(popup->FindChecked("BG/YesButton").rect().localPosition(), engine::Vector3(0, -405, 0));
  EXPECT_FALSE(popup->FindChecked("BG/defaultButton").activeSelf());
  EXPECT_FALSE(popup->FindChecked("BG/YesButton/ads").activeSelf());
  EXPECT_EQ(TextAt(popup, "BG/YesButton/Text"), Lang(10066));  // the ad labels are ignored
  EXPECT_EQ(TextAt(popup, "BG/title/Text"), Lang(10067));
  EXPECT_EQ(TextAt(popup, "BG/Image/Text"), "X10");
  EXPECT_EQ(TextAt(popup, "BG/des"), "ten");
  const int gold = Data().WishGold();
  Press(popup, "BG/YesButton");
  EXPECT_TRUE(ads_->positions.empty());
  // The callback would have added 1000, so confirming a popup without an ad closes it but does not
  // run the callback.
  EXPECT_EQ(Data().WishGold(), gold);
  EXPECT_EQ(PC().Get<BookRewardPanel>(), nullptr);
}

TEST_F(WindowsTest, ItemPopupOpensByScalingItsBody) {
  auto* popup = PC().Open<BookRewardPanel>(Item(true));
  // Read before any frame has run: the body must already be small when the popup is first drawn.
  // The scaling is over within 0.35 s.
  EXPECT_EQ(popup->BG->localScale(), engine::Vector3(0.3f, 0.1f, 0));
  EXPECT_EQ(popup->FindChecked("BG/YesButton").rect().localPosition(), engine::Vector3(-182, -405, 0));
  EXPECT_TRUE(popup->FindChecked("BG/YesButton/ads").activeSelf());
  EXPECT_EQ(TextAt(popup, "BG/YesButton/Text"), "watch");
  EXPECT_EQ(TextAt(popup, "BG/defaultButton/Text"), "no thanks");
  Seconds(0.35);
  EXPECT_NEAR(popup->BG->localScale().x, 1.0f, 1e-4);
  EXPECT_NEAR(popup->BG->localScale().y, 1.0f, 1e-4);
}

TEST_F(WindowsTest, EachRewardWindowTurnsItsRaysEveryFrameAndLightsItsStarsOneByOne) {
  struct Case {
    const char* window;
    const char* rays;
    const char* stars;
    float degreesPerFrame;
    bool starsShownAtOnce;  // the wheel's body (and its stars) shows after its flash
  };
  const Case cases[] = {
      {"BookRewardPanel", "BG/Image/shan", "BG/Image/star", -1.0f, true},
      {"BookRewardSuitPanel", "BG/shan", "BG/star", -1.0f, true},
      {"TurnRewardPanel", "BG/shan", "BG/star", -2.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    // The wheel window takes a TurnRewardType and the two popups a RewardInfo, so the argument has
    // to be chosen together with the name.
    PanelBase* window = std::string(c.window) == "TurnRewardPanel"
                            ? PC().OpenByName(c.window, TurnRewardType{})
                            : PC().OpenByName(c.window, Item(false));
    ASSERT_NE(window, nullptr);
    engine::RectTransform& rays = window->FindChecked(c.rays).rect();
    const float start = rays.localEulerAngles().z;
    // The turn is counted per frame, not per second: 10 frames give -10 degrees for the popups and
    // -20 for the wheel.
    engine::Frame::Run(10, 1.0 / 60);
    // The angle may wrap at 360. From 0 to 350 with -1 per frame the difference is 350 + 10 = 360,
    // which remainder turns into 0.
    EXPECT_NEAR(std::remainder(rays.localEulerAngles().z - start - 10 * c.degreesPerFrame, 360.0f), 0.0f, 1e-3);
    if (!c.starsShownAtOnce) {
      PC().Close(c.window);
      continue;
    }
    // The first star starts fading after one wait of 0.3 s, the next one only after the second.
    auto stars = window->FindChecked(c.stars).GetComponentsInChildren<engine::Image>(true);
    // The search starts at the container, so an Image on the container itself is dropped to leave
    // the stars alone in the list.
    std::erase_if(stars, [&](engine::Image* i) { return i->gameObject() == &window->FindChecked(c.stars); });
    ASSERT_GE(stars.size(), 2u);
    // The 10 frames above already used 0.167 s, so this stops 0.45 s after opening, between the
    // first star's start at 0.3 s and the second's at 0.6 s. The next 0.3 s lead to 0.75 s, past
    // both.
    Seconds(0.45 - 10.0 / 60);
    EXPECT_LT(stars[0]->color.a, 1.0f);
    EXPECT_EQ(stars[1]->color.a, 1.0f);
    Seconds(0.3);
    EXPECT_LT(stars[1]->color.a, 1.0f);
    PC().Close(c.window);
  }
}

TEST_F(WindowsTest, InterstitialGateOpensOnConfirmOrDeclineAfterFiveRollsButNotOnClose) {
  struct Case {
    const char* button;
    bool ads;
    int rolls;
    int rollsAfter;
    bool gate;
  };
  // Counts of 5 and 7 open the gate and fall back to 0, while 4 is too few and stays 4. Close
  // leaves even 6 rolls untouched. The decline button is paired with an ad because the popup hides
  // it otherwise.
  const Case cases[] = {
      {"BG/YesButton", false, 5, 0, true},  {"BG/defaultButton", true, 7, 0, true},
      {"BG/YesButton", false, 4, 4, false}, {"BG/Close", false, 6, 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button << " after " << c.rolls);
    // The flag lives in a shared instance and the first case sets it, so it is put back before
    // each case.
    CommonData::Instance().canPlayInsert = false;
    Dice().StimulateNum = c.rolls;
    Press(PC().Open<BookRewardPanel>(Item(c.ads)), c.button);
    EXPECT_EQ(PC().Get<BookRewardPanel>(), nullptr);
    EXPECT_EQ(Dice().StimulateNum, c.rollsAfter);
    EXPECT_EQ(CommonData::Instance().canPlayInsert, c.gate);
  }
}

TEST_F(WindowsTest, AdNotReadyOrAbandonedLeavesThePopupOpenAndPaysNothing) {
  const int gold = Data().WishGold();
  auto* popup = PC().Open<BookRewardPanel>(Item(true));
  ads_->ready = false;
  Press(popup, "BG/YesButton");
  EXPECT_NE(PC().Get<BookRewardPanel>(), nullptr);
  ads_->ready = true;
  Press(popup, "BG/YesButton");
  // The video did start this time, but it ends without paying: the popup stays open for another
  // try.
  ads_->Abandon();
  EXPECT_NE(PC().Get<BookRewardPanel>(), nullptr);
  EXPECT_EQ(Data().WishGold(), gold);
  // Both presses are recorded, including the one made while no ad was ready.
  EXPECT_EQ(ads_->positions, (std::vector<std::string>{"DiceRewardAds9", "DiceRewardAds9"}));
}

// What counts for the flight is that the ad button was pressed, not that the ad paid. The first
// round presses it, abandons the video and declines, and one copy flies; the second only declines,
// and none does.
TEST_F(WindowsTest, SuitPopupFliesThePictureAfterAFailedAdAndDeclineButNotWithoutTheAdPress) {
  Board();
  auto* fx = UICurrentcyCollect::_instance.get();
  ASSERT_NE(fx, nullptr);
  RewardInfo info = Item(true);
  info.isMoveToIcon = true;
  info.target = "BG/BookButton";
  for (bool pressAd : {true, false}) {
    SCOPED_TRACE(pressAd);
    auto* popup = PC().Open<BookRewardSuitPanel>(info);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->FindChecked("BG/YesButton").rect().localPosition(), engine::Vector3(-182, -232.4f, 0));
    if (pressAd) {
      Press(popup, "BG/YesButton");
      ads_->Abandon();
    }
    Press(popup, "BG/defaultButton");
    EXPECT_EQ(PC().Get<BookRewardSuitPanel>(), nullptr);
    EXPECT_EQ(CountNamed(fx->gameObject(), "show(Clone)"), pressAd ? 1 : 0);
    Seconds(1.1);
    EXPECT_EQ(CountNamed(fx->gameObject(), "show(Clone)"), 0);  // gone on arrival
  }
  // Neither round finished a video, so no suit may have been won, although a picture flew in the
  // first.
  EXPECT_EQ(Data().GetADSDressSuit().size(), 0u);
}

TEST_F(WindowsTest, WheelWindowShowsItsBodyAfterTheFlashAndWithoutGoldSendsNoCoins) {
  Board();
  TurnRewardType reward;
  // An amount of 0 hides the amount text and the description, and closing the window must then
  // start no burst.
  reward.num = 0;
  auto* window = PC().Open<TurnRewardPanel>(reward);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->FindChecked("BG").activeSelf());
  EXPECT_FALSE(window->FindChecked("BG/Type5/reward/Text").activeSelf());
  EXPECT_FALSE(window->FindChecked("BG/Des").activeSelf());
  // These two waits close in on the 1.5 s flash: the body is still hidden at 1.4 s and shown at
  // 1.6 s.
  Seconds(1.4);
  EXPECT_FALSE(window->FindChecked("BG").activeSelf());
  Seconds(0.2);
  EXPECT_TRUE(window->FindChecked("BG").activeSelf());
  Press(window, "BG/YesButton");
  EXPECT_EQ(PC().Get<TurnRewardPanel>(), nullptr);
  EXPECT_FALSE(UICurrencyCollect::_instance->isPlaying());
}

TEST_F(WindowsTest, WheelWindowIconCountsFollowTheAmount) {
  Board();
  auto* fx = UICurrencyCollect::_instance.get();
  ASSERT_NE(fx, nullptr);
  // The icon counts below rest on these two settings, so a change to either stops the test here
  // instead of failing in every case.
  ASSERT_EQ(fx->maxCurrency, 1);
  ASSERT_EQ(fx->minIcon, 3);
  struct Case {
    int gold, icons;
  };
  // maxIcon is the gold divided by 10. For 20 gold that is 2, above maxCurrency, and 2 icons fly.
  // For 10 gold it is 1, not above maxCurrency, and 3 icons fly, the value of minIcon. So minIcon
  // is no lower bound for the other amounts.
  for (Case c : {Case{50, 5}, Case{20, 2}, Case{10, 3}, Case{300, 30}}) {
    SCOPED_TRACE(c.gold);
    TurnRewardType reward;
    reward.num = c.gold;
    auto* window = PC().Open<TurnRewardPanel>(reward);
    EXPECT_EQ(TextAt(window, "BG/Type5/reward/Text"), "x" + std::to_string(c.gold));
    // Closing through the controller, without any button, is enough to start the coins.
    PC().Close(TurnRewardPanel::kTypeName);
    EXPECT_EQ(fx->maxIcon, c.gold / 10);
    ASSERT_TRUE(fx->isPlaying());
    EXPECT_EQ(fx->parentOfCurrency->childCount(), c.icons);
    // Lets the burst finish, since the next case uses the same component and must start its own.
    Seconds(1.6);
    EXPECT_FALSE(fx->isPlaying());
  }
}

TEST_F(WindowsTest, TwoGoldPopupsClosedQuicklyGiveOneBurst) {
  auto* board = Board();
  auto* fx = UICurrentcyCollect::_instance.get();
  ASSERT_NE(fx, nullptr);
  RewardInfo info = Item(false);
  info.isGold = true;
  Press(PC().Open<BookRewardPanel>(info), "BG/YesButton");
  ASSERT_TRUE(fx->isPlaying());
  // The first burst is still running when this popup closes, so no second container and no further
  // icons may appear: one container with 10 icons remains.
  Press(PC().Open<BookRewardPanel>(info), "BG/YesButton");
  engine::GameObject* boardRoot = board->root();
  EXPECT_EQ(CountNamed(boardRoot, "parentOfCurrency"), 1);
  EXPECT_EQ(fx->parentOfCurrency->childCount(), 10);
  // The burst lasts 0.4 + 0.3 + 0.8 s, then the counter lights for 1 s.
  Seconds(1.35);  // 1.6 s since the first close (the press effect took 0.25 s)
  engine::GameObject* light = board->Find("BG/Gold/Image");
  EXPECT_TRUE(light->activeSelf());
  // On the coin icon beside the digits.
  const engine::Vector3 target = board->FindChecked("BG/Gold/Image").rect().position();
  for (const auto& icon : fx->parentOfCurrency->children())
    EXPECT_LT(engine::Distance(icon->rect().position(), target), 1e-3f);
  // Now 2.6 s after the first close, past the 1.5 s burst and the 1 s of light that follows it.
  Seconds(1.0);
  EXPECT_FALSE(light->activeSelf());
  EXPECT_FALSE(fx->isPlaying());
  Seconds(0.05);
  EXPECT_EQ(CountNamed(boardRoot, "parentOfCurrency"), 0);
}

TEST_F(WindowsTest, PicturesFlownToTheDetailsButtonStayInvisible) {
  Board();
  auto* fx = UICurrencyCollect::_instance.get();
  engine::GameObject* picture = scene_->Find("CanvasRoot/Canvas")->AddChild("Prize");
  picture->AddComponent<engine::Image>();
  fx->FlyDressItem(*picture);
  Seconds(1.1);
  // The copy is looked up by its "(Clone)" name, so the original picture cannot be taken for it.
  // It still exists after the flight, but shrunk to scale 0 and turned by 180 degrees.
  engine::GameObject* copy = FindNamed(fx->gameObject(), "Prize(Clone)");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->rect().localScale().x, 0.0f);
  EXPECT_NEAR(copy->rect().localEulerAngles().z, 180.0f, 1e-3);
}

TEST_F(WindowsTest, StopAniEndsTheBurstAtOnce) {
  Board();
  auto* fx = UICurrentcyCollect::_instance.get();
  fx->BoombToCollectCurrency(6);
  ASSERT_TRUE(fx->isPlaying());
  // No frame runs between this call and the checks, so the burst and its icon container must be
  // gone as soon as StopAni returns.
  fx->StopAni();
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_FALSE(fx->parentOfCurrency);
  fx->BoombToCollectCurrency(6);  // a new one may start
  EXPECT_TRUE(fx->isPlaying());
}

// The counter keeps the old total while the reward window is up, then
// counts up as the coins arrive (each coin goes out on arrival) and ends on
// the new total.
TEST_F(WindowsTest, GoldCounterWaitsForTheCoinsAndCountsUpAsTheyArrive) {
  auto* board = Board();
  auto* fx = UICurrentcyCollect::_instance.get();
  ASSERT_NE(fx, nullptr);
  Data().SetWishGold(100);
  Seconds(0.05);
  EXPECT_EQ(TextAt(board, "BG/Gold/Text"), "100");
  RewardInfo info = Item(false);
  info.isGold = true;
  auto* popup = PC().Open<BookRewardPanel>(info);
  Data().SetWishGold(160);  // the landing pays as the window opens
  Seconds(0.5);
  EXPECT_EQ(TextAt(board, "BG/Gold/Text"), "100");
  Press(popup, "BG/YesButton");
  ASSERT_TRUE(fx->isPlaying());
  std::vector<int> shown;
  while (fx->isPlaying()) {
    shown.push_back(std::stoi(TextAt(board, "BG/Gold/Text")));
    // The last condition keeps 0 arrived out of 0 icons from counting as a finished burst.
    if (fx->parentOfCurrency && fx->arrivedIcons() == fx->burstIcons() && fx->burstIcons() > 0) {
      for (const auto& icon : fx->parentOfCurrency->children()) EXPECT_FALSE(icon->activeSelf());
    }
    Seconds(1.0 / 60);
  }
  Seconds(0.05);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), 100);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << testing::PrintToString(shown);
  // A value strictly between the two totals shows that the counter climbs in steps; a jump from
  // 100 to 160 would still pass the sorted check.
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](int v) { return v > 100 && v < 160; }))
      << testing::PrintToString(shown);
  EXPECT_EQ(TextAt(board, "BG/Gold/Text"), "160");
  EXPECT_EQ(board->shownGold(), 160);
}

// A window that closes under a paying video starts its coins and its
// ticket flight under the video: both wait for the video to go. The ticket
// then lands on its button, which only then counts it.
TEST_F(WindowsTest, TicketFlightWaitsForTheVideoThenLandsOnItsButtonWhoseBadgeCountsIt) {
  auto* board = Board();
  auto* fx = UICurrentcyCollect::_instance.get();
  ASSERT_NE(fx, nullptr);
  Data().SetTurnFreeNum(2);
  Seconds(0.05);
  engine::GameObject& badge = board->FindChecked("BG/Turn/Count");
  EXPECT_TRUE(badge.activeSelf());
  EXPECT_EQ(TextAt(board, "BG/Turn/Count/Text"), "2");
  RewardInfo info = Item(false);
  info.isMoveToIcon = true;
  info.target = "BG/Turn";
  auto* popup = PC().Open<BookRewardPanel>(info);
  Data().SetTurnFreeNum(3);  // the landing pays as its window opens
  Seconds(0.5);
  EXPECT_EQ(TextAt(board, "BG/Turn/Count/Text"), "2");  // not counted under the window
  AdsController::Instance().PlayingAds(true);  // a video is on screen
  Press(popup, "BG/YesButton");
  // The total changes again while the ticket waits. The badge must later go from 2 straight to 5,
  // so landing shows the current total and does not just add one.
  Data().SetTurnFreeNum(5);
  Seconds(2.0);
  engine::GameObject* copy = FindNamed(fx->gameObject(), "Gold(Clone)");
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->activeSelf());  // waiting, unseen
  EXPECT_EQ(TextAt(board, "BG/Turn/Count/Text"), "2");
  AdsController::Instance().PlayingAds(false);
  // The flight starts when the video goes: 0.5 s later the copy is under way, and by 0.95 s it has
  // landed.
  Seconds(0.5);
  ASSERT_TRUE(copy->activeSelf());
  // On its way it stays about the size of the button it flies to.
  engine::RectTransform& button = board->FindChecked("BG/Turn").rect();
  // Width times lossyScale gives the size as drawn, so the copy and the button compare fairly
  // although they hang under different parents.
  const float copyWidth = copy->rect().rect().width * copy->rect().lossyScale().x;
  const float buttonWidth = button.rect().width * button.lossyScale().x;
  EXPECT_GT(copyWidth, 0.6f * buttonWidth);
  EXPECT_LT(copyWidth, 1.6f * buttonWidth);
  Seconds(0.45);
  EXPECT_EQ(FindNamed(fx->gameObject(), "Gold(Clone)"), nullptr);  // landed and gone
  Seconds(0.05);
  EXPECT_EQ(TextAt(board, "BG/Turn/Count/Text"), "5");
  Data().SetWishFreeNum(0);
  Seconds(0.05);
  EXPECT_FALSE(board->FindChecked("BG/WishButton/Count").activeSelf());  // no tickets, no badge
}

// The wheel window's body shows after its 1.5 s flash; its stars then
// start fading one after another, not all together.
TEST_F(WindowsTest, WheelWindowStarsTwinkleOneByOneOnceItsBodyShows) {
  PanelBase* window = PC().OpenByName("TurnRewardPanel", TurnRewardType{});
  ASSERT_NE(window, nullptr);
  auto stars = window->FindChecked("BG/star").GetComponentsInChildren<engine::Image>(true);
  std::erase_if(stars, [&](engine::Image* i) { return i->gameObject() == &window->FindChecked("BG/star"); });
  ASSERT_GE(stars.size(), 2u);
  // The stars' waits count from the moment the body shows at 1.5 s, not from opening. At 1.55 s
  // none has begun; the first starts near 1.8 s and the second near 2.1 s, so the checks at 1.9 s
  // and 2.2 s each catch one more star fading.
  Seconds(1.55);
  ASSERT_TRUE(window->FindChecked("BG").activeInHierarchy());
  EXPECT_EQ(stars[0]->color.a, 1.0f);
  Seconds(0.35);
  EXPECT_LT(stars[0]->color.a, 1.0f);
  EXPECT_EQ(stars[1]->color.a, 1.0f);
  Seconds(0.3);
  EXPECT_LT(stars[1]->color.a, 1.0f);
}

}  // namespace
