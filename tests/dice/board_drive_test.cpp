// The board through the game program's drive mode: splash, home screen,
// board, roll, walk, landing, step ad and reward ad, with real input taps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/support/drive_test.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class BoardDrive : public test_support::DriveTest {
 protected:
  static int Count(const json& events, const std::string& name) {
    int n = 0;
    for (const auto& e : events["events"]) n += e["name"] == name;
    return n;
  }
  // Board row -> kind, from the shipped map.
  static std::map<int, int> Kinds() {
    std::ifstream in(Content() + "/Table/sieve_map.txt");
    std::map<int, int> kinds;
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] != '{') continue;
      if (line.back() == ',') line.pop_back();
      json row = json::parse(line);
      kinds[row["ID"].get<int>()] = row["gridType"].get<int>();
    }
    return kinds;
  }};

TEST_F(BoardDrive, FreshInstallReachesHomeThenTheBoardRollsWalksAndLandsOnce) {
  auto g = Start();
  Advance(*g, 5.5);
  ASSERT_EQ(Panels(*g), std::vector<std::string>{"DiceStartPanel"}) << g->log();
  Tap(*g, "DiceStartPanel", "BG/ToDice");
  Advance(*g, 1.2);
  ASSERT_EQ(Panels(*g), std::vector<std::string>{"DicePanel"});  // the board closed the home screen
  g->Send({{"cmd", "events"}});
  Tap(*g, "DicePanel", "BG/DiceGO/GOButton");
  Advance(*g, 1.0);
  Tap(*g, "DicePanel", "BG/DiceGO/GOButton");  // during the die animation
  Advance(*g, 2.5);
  Tap(*g, "DicePanel", "BG/DiceGO/GOButton");  // during the walk
  Advance(*g, 4.0);
  const int pos = PrefInt(*g, "CurrentPos");
  EXPECT_GE(pos, 3);  // the start row gives faces 2 to 6
  EXPECT_LE(pos, 7);
  const json events = g->Send({{"cmd", "events"}});
  EXPECT_EQ(Count(events, "ClickGO"), 1) << events.dump();
  EXPECT_EQ(Count(events, "DiceReward"), 1) << events.dump();
  EXPECT_EQ(PrefInt(*g, "CollectData4"), 1);  // one roll counted for the letter task
  const int kind = Kinds().at(pos - 1);
  const std::map<int, std::string> window = {{1, "BookRewardPanel"}, {2, "TurnRewardPanel"}, {3, "BookRewardPanel"},
                                             {4, "BookRewardPanel"}, {5, "BookRewardSuitPanel"}, {6, "AddappointPanel"},
                                             {8, "BookRewardPanel"}};
  if (window.count(kind)) {
    EXPECT_TRUE(Has(*g, window.at(kind))) << "kind " << kind;
  }
  g->Send({{"cmd", "quit"}});
  EXPECT_EQ(g->Wait(), 0);
}

TEST_F(BoardDrive, StartButtonOpensTheDressStudioFirstThenTheRoomStudio) {
  {
    auto g = Start();
    Advance(*g, 5.5);
    ASSERT_TRUE(Has(*g, "DiceStartPanel"));
    EXPECT_EQ(PrefInt(*g, "FirstPlayGame"), 1);  // cleared when the button was bound
    Tap(*g, "DiceStartPanel", "BG/Start");
    Advance(*g, 1.2);  // built behind the loading cover
    EXPECT_TRUE(Has(*g, "DressPanel"));
    EXPECT_FALSE(Has(*g, "DiceStartPanel"));  // the studio closed the home screen
    g->Send({{"cmd", "quit"}});
    g->Wait();
  }
  auto g = Start();  // reads the flag the first run cleared
  Advance(*g, 5.5);
  Tap(*g, "DiceStartPanel", "BG/Start");
  Advance(*g, 1.2);  // built behind the loading cover
  EXPECT_EQ(Panels(*g), std::vector<std::string>{"RoomPanel"});
  g->Send({{"cmd", "quit"}});
  g->Wait();
  EXPECT_EQ(g->log().find("Panel/DressPanel"), std::string::npos);
}

