// The launcher's screen rule.
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/game_lanuch.h"

TEST(LauncherScreenRule, LargeWhenTheDiagonalIsAtLeastTwentyOneTimesTheDpi) {
  struct Case {
    game::ScreenInfo screen;
    bool large;
  };
  const Case cases[] = {
      {{1080, 1920, 440}, false},  // a phone
      {{1536, 2048, 120}, true},   // a tablet: 2560 px diagonal >= 21 x 120
      {{2100, 0, 100}, true},      // exactly 21 x dpi
      {{2099, 0, 100}, false},
      {{1080, 1920, 0}, true},     // no density reported: infinite ratio counts as large
      {{0, 0, 0}, false},          // no screen at all: no number, not large
  };
  for (const auto& c : cases) {
    EXPECT_EQ(game::GameLanuch::IsLargeScreen(c.screen), c.large)
        << c.screen.width << "x" << c.screen.height << " @" << c.screen.dpi;
  }
}
