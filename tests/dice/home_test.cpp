// The home screen, the lucky draw and the developer panel.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "board_fixture.h"
#include "game/core/date_time.h"
#include "game/dice/dice_start_panel.h"
#include "game/dress/home_doll.h"
#include "game/dress/register.h"
#include "game/dress/room_role.h"
#include "game/state/const_class.h"

using namespace game;

namespace {

using HomeTest = dice_test::BoardTest;

TEST_F(HomeTest, EnergyBadgeAndLuckyFillWithTwentyFivePoints) {
  State().SetEnergy(25);
  auto* home = PC().Open<DiceStartPanel>();
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->FindChecked("BG/ToLucky/Point").activeSelf());
  EXPECT_EQ(TextAt(home, "BG/ToLucky/Point/Text"), "2");
  EXPECT_EQ(TextAt(home, "BG/ToDice/tip/Text"), Lang(10246));
  auto* lucky = PC().Open<LuckyPanel>();
  ASSERT_NE(lucky, nullptr);
  EXPECT_EQ(TextAt(lucky, "BG/icon/Text"), "2");
  EXPECT_FLOAT_EQ(lucky->energyFill->fillAmount, 0.5f);
  EXPECT_EQ(TextAt(lucky, "BG/Background/Text"), "5/10");  // the bar says what it holds
  EXPECT_TRUE(lucky->yesGroup->activeSelf());
  EXPECT_FALSE(lucky->noGroup->activeSelf());
  EXPECT_FALSE(lucky->FindChecked("BG/Yes/Name").activeSelf());
  Press(lucky, "BG/Yes/OpenButton");
  EXPECT_TRUE(lucky->FindChecked("BG/Yes/Name").activeSelf());  // the prize has its caption
  EXPECT_EQ(TextAt(lucky, "BG/Yes/Name"), Lang(10714));
  EXPECT_EQ(State().Energy(), 15);
  EXPECT_EQ(TextAt(lucky, "BG/icon/Text"), "1");
  EXPECT_FLOAT_EQ(lucky->energyFill->fillAmount, 0.5f);
  EXPECT_TRUE(lucky->yesGroup->activeSelf());  // until the next press finds less than 10
  EXPECT_FALSE(lucky->boxImage->enabled());
  EXPECT_TRUE(lucky->dressItemImage->gameObject()->activeSelf());
  EXPECT_EQ(State().GetDiceRandomDress(), std::vector<int>{lucky->DressID});
  EXPECT_TRUE(Dice().RandomDressPool.empty());
  // The home screen hears the energy too: 15 still shows the badge, 5 hides it.
  EXPECT_EQ(TextAt(home, "BG/ToLucky/Point/Text"), "1");
  Press(lucky, "BG/Yes/OpenButton");
  EXPECT_EQ(State().Energy(), 5);
  EXPECT_FALSE(home->FindChecked("BG/ToLucky/Point").activeSelf());
  EXPECT_TRUE(lucky->yesGroup->activeSelf());
  Press(lucky, "BG/Yes/OpenButton");  // below 10: only the groups change
  EXPECT_EQ(State().Energy(), 5);
  EXPECT_FALSE(lucky->yesGroup->activeSelf());
  EXPECT_TRUE(lucky->noGroup->activeSelf());
  EXPECT_EQ(State().GetDiceRandomDress().size(), 2u);
  Press(lucky, "BG/No/OkButton");  // the way out of the empty draw
  EXPECT_EQ(PC().Get<LuckyPanel>(), nullptr);
}

TEST_F(HomeTest, DrawPoolSkipsWonItemsAndZeroWeightsAndAnEmptyPoolSpendsNothing) {
  State().SetEnergy(40);
  auto* lucky = PC().Open<LuckyPanel>();
  ASSERT_NE(lucky, nullptr);
  auto& table = Dice().RandomDressTable;
  table.clear();
  auto add = [&table](int id, int weight) {
    DiceDressTable row;
    row.ID = id;
    row.BigEquipTypeID = id / 1000;
    row.prop_dressup = weight;
    table.emplace(id, row);
  };
  add(4010, 0);
  add(2013, 3);
  add(3012, 5);
  State().SetDiceRandomDress(3012);
  Press(lucky, "BG/Yes/OpenButton");
  EXPECT_EQ(lucky->DressID, 2013);  // the only item left with weight
  EXPECT_EQ(State().Energy(), 30);
  TakeShownToasts();
  Press(lucky, "BG/Yes/OpenButton");
  EXPECT_EQ(TakeShownToasts(), std::vector<std::string>{Lang(10071)});
  EXPECT_EQ(State().Energy(), 30);
  EXPECT_EQ(State().GetDiceRandomDress(), (std::vector<int>{3012, 2013}));
}

TEST_F(HomeTest, DrawChancesFollowTheWeightsOfTheItemsNotYetWon) {
  State().SetEnergy(1 << 20);
  auto* lucky = PC().Open<LuckyPanel>();
  auto& table = Dice().RandomDressTable;
  table.clear();
  for (auto [id, w] : {std::pair{1001, 1}, std::pair{1002, 3}}) {
    DiceDressTable row;
    row.ID = id;
    row.BigEquipTypeID = 1;
    row.prop_dressup = w;
    table.emplace(id, row);
  }
  // Each draw is recorded, so forget the win between draws.
  int second = 0;
  const int draws = 4000;
  for (int i = 0; i < draws; ++i) {
    lucky->Draw();
    if (lucky->DressID == 1002) ++second;
    PrefsData::Instance().Delete(ConstClass::DiceRandomDress);
  }
  EXPECT_NEAR(static_cast<double>(second) / draws, 0.75, 0.03);
}