TEST_F(BoardDrive, StepAdThenChosenStepOntoGoldThenTheRewardAdDoublesIt) {
  auto g = Start();
  Advance(*g, 5.5);
  Tap(*g, "DiceStartPanel", "BG/ToDice");
  Advance(*g, 1.2);
  g->Send({{"cmd", "ads"}, {"ready", true}, {"pay", true}});
  Tap(*g, "DicePanel", "BG/Step/AdsButton");
  ASSERT_TRUE(Has(*g, "AddappointAdsPanel"));
  Tap(*g, "AddappointAdsPanel", "BG/AdsButton");
  Advance(*g, 0.5);
  EXPECT_EQ(PrefInt(*g, "Appoint"), 1);
  EXPECT_FALSE(Has(*g, "AddappointAdsPanel"));
  // The step area now shows the count and opens the chooser.
  EXPECT_TRUE(g->Send({{"cmd", "query"}, {"panel", "DicePanel"}, {"path", "BG/Step/surplus"}})["activeInHierarchy"].get<bool>());
  Tap(*g, "DicePanel", "BG/Step");
  ASSERT_TRUE(Has(*g, "AddappointPanel"));
  Tap(*g, "AddappointPanel", "BG/YesButton");  // nothing chosen: stays
  EXPECT_TRUE(Has(*g, "AddappointPanel"));
  Tap(*g, "AddappointPanel", "BG/Select/1");
  Tap(*g, "AddappointPanel", "BG/YesButton");
  EXPECT_FALSE(Has(*g, "AddappointPanel"));
  Advance(*g, 1.2);
  ASSERT_EQ(PrefInt(*g, "CurrentPos"), 2);
  ASSERT_EQ(Kinds().at(1), 1);  // the shipped map has gold on position 2
  ASSERT_TRUE(Has(*g, "BookRewardPanel"));
  const int gold = PrefInt(*g, "WishGold");
  EXPECT_TRUE(g->Send({{"cmd", "query"}, {"panel", "BookRewardPanel"}, {"path", "BG/defaultButton"}})["activeInHierarchy"].get<bool>());
  Tap(*g, "BookRewardPanel", "BG/YesButton");
  Advance(*g, 0.5);
  EXPECT_FALSE(Has(*g, "BookRewardPanel"));
  EXPECT_EQ(PrefInt(*g, "WishGold"), 2 * gold);  // the row's 60 once more
  const json events = g->Send({{"cmd", "events"}});
  bool tagged = false;
  for (const auto& e : events["events"]) tagged |= e["name"] == "StimulateSucceed" && e["value"] == "DiceRewardAds1";
  EXPECT_TRUE(tagged) << events.dump();
  g->Send({{"cmd", "quit"}});
  EXPECT_EQ(g->Wait(), 0);
}

// The launcher brings the banner 6 s after start-up and after each focus
// return; over the board it would cover the gold counter, so it stays away
// while the board is up, and comes back on a screen that shows it.
TEST_F(BoardDrive, TheBannerStaysAwayFromTheBoardAfterStartUpAndAfterAFocusReturn) {
  auto g = Start();
  Advance(*g, 5.5);
  Tap(*g, "DiceStartPanel", "BG/ToDice");
  Advance(*g, 1.5);  // past the launcher's delayed show
  ASSERT_TRUE(Has(*g, "DicePanel"));
  EXPECT_EQ(g->Send({{"cmd", "ads"}})["ads"]["bannerVisible"], false);
  g->Send({{"cmd", "focus"}, {"state", "lost"}});
  g->Send({{"cmd", "focus"}, {"state", "gained"}});
  Advance(*g, 6.2);
  EXPECT_EQ(g->Send({{"cmd", "ads"}})["ads"]["bannerVisible"], false);
  Tap(*g, "DicePanel", "BG/Return");  // the room studio shows it
  Advance(*g, 1.5);
  ASSERT_TRUE(Has(*g, "RoomPanel"));
  EXPECT_FALSE(Has(*g, "DicePanel"));
  EXPECT_EQ(g->Send({{"cmd", "ads"}})["ads"]["bannerVisible"], true);
  g->Send({{"cmd", "quit"}});
  EXPECT_EQ(g->Wait(), 0);
}

}  // namespace

namespace {

// The contact window shows itself 3 s after start-up. Until then it waits
// shrunk to nothing and the back key passes it by; once shown, the back key
// presses its close button, which takes the window away in the same frame.
TEST_F(BoardDrive, TheBackKeyClosesTheContactWindowOnceItShows) {
  Run run;
  run.welcome = true;
  auto g = Start(run);
  Advance(*g, 1);
  json r = g->Send({{"cmd", "back"}});
  ASSERT_TRUE(r.value("ok", false)) << r << g->log();
  EXPECT_TRUE(r["pressed"].is_null()) << r;
  Advance(*g, 4.5);
  r = g->Send({{"cmd", "back"}});
  ASSERT_TRUE(r.value("ok", false)) << r << g->log();
  EXPECT_EQ(r["pressed"], "CanvasRoot/CanvasWindows/contactPanel/closeBtn");
  Advance(*g, 0.5);
  EXPECT_EQ(g->Send({{"cmd", "query"}, {"path", "CanvasRoot/CanvasWindows/contactPanel"}})["exists"], false);
  g->Send({{"cmd", "quit"}});
  EXPECT_EQ(g->Wait(), 0);
}

// With the banner showing over the studio, the back key still reaches the
// sign-in window the studio's first build opens.
TEST_F(BoardDrive, TheBackKeyClosesTheSigninOverTheStudioWhileTheBannerShows) {
  auto g = Start();
  Advance(*g, 5.5);
  Tap(*g, "DiceStartPanel", "BG/Start");
  Advance(*g, 1.5);
  ASSERT_TRUE(g->Send({{"cmd", "query"}, {"path", "CanvasRoot/CanvasTips/AdBanner"}})["activeInHierarchy"] == true)
      << "the studio shows the banner";
  ASSERT_TRUE(Has(*g, "SigninPanel")) << g->log();
  const json r = g->Send({{"cmd", "back"}});
  EXPECT_EQ(r["pressed"], "CanvasRoot/CanvasWindows/SigninPanel(Clone)/BG/Close") << r;
  Advance(*g, 1);
  EXPECT_EQ(Panels(*g), std::vector<std::string>{"DressPanel"});
  g->Send({{"cmd", "quit"}});
  EXPECT_EQ(g->Wait(), 0);
}

}  // namespace
