// Turning drawn canvases into stored sprites: find the visible box, encode
// that part as PNG (straight alpha, a row filter chosen per row) and remember
// where it sits on the untrimmed canvas.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

class Canvas;

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// Smallest rectangle holding every pixel with non-zero alpha; an empty canvas
// gives a 1x1 box at the origin so the sprite still exists (and is invisible).
Rect VisibleBox(const uint8_t* premultipliedArgb, int width, int height, int stride);

// The PNG row filters the encoder may choose from, bit n for filter type n.
// Average and Paeth make the game's decoder (libpng) much slower on large
// pictures and, with the usual choice by smallest sum, rarely make them
// smaller, so the sprites use the first three.
enum : unsigned {
  kFilterNone = 1u << 0,
  kFilterSub = 1u << 1,
  kFilterUp = 1u << 2,
  kFilterAverage = 1u << 3,
  kFilterPaeth = 1u << 4,
  kFiltersFastDecode = kFilterNone | kFilterSub | kFilterUp,
  kFiltersAll = kFiltersFastDecode | kFilterAverage | kFilterPaeth,
};

// PNG (RGBA, 8 bit) of the given part of a premultiplied ARGB32 buffer. Each
// row takes the allowed filter whose output has the smallest sum of magnitudes
// (bytes read as signed); no allowed filter means Up. Empty on a zlib failure.
// zlib level 7 is the knee: the bundles 24% smaller than level 1 for about
// twice the drawing time; level 9 saves 4% more for six times.
std::vector<uint8_t> EncodePng(const uint8_t* premultipliedArgb, int stride, Rect part, int zlibLevel = 7,
                               unsigned filters = kFiltersFastDecode);

struct StoredSprite {
  std::vector<uint8_t> png;
  int nativeWidth = 0, nativeHeight = 0;
  int trimX = 0, trimY = 0;
};

StoredSprite StoreTrimmed(Canvas& canvas, bool trim);

// Straight-alpha RGBA pixels decoded from our own PNG files (and any 8-bit
// RGBA PNG without interlacing). Used by the contact sheets and the checks.
struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};
bool DecodePng(const std::vector<uint8_t>& png, RgbaImage& out, std::string* error);

}  // namespace artgen