TEST_F(HomeTest, StartButtonGoesToTheDressStudioOnlyTheFirstTimeEvenUnpressed) {
  game::RegisterDressComponents();
  game::RegisterDressPanels();
  std::vector<std::string> log;
  engine::Log::SetSink([&log](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
  ASSERT_TRUE(Data().IsFirstGame());
  auto* home = PC().Open<DiceStartPanel>();
  Seconds(0.05);  // bound one frame later
  EXPECT_FALSE(Data().IsFirstGame());
  Press(home, "BG/Start");
  EXPECT_NE(PC().Get(DiceStartPanel::kTypeName), nullptr);  // kept while the studio is built
  Seconds(1.1);
  EXPECT_NE(PC().Get("DressPanel"), nullptr);
  EXPECT_EQ(PC().Get(DiceStartPanel::kTypeName), nullptr);  // the studio closed it once shown
  PC().Close("DressPanel");
  home = PC().Open<DiceStartPanel>();
  Seconds(0.05);
  Press(home, "BG/Start");
  engine::Log::SetSink(nullptr);
  std::string all;
  for (const auto& l : log) all += l + "\n";
  // The room studio is not registered in this test: the request names it and opens nothing.
  EXPECT_NE(all.find("cannot open 'RoomPanel'"), std::string::npos) << all;
  EXPECT_NE(PC().Get(DiceStartPanel::kTypeName), nullptr);  // the player is not left on an empty screen
}

TEST_F(HomeTest, DeveloperPanelOnlyWithTheDebugSettingAndItMovesTheSigninDayOn) {
  GMPanel::SetEnabled(false);
  EXPECT_FALSE(PC().Open<DiceStartPanel>()->FindChecked("GM").activeSelf());
  PC().Close(DiceStartPanel::kTypeName);
  GMPanel::SetEnabled(true);
  auto* home = PC().Open<DiceStartPanel>();
  EXPECT_TRUE(home->FindChecked("GM").activeSelf());
  Press(home, "GM");
  auto* gm = PC().Get<GMPanel>();
  ASSERT_NE(gm, nullptr);
  const int gold = Data().WishGold();
  Press(gm, "BG/AddGold");
  EXPECT_EQ(Data().WishGold(), gold + 1000);
  PrefsData::Instance().SetString(ConstClass::Signin, FormatDateTime(engine::WallClock::Now()));
  Press(gm, "BG/NextDay");
  const auto stored = ParseDateTime(PrefsData::Instance().GetString(ConstClass::Signin));
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->day, 3);  // today is the 4th
  GMPanel::SetEnabled(false);
}

// Writing on the home screen and the splash follows the system language: the
// cn/en choice, and inside "cn" the simplified or traditional art; template
// labels read the language's own texts.
TEST_F(HomeTest, ArtAndLabelsFollowTheSystemLanguageAndItsScript) {
  struct Case {
    SystemLanguage language;
    bool cn, hant;
    const char* start;  // the start button's label
  };
  const Case cases[] = {{SystemLanguage::English, false, false, "Dress Up!"},
                        {SystemLanguage::Hungarian, false, false, "Dress Up!"},
                        {SystemLanguage::ChineseSimplified, true, false, "去换装！"},
                        {SystemLanguage::Chinese, true, false, "去换装！"},
                        {SystemLanguage::ChineseTraditional, true, true, "去換裝！"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(LanguageManager::LanguageName(c.language)));
    CommonData::Reset();
    CommonData::Instance().Init();
    LanguageManager::Instance().SetSystemLanguage(c.language);
    LanguageManager::Instance().Init();
    for (auto [panel, prefix] : {std::pair<PanelBase*, const char*>{PC().Open<DiceStartPanel>(), "BG"},
                                 {PC().OpenByName("SplashPanel"), "bgImg"}}) {
      ASSERT_NE(panel, nullptr);
      const std::string p = prefix;
      EXPECT_EQ(panel->FindChecked(p + "/cn").activeSelf(), c.cn);
      EXPECT_EQ(panel->FindChecked(p + "/en").activeSelf(), !c.cn);
      EXPECT_EQ(panel->FindChecked(p + "/cn/Hant").activeSelf(), c.hant);
      EXPECT_EQ(panel->FindChecked(p + "/cn/Hans").activeSelf(), !c.hant);
    }
    EXPECT_EQ(TextAt(PC().Get(DiceStartPanel::kTypeName), "BG/Start/Text"), c.start);
    PC().Close(DiceStartPanel::kTypeName);
    PC().Close("SplashPanel");
    Seconds(0.1);
  }
}

// The home screen shows the doll of the latest outfit (or the suit doll).
TEST_F(HomeTest, TheHomeDollIsDrawnFromTheHomeDollRecord) {
  auto* home = PC().Open<DiceStartPanel>();
  ASSERT_NE(home, nullptr);
  auto* doll = home->root()->FindComponent<RoomRole>("BG/Doll");
  ASSERT_NE(doll, nullptr);
  EXPECT_EQ(doll->Items().size(), HomeDoll().RoleDataIDList().size());
  EXPECT_GT(doll->Items().size(), 5u);
}

}  // namespace
