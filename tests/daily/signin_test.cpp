// The seven-day sign-in and the congratulation window that shows what it
// pays: the first open ever, a claim and its effects, a day that pays three
// items, the seventh day, a clock set back, double taps, and the window's
// queue and cache.
#include <gtest/gtest.h>

#include "daily_fixture.h"
#include "engine/base/clock.h"
#include "game/core/event_center.h"
#include "game/daily/signin_panel.h"
#include "tests/support/log_capture.h"

using namespace game;

namespace {

struct Heard {
  int signins = 0;
  void OnSignin() { ++signins; }
};

class SigninTest : public daily_test::DailyTest {
 protected:
  SigninPanel* Open() {
    auto* panel = PC().Open<SigninPanel>();
    EXPECT_NE(panel, nullptr);
    Seconds(0.35);  // popped open
    return panel;
  }
  // A dress item's thumbnail as the congratulation window names it.
  static std::string Thumb(int id) {
    const int slot = Common().SigninTypeTable.find(id)->second.BigEquipTypeID;
    return "thumb/" + Common().DressPath.find(slot)->second.picName + "/" + std::to_string(id);
  }
  static void Confirm() {
    auto* w = PC().Get<AdsCongratulaPanel>();
    ASSERT_NE(w, nullptr);
    Press(w, "BG/YesButton");
  }
  static float TurnOf(SigninPanel* panel, int day) {
    return panel->FindChecked("BG/SigninList/Day" + std::to_string(day) + "/today/Image").rect().localEulerAngles().z;
  }
};

TEST_F(SigninTest, TheFirstOpenEverOffersDayOneWithATurningHighlight) {
  ASSERT_FALSE(Prefs().HasKey(ConstClass::Signin));
  SigninPanel* panel = Open();
  // The first day test stores yesterday and answers yes.
  EXPECT_EQ(Prefs().GetString(ConstClass::Signin), "2026/3/3 10:20:30");
  EXPECT_TRUE(panel->signinButton->interactable);
  EXPECT_EQ(TextAt(panel, "BG/Signin/Text"), Lang(10124));
  EXPECT_EQ(TextAt(panel, "BG/Title/Text"), Lang(10149));
  EXPECT_EQ(TextAt(panel, "BG/hlhs/Text"), Lang(10150));
  EXPECT_EQ(TextAt(panel, "BG/Des"), Lang(10134, 0, 7));
  ASSERT_EQ(panel->dayCells.size(), 7u);
  for (int day = 1; day <= 7; ++day) {
    const std::string cell = "BG/SigninList/Day" + std::to_string(day);
    EXPECT_EQ(TextAt(panel, cell + "/day/Text"), Lang(10124 + day)) << day;
    EXPECT_FALSE(Active(panel, cell + "/ok")) << day;
    EXPECT_EQ(Active(panel, cell + "/today"), day == 1) << day;
  }
  // Half a turn in 2 s, linear, then again from the start.
  EXPECT_TRUE(panel->todayTurn.IsPlaying());
  const float start = TurnOf(panel, 1);  // a third of a second in
  ASSERT_LT(start, 90.0f);
  Seconds(0.5);
  EXPECT_NEAR(TurnOf(panel, 1), start + 45.0f, 1.0f);
  Seconds(1.5);  // past 180 degrees: back to the start and on
  EXPECT_NEAR(TurnOf(panel, 1), start, 1.0f);
}

TEST_F(SigninTest, AClaimGrantsTheDayAndTellsTheGameOnceHoweverOftenItIsPressed) {
  Heard heard;
  EventCenter::AddListener(EventType::Signin, Callback<>::Bind(&heard, &Heard::OnSignin));
  SigninPanel* panel = Open();
  Tracked();
  DoubleTap(panel, "BG/Signin");
  EXPECT_EQ(Prefs().GetInt(ConstClass::SigninDay), 1);
  EXPECT_EQ(Game().GetSigninItem(), std::vector<int>{15021});
  EXPECT_EQ(Prefs().GetString(ConstClass::Signin), "2026/3/4 10:20:30");
  EXPECT_EQ(Game().GetCollectItem(0), 1);  // the letter collection's sign-in counter
  EXPECT_EQ(heard.signins, 1);
  EXPECT_EQ(Tracked(), (std::vector<std::string>{"Signin Day=1", "Signin1"}));
  Seconds(0.3);  // the window has shrunk away
  EXPECT_EQ(PC().Get<SigninPanel>(), nullptr);
  EXPECT_EQ(Congratulation(), Thumb(15021));
  // The window has no close button: the back key confirms.
  engine::Button* back = PC().BackKeyButton(*scene_);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back, &PC().Get<AdsCongratulaPanel>()->Get<engine::Button>("BG/YesButton"));
  back->onClick.Invoke();
  Seconds(0.5);
  EXPECT_EQ(Congratulation(), "");

