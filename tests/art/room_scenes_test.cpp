// The room backgrounds as the room studio's list shows them: a small square
// cut from the middle of each scene. Two themes that look alike there are
// one choice offered twice, so every pair must differ clearly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/src/gfx.h"
#include "tools/artgen/src/room_scenes.h"

namespace {

constexpr int kThumb = 64;

// The scene framed as the list's thumbnails frame it (the middle square of
// the 1080 x 1920 picture, scaled to cover), as 0..1 RGB values.
std::vector<double> Thumbnail(const std::string& theme) {
  artgen::Canvas canvas(kThumb, kThumb);
  cairo_t* cr = canvas.cr();
  const double W = 1080, H = 1920, s = kThumb / W;
  cairo_scale(cr, s, s);
  cairo_translate(cr, 0, -(H - W) / 2);
  artgen::DrawRoomBg(cr, W, H, theme, artgen::Hex("ffffff"), 7);
  const uint8_t* px = canvas.data();
  std::vector<double> rgb;
  for (int y = 0; y < kThumb; ++y)
    for (int x = 0; x < kThumb; ++x)
      for (int c = 0; c < 3; ++c) rgb.push_back(px[y * canvas.stride() + 4 * x + c] / 255.0);
  return rgb;
}

double MeanDifference(const std::vector<double>& a, const std::vector<double>& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += std::fabs(a[i] - b[i]);
  return sum / static_cast<double>(a.size());
}

class ReleaseFontCachesAtEnd : public ::testing::Environment {
 public:
  void TearDown() override { artgen::ReleaseFontCaches(); }
};
[[maybe_unused]] ::testing::Environment* const kReleaseFonts = ::testing::AddGlobalTestEnvironment(new ReleaseFontCachesAtEnd);

TEST(RoomScenes, EveryPairOfThemesLooksDifferentAsThumbnails) {
  // A wall recoloured behind the same furniture differs by about 0.04 here;
  // scenes of their own differ by 0.1 and more.
  constexpr double kLeast = 0.09;
  const auto& themes = artgen::BgThemes();
  std::vector<std::vector<double>> thumbs;
  for (const auto& t : themes) thumbs.push_back(Thumbnail(t));
  for (size_t a = 0; a < themes.size(); ++a)
    for (size_t b = a + 1; b < themes.size(); ++b)
      EXPECT_GE(MeanDifference(thumbs[a], thumbs[b]), kLeast) << themes[a] << " and " << themes[b] << " look alike";
}

// A pixel left transparent shows the screen's clear colour through the
// room; an unknown theme name still gets a whole scene.
TEST(RoomScenes, EverySceneCoversTheWholeCanvas) {
  std::vector<std::string> themes = artgen::BgThemes();
  themes.push_back("no-such-theme");
  for (const auto& t : themes) {
    artgen::Canvas canvas(108, 192);
    artgen::DrawRoomBg(canvas.cr(), 108, 192, t, artgen::Hex("ffffff"), 7);
    const uint8_t* px = canvas.data();
    int holes = 0;
    for (int y = 0; y < 192; ++y)
      for (int x = 0; x < 108; ++x) holes += px[y * canvas.stride() + 4 * x + 3] != 255;
    EXPECT_EQ(holes, 0) << t;
  }
}

}  // namespace
