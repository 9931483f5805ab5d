// The generator's PNG encoder: what it stores must decode, with the game's
// decoder and with the generator's own, to exactly the pixels that were
// drawn; and its choice of row filter must follow the rows' content.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/front/picture.h"
#include "tools/artgen/src/image.h"

namespace {

// A premultiplied ARGB32 buffer as cairo holds it (B, G, R, A bytes on a
// little-endian machine), with a stride wider than the picture.
struct Argb {
  int w = 0, h = 0, stride = 0;
  std::vector<uint8_t> px;
  Argb(int width, int height) : w(width), h(height), stride(width * 4 + 12), px(static_cast<size_t>(stride) * height, 0) {}
  // Straight colour in, premultiplied (rounded as cairo rounds) stored.
  void Set(int x, int y, int r, int g, int b, int a) {
    uint8_t* p = &px[static_cast<size_t>(y) * stride + 4 * x];
    p[0] = static_cast<uint8_t>((b * a + 127) / 255);
    p[1] = static_cast<uint8_t>((g * a + 127) / 255);
    p[2] = static_cast<uint8_t>((r * a + 127) / 255);
    p[3] = static_cast<uint8_t>(a);
  }
  void SetGrey(int x, int y, int v) { Set(x, y, v, v, v, 255); }
};

uint32_t Lcg(uint32_t& s) { return s = s * 1664525u + 1013904223u; }

// Straight RGBA decoded from `rgba` must premultiply back to exactly the
// buffer's bytes inside `part`; fully transparent pixels must decode to zero.
void ExpectSamePixels(const Argb& in, artgen::Rect part, const std::vector<uint8_t>& rgba, int w, int h,
                      const char* decoder) {
  ASSERT_EQ(w, part.w) << decoder;
  ASSERT_EQ(h, part.h) << decoder;
  ASSERT_EQ(rgba.size(), static_cast<size_t>(w) * h * 4) << decoder;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t* src = &in.px[static_cast<size_t>(part.y + y) * in.stride + 4 * (part.x + x)];
      const uint8_t* out = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      const int a = src[3];
      ASSERT_EQ(out[3], a) << decoder << " alpha at " << x << "," << y;
      for (int c = 0; c < 3; ++c) {
        const int premultiplied = src[2 - c];
        const int back = a == 0 ? out[c] : (out[c] * a + 127) / 255;
        ASSERT_EQ(back, premultiplied) << decoder << " channel " << c << " at " << x << "," << y;
      }
    }
  }
}

void ExpectRoundTrip(const Argb& in, artgen::Rect part, unsigned filters) {
  const std::vector<uint8_t> png = artgen::EncodePng(in.px.data(), in.stride, part, 9, filters);
  ASSERT_FALSE(png.empty());

  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  std::string error;
  ASSERT_TRUE(engine::DecodePng32(png.data(), png.size(), engine::PixelOrder::RGBA, rgba, w, h, &error)) << error;
  ExpectSamePixels(in, part, rgba, w, h, "libpng");

  artgen::RgbaImage own;
  ASSERT_TRUE(artgen::DecodePng(png, own, &error)) << error;
  ExpectSamePixels(in, part, own.rgba, own.width, own.height, "artgen");
}

// The filter type byte of every row, read back from the stored image data.
std::vector<int> RowFilters(const std::vector<uint8_t>& png, int w, int h) {
  std::vector<uint8_t> z;
  for (size_t pos = 8; pos + 12 <= png.size();) {
    const uint32_t len = (uint32_t{png[pos]} << 24) | (uint32_t{png[pos + 1]} << 16) | (uint32_t{png[pos + 2]} << 8) |
                         png[pos + 3];
    if (std::memcmp(&png[pos + 4], "IDAT", 4) == 0) z.insert(z.end(), &png[pos + 8], &png[pos + 8] + len);
    pos += 12 + len;
  }
  const size_t rowBytes = static_cast<size_t>(w) * 4 + 1;
  std::vector<uint8_t> raw(rowBytes * h);
  uLongf rawLen = static_cast<uLongf>(raw.size());
  EXPECT_EQ(uncompress(raw.data(), &rawLen, z.data(), static_cast<uLong>(z.size())), Z_OK);
  std::vector<int> types;
  for (int y = 0; y < h; ++y) types.push_back(raw[rowBytes * y]);
  return types;
}

constexpr int kW = 16;