  // Opened again the same day: claimed today.
  panel = Open();
  EXPECT_FALSE(panel->signinButton->interactable);
  EXPECT_EQ(panel->Get<engine::Image>("BG/Signin").spriteRef.sprite, "btnGrey");  // not a darkened orange
  EXPECT_EQ(TextAt(panel, "BG/Signin/Text"), Lang(10199));
  EXPECT_EQ(TextAt(panel, "BG/Des"), Lang(10134, 1, 7));
  EXPECT_TRUE(Active(panel, "BG/SigninList/Day1/ok"));
  EXPECT_TRUE(Active(panel, "BG/SigninList/Day1/today"));
  EXPECT_FALSE(Active(panel, "BG/SigninList/Day2/today"));
  EXPECT_FALSE(panel->todayTurn.IsActive());
  panel->Claim();
  Press(panel, "BG/SigninList/Day2/Image");
  EXPECT_EQ(Prefs().GetInt(ConstClass::SigninDay), 1);
  EXPECT_TRUE(Common().CacheReward.empty());

  // A day later, on a missed day's morrow too, the next day is there.
  PC().Close(SigninPanel::kTypeName);
  Seconds(0.3);
  engine::WallClock::Set(engine::CivilTime{2026, 3, 7, 8, 0, 0, 0});
  panel = Open();
  EXPECT_TRUE(Active(panel, "BG/SigninList/Day2/today"));
  Press(panel, "BG/SigninList/Day2/Image");  // today's card claims too
  EXPECT_EQ(Prefs().GetInt(ConstClass::SigninDay), 2);
  EXPECT_EQ(Game().GetSigninItem(), (std::vector<int>{15021, 12009}));
}

TEST_F(SigninTest, ADayOfThreeItemsShowsThreeCongratulationsInOrderAndEmptiesTheQueue) {
  Common().GlobalTable.find("1day")->second.param1 = "15021#12009#7010";
  Press(Open(), "BG/Signin");
  EXPECT_EQ(Common().CacheReward.size(), 2u);
  EXPECT_EQ(Congratulation(), Thumb(15021));
  Confirm();
  EXPECT_EQ(Congratulation(), Thumb(12009));
  // A double tap on the second confirms the second only.
  DoubleTap(PC().Get<AdsCongratulaPanel>(), "BG/YesButton");
  EXPECT_EQ(Congratulation(), Thumb(7010));
  // Long on screen: no pending clean-up of an earlier close takes it away.
  Seconds(6);
  EXPECT_EQ(Congratulation(), Thumb(7010));
  Confirm();
  EXPECT_EQ(Congratulation(), "");
  EXPECT_TRUE(Common().CacheReward.empty());
  ASSERT_NE(PC().Get<AdsCongratulaPanel>(), nullptr);  // cached for 5 s
  EXPECT_TRUE(PC().Get<AdsCongratulaPanel>()->isCaching);
  Seconds(5.1);
  EXPECT_EQ(PC().Get<AdsCongratulaPanel>(), nullptr);
  EXPECT_EQ(Game().GetSigninItem(), (std::vector<int>{15021, 12009, 7010}));
}

TEST_F(SigninTest, ClaimingWithTheDressStudioOpenShowsTheNewItemsThere) {
  BuildStudioData();
  ASSERT_FALSE(Item(15021)->shown());  // a sign-in gift is hidden until won
  Press(Open(), "BG/Signin");
  EXPECT_TRUE(Item(15021)->shown());
  EXPECT_FALSE(Item(12009)->shown());
}

