// The book and the wish pool through the game program's drive mode, reached
// with real taps from the home screen and the board: a book video paying its
// gold, a wish drawn with a ticket, and both kept across a restart.
#include <gtest/gtest.h>

#include "tests/support/drive_test.h"

using nlohmann::json;

namespace {

// Each helper sends one JSON command to the running game and reads its reply, so the tests see
// only what the program itself reports.
class BookWishDrive : public test_support::DriveTest {
 protected:
  static std::string Text(DriveProcess& g, const std::string& panel, const std::string& path) {
    const json r = g.Send({{"cmd", "query"}, {"panel", panel}, {"path", path}});
    // A reply without text gives a marker, so a wrong path shows up in the failed comparison
    // instead of throwing.
    return r.value("text", std::string("<no text>"));
  }
  static std::string Prefs(DriveProcess& g, const std::string& key) {
    const json r = g.Send({{"cmd", "prefs"}, {"op", "get"}, {"key", key}});
    // The value is returned as JSON text. A stored string comes with its quotes and cannot be
    // mistaken for the marker of a missing key.
    return r.value("exists", false) ? r["value"].dump() : "<absent>";
  }
  static void ToTheBoard(DriveProcess& g) {
    Advance(g, 5.5);
    Tap(g, "DiceStartPanel", "BG/ToDice");
    Advance(g, 1.2);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(Has(g, "DicePanel")) << g.log();
  }
};

// The first process earns and draws, then quits; a second one started afterwards must find the
// same gold, free wishes and item.
TEST_F(BookWishDrive, ABookVideoPaysGoldAndADrawnWishIsKeptAcrossARestart) {
  const std::string card = "BG/SuitPanel/Scroll View/Viewport/mask2d/Content/BookItem7/";
  {
    auto g = Start();
    Advance(*g, 5.5);
    Tap(*g, "DiceStartPanel", "BG/ToBook");  // the home screen's book
    Advance(*g, 0.4);
    ASSERT_TRUE(Has(*g, "BookPanel")) << g->log();
    EXPECT_EQ(Text(*g, "BookPanel", card + "ToBuy/AdsText"), "Videos 0/5");
    Tap(*g, "BookPanel", "BG/Close");
    Advance(*g, 0.3);
    EXPECT_FALSE(Has(*g, "BookPanel"));

    Tap(*g, "DiceStartPanel", "BG/ToDice");
    Advance(*g, 1.2);
    ASSERT_TRUE(Has(*g, "DicePanel")) << g->log();
    // From here on a video is ready and pays without further commands.
    g->Send({{"cmd", "ads"}, {"ready", true}, {"pay", true}});
    Tap(*g, "DicePanel", "BG/BookButton");
    Advance(*g, 0.4);
    ASSERT_TRUE(Has(*g, "BookPanel"));
    Tap(*g, "BookPanel", card + "ToBuy");
    // Enough for the press effect and the popup's wait, 0.2 s each.
    Advance(*g, 0.5);
    EXPECT_EQ(PrefInt(*g, "BookAdsID7"), 1);
    EXPECT_EQ(PrefInt(*g, "WishGold"), 100);
    EXPECT_EQ(Text(*g, "BookPanel", card + "ToBuy/AdsText"), "Videos 1/5");
    ASSERT_TRUE(Has(*g, "BookRewardPanel"));
    Tap(*g, "BookRewardPanel", "BG/YesButton");
    Tap(*g, "BookPanel", "BG/Close");
    Advance(*g, 0.3);

    Tap(*g, "DicePanel", "BG/WishButton");
    Advance(*g, 0.4);
    ASSERT_TRUE(Has(*g, "WishPanel")) << g->log();
    EXPECT_EQ(Text(*g, "WishPanel", "BG/Gold/Text"), "100");
    EXPECT_EQ(Text(*g, "WishPanel", "BG/ButtonGroup/FreeWish/Text"), "Free wish x2");
    Tap(*g, "WishPanel", "BG/ButtonGroup/FreeWish");
    Advance(*g, 1.6);
    ASSERT_TRUE(Has(*g, "WishRewardPanel"));
    EXPECT_EQ(PrefInt(*g, "WishFreeNum"), 1);
    Tap(*g, "WishRewardPanel", "BG/YesButton");
    Advance(*g, 1.2);
    // With one free wish left the label drops its number.
    EXPECT_EQ(Text(*g, "WishPanel", "BG/ButtonGroup/FreeWish/Text"), "Free wish");
    g->Send({{"cmd", "quit"}});
    // Waits for the first process to end before another starts, so the two never share the stored
    // data.
    EXPECT_EQ(g->Wait(), 0);
  }
  auto g = Start();
  // Read before any tap in the new process, so it is what the first run left behind.
  const std::string drawn = Prefs(*g, "UnlockWishItem");
  ASSERT_NE(drawn, "<absent>");
  ToTheBoard(*g);
  Tap(*g, "DicePanel", "BG/WishButton");
  Advance(*g, 0.4);
  ASSERT_TRUE(Has(*g, "WishPanel"));
  // The same day: no top-up; the drawn item stays owned.
  EXPECT_EQ(PrefInt(*g, "WishFreeNum"), 1);
  EXPECT_EQ(Prefs(*g, "UnlockWishItem"), drawn);
  // Still 100: the free wish took no gold.
  EXPECT_EQ(Text(*g, "WishPanel", "BG/Gold/Text"), "100");
  g->Send({{"cmd", "quit"}});
  EXPECT_EQ(g->Wait(), 0);
}

}  // namespace
