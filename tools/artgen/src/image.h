// Turning drawn canvases into stored sprites: find the visible box, encode
// that part as PNG (straight alpha, fast zlib level) and remember where it
// sits on the untrimmed canvas.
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

// PNG (RGBA, 8 bit) of the given part of a premultiplied ARGB32 buffer.
std::vector<uint8_t> EncodePng(const uint8_t* premultipliedArgb, int stride, Rect part, int zlibLevel = 1);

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