TEST_F(SigninTest, TheSeventhDayWinsTheSuitAndCompletesTheSeriesForGood) {
  Prefs().SetInt(ConstClass::SigninDay, 6);
  SetDateKey(ConstClass::Signin, "2026/3/3 21:00:00");
  SigninPanel* panel = Open();
  EXPECT_TRUE(Active(panel, "BG/SigninList/Day7/today"));
  Tracked();
  Press(panel, "BG/Signin");
  EXPECT_EQ(Tracked(), (std::vector<std::string>{"UnlockSuit SuitID=25", "Signin Day=7", "Signin7"}));
  EXPECT_EQ(Game().SuitUnlockNum(), 1);
  EXPECT_EQ(Congratulation(), Thumb(2009));
  Confirm();
  EXPECT_EQ(Congratulation(), Thumb(3009));
  Confirm();

  for (const engine::CivilTime day : {engine::CivilTime{2026, 3, 4, 23, 0, 0, 0}, engine::CivilTime{2026, 3, 5, 9, 0, 0, 0}}) {
    engine::WallClock::Set(day);
    EXPECT_FALSE(SigninPanel::IsClaimable());
    panel = Open();
    for (int d = 1; d <= 7; ++d) EXPECT_TRUE(Active(panel, "BG/SigninList/Day" + std::to_string(d) + "/ok")) << d;
    EXPECT_FALSE(panel->signinButton->interactable);
    EXPECT_EQ(TextAt(panel, "BG/Signin/Text"), Lang(10199));
    EXPECT_FALSE(panel->todayTurn.IsActive());
    Press(panel, "BG/Signin");
    EXPECT_EQ(Prefs().GetInt(ConstClass::SigninDay), 7);
    EXPECT_EQ(Game().SuitUnlockNum(), 1);
    PC().Close(SigninPanel::kTypeName);
    Seconds(0.3);
  }
}

TEST_F(SigninTest, AClockSetBackNeverOpensAnotherDay) {
  struct Case {
    const char* lastClaim;
    engine::CivilTime now;
    bool claimable;
  };
  const Case cases[] = {
      {"2026/3/3 23:59:59", {2026, 3, 4, 0, 0, 1, 0}, true},    // the next calendar day
      {"2026/3/4 0:00:00", {2026, 3, 4, 23, 59, 0, 0}, false},  // the same day
      {"2025/12/31 10:00:00", {2026, 1, 1, 9, 0, 0, 0}, true},  // across a new year
      {"2026/4/1 10:00:00", {2026, 3, 15, 9, 0, 0, 0}, false},  // set back a few weeks: day 1 < 15
      {"2027/1/1 10:00:00", {2026, 3, 15, 9, 0, 0, 0}, false},  // set back a year
      {"2026/3/5 10:00:00", {2026, 3, 4, 9, 0, 0, 0}, false},   // set back a day
  };
  for (const Case& c : cases) {
    SetDateKey(ConstClass::Signin, c.lastClaim);
    engine::WallClock::Set(c.now);
    EXPECT_EQ(SigninPanel::IsClaimable(), c.claimable) << c.lastClaim;
  }
}

TEST_F(SigninTest, TheCongratulationWindowShowsOneItemGivenDirectlyAndKeepsAnItemOnScreenWhenOpenedAgain) {
  // Queue empty: the kind and ID of the open arguments.
  PC().Open<AdsCongratulaPanel>(15, 15021, 0);
  EXPECT_EQ(Congratulation(), Thumb(15021));
  // Opened again while it waits for its confirm (a claim elsewhere queued
  // two more): the item on screen stays, the queue follows.
  Common().CacheReward.push(CacheRewardClass{12, 12009});
  Common().CacheReward.push(CacheRewardClass{7, 7010});
  PC().Open<AdsCongratulaPanel>(0, 0, 0);
  EXPECT_EQ(Congratulation(), Thumb(15021));
  Confirm();
  EXPECT_EQ(Congratulation(), Thumb(12009));
  Confirm();
  EXPECT_EQ(Congratulation(), Thumb(7010));
  Confirm();
  EXPECT_EQ(Congratulation(), "");
  // A room item reads the room categories' picture bundles.
  const auto& room = *Common().RoomPath.begin();
  PC().Open<AdsCongratulaPanel>(room.first, 102001, 1);
  EXPECT_EQ(Congratulation(), "thumb/" + room.second.picName + "/102001");
  Confirm();
  // A kind with no picture row shows no picture rather than failing.
  test_support::LogCapture log;
  PC().Open<AdsCongratulaPanel>(77, 5, 0);
  EXPECT_EQ(Congratulation(), "<none>");
  EXPECT_TRUE(log.Has("no picture path for slot 77"));
}

}  // namespace
