// The wheel through the game program's drive mode, opened from the board
// with real taps: a spin that the close button cannot cut short, and a spin
// cut short by quitting, which neither spends nor pays.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/drive_test.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class WheelDrive : public test_support::DriveTest {
 protected:
  // Wheel tickets; an absent key is the first run's 6.
  static int Tickets(DriveProcess& g) { return PrefInt(g, "TurnAdsNum", 6); }
  // Splash, home screen, board, then the board's Wheel button.
  static void ToTheWheel(DriveProcess& g) {
    Advance(g, 5.5);
    Tap(g, "DiceStartPanel", "BG/ToDice");
    Advance(g, 1.2);
    ASSERT_TRUE(Has(g, "DicePanel")) << g.log();
    Tap(g, "DicePanel", "BG/Turn");
    Advance(g, 0.3);
    ASSERT_TRUE(Has(g, "TurnPanel")) << g.log();
  }};

TEST_F(WheelDrive, FromTheBoardTheFirstSpinPaysASuitAndCannotBeClosedMidway) {
  auto g = Start();
  ToTheWheel(*g);
  g->Send({{"cmd", "events"}});
  Tap(*g, "TurnPanel", "BG/pointer");
  Advance(*g, 0.5);
  Tap(*g, "TurnPanel", "BG/Close");
  Advance(*g, 0.5);
  EXPECT_TRUE(Has(*g, "TurnPanel"));
  EXPECT_EQ(Tickets(*g), 6);  // spent when it pays
  Advance(*g, 4);
  ASSERT_TRUE(Has(*g, "BookRewardSuitPanel")) << g->log();
  EXPECT_EQ(Tickets(*g), 5);
  EXPECT_EQ(PrefInt(*g, "FirstTurnGame"), 1);  // inverted flag: cleared
  EXPECT_EQ(PrefInt(*g, "TurnRateSum"), 9);
  const json rate = g->Send({{"cmd", "query"}, {"panel", "TurnPanel"}, {"path", "BG/Rate/Text"}});
  EXPECT_EQ(rate["text"], "10 spins to a surprise suit");
  const json events = g->Send({{"cmd", "events"}});
  int spins = 0;
  for (const auto& e : events["events"]) spins += e["name"] == "TurnFree";
  EXPECT_EQ(spins, 1) << events.dump();
  Tap(*g, "BookRewardSuitPanel", "BG/YesButton");
  Tap(*g, "TurnPanel", "BG/Close");
  Advance(*g, 0.3);
  EXPECT_FALSE(Has(*g, "TurnPanel"));
  EXPECT_TRUE(Has(*g, "DicePanel"));
  g->Send({{"cmd", "quit"}});
  EXPECT_EQ(g->Wait(), 0);
}

TEST_F(WheelDrive, QuittingMidSpinNeitherSpendsNorPays) {
  {
    auto g = Start();
    ToTheWheel(*g);
    Tap(*g, "TurnPanel", "BG/pointer");
    Advance(*g, 1.0);
    g->Send({{"cmd", "quit"}});
    EXPECT_EQ(g->Wait(), 0);
  }
  auto g = Start();
  Advance(*g, 1);
  EXPECT_EQ(Tickets(*g), 6);
  EXPECT_EQ(PrefInt(*g, "FirstTurnGame", 0), 0);  // inverted flag: still the first spin to come
  EXPECT_EQ(PrefInt(*g, "CollectData1", 0), 0);
  g->Send({{"cmd", "quit"}});
  EXPECT_EQ(g->Wait(), 0);
}

}  // namespace