// Rows in pairs: the even row sets up what the odd row is predicted from, and
// the odd row is made so that exactly one filter predicts it well.
Argb OneRowPerFilter() {
  Argb a(kW, 10);
  uint32_t seed = 7;
  for (int x = 0; x < kW; ++x) {
    // None: small values, far from the row above, jumping from pixel to pixel.
    a.SetGrey(x, 0, 128);
    a.SetGrey(x, 1, x % 2 ? 2 : 0);
    // Sub: flat, but far from the row above.
    a.SetGrey(x, 2, 128);
    a.SetGrey(x, 3, 40);
    // Up: noise repeated from the row above.
    const int noise = static_cast<int>(Lcg(seed) >> 24);
    a.SetGrey(x, 4, noise);
    a.SetGrey(x, 5, noise);
    a.SetGrey(x, 6, 200);
    a.SetGrey(x, 8, static_cast<int>(Lcg(seed) >> 24));
  }
  // Average: each pixel the mean of its left neighbour and the one above.
  for (int x = 0, left = 0; x < kW; ++x) a.SetGrey(x, 7, left = (left + 200) / 2);
  // Paeth: each pixel whichever of left, above and above-left Paeth picks,
  // over noise, so neither left nor above alone predicts the row.
  auto grey = [&](int x, int y) { return static_cast<int>(a.px[static_cast<size_t>(y) * a.stride + 4 * x]); };
  a.SetGrey(0, 9, 255 - grey(0, 8));  // the same start as above would copy the row above
  for (int x = 1; x < kW; ++x) {
    const int l = grey(x - 1, 9), u = grey(x, 8), ul = grey(x - 1, 8);
    const int p = l + u - ul, pl = std::abs(p - l), pu = std::abs(p - u), pul = std::abs(p - ul);
    a.SetGrey(x, 9, pl <= pu && pl <= pul ? l : pu <= pul ? u : ul);
  }
  return a;
}

TEST(PngEncoder, EachRowTakesTheFilterThatPredictsItBest) {
  const Argb a = OneRowPerFilter();
  const std::vector<uint8_t> png = artgen::EncodePng(a.px.data(), a.stride, {0, 0, a.w, a.h}, 9, artgen::kFiltersAll);
  const std::vector<int> types = RowFilters(png, a.w, a.h);
  ASSERT_EQ(types.size(), 10u);
  EXPECT_EQ(types[1], 0) << "None";
  EXPECT_EQ(types[3], 1) << "Sub";
  EXPECT_EQ(types[5], 2) << "Up";
  EXPECT_EQ(types[7], 3) << "Average";
  EXPECT_EQ(types[9], 4) << "Paeth";
  ExpectRoundTrip(a, {0, 0, a.w, a.h}, artgen::kFiltersAll);
}

TEST(PngEncoder, OnlyTheAllowedFiltersAreUsed) {
  const Argb a = OneRowPerFilter();
  struct Case {
    unsigned filters;
    std::vector<int> allowed;
  } cases[] = {
      {artgen::kFiltersFastDecode, {0, 1, 2}},
      {artgen::kFilterPaeth, {4}},
      {artgen::kFilterSub | artgen::kFilterAverage, {1, 3}},
      {0, {2}},  // nothing allowed falls back to Up
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> png = artgen::EncodePng(a.px.data(), a.stride, {0, 0, a.w, a.h}, 9, c.filters);
    for (int t : RowFilters(png, a.w, a.h))
      EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), t), c.allowed.end()) << "filters " << c.filters << " used " << t;
    ExpectRoundTrip(a, {0, 0, a.w, a.h}, c.filters);
  }
}

TEST(PngEncoder, EveryPixelSurvivesTheRoundTrip) {
  // Transparency (every alpha, colours under it), gradients, flat areas and
  // noise, on a canvas larger than the part stored.
  Argb big(70, 40);
  uint32_t seed = 11;
  for (int y = 0; y < big.h; ++y) {
    for (int x = 0; x < big.w; ++x) {
      if (y < 10) {
        big.Set(x, y, (x * 37) & 255, (y * 53) & 255, (x * y) & 255, (x * 4 + y) & 255);
      } else if (y < 20) {
        big.Set(x, y, 3 * x, 255 - 6 * y, 120, 255);
      } else if (y < 30) {
        big.Set(x, y, 250, 180, 200, x < 35 ? 255 : 0);
      } else {
        const uint32_t r = Lcg(seed);
        big.Set(x, y, r & 255, (r >> 8) & 255, (r >> 16) & 255, r >> 24);
      }
    }
  }
  const artgen::Rect parts[] = {
      {0, 0, 70, 40},  // the whole canvas
      {5, 3, 41, 33},  // a part not at the origin
      {0, 0, 1, 40},   // one pixel wide
      {33, 0, 1, 40},  // one pixel wide, inside
      {0, 7, 70, 1},   // one row
      {9, 31, 60, 1},  // one row of noise
      {69, 39, 1, 1},  // one pixel
  };
  const unsigned filterSets[] = {artgen::kFiltersFastDecode, artgen::kFiltersAll, artgen::kFilterPaeth};
  for (unsigned filters : filterSets) {
    for (const artgen::Rect& part : parts) {
      SCOPED_TRACE(::testing::Message() << "filters " << filters << ", part " << part.x << "," << part.y << " "
                                        << part.w << "x" << part.h);
      ExpectRoundTrip(big, part, filters);
    }
  }
}

}  // namespace
