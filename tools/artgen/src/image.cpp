/*
 * Trims, encodes and decodes 32-bit pictures. StoreTrimmed picks a box, either the visible bounds
 * or the whole canvas, and has EncodePng turn that part into a PNG: premultiplied pixels become
 * straight RGBA, each row is filtered, and all rows are deflated as one stream and wrapped in
 * chunks. DecodePng takes the same steps backwards. Both directions share Paeth and the layout of
 * one filter byte ahead of each row's pixels.
 */
#include "tools/artgen/src/image.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>

#include "tools/artgen/src/gfx.h"

namespace artgen {
namespace {

void PutU32BE(std::vector<uint8_t>& o, uint32_t v) {
  for (int i = 3; i >= 0; --i) o.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The length counts the body alone while the CRC covers type and body, so start is taken after the
// length is written.
void Chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& body) {
  PutU32BE(out, static_cast<uint32_t>(body.size()));
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  PutU32BE(out, static_cast<uint32_t>(crc));
}

uint32_t GetU32BE(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) | (static_cast<uint32_t>(p[2]) << 8) |
         p[3];
}

// Picks whichever of left a, above b and upper-left c lies nearest to a + b - c, ties going to a,
// then b. For 10, 20 and 12 that sum is 18, the distances are 8, 2 and 6, and b wins. The tie
// order is part of the PNG format; another one would rebuild different pixels.
int Paeth(int a, int b, int c) {
  int p = a + b - c;
  int pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p, pc = p > c ? p - c : c - p;
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

Rect VisibleBox(const uint8_t* px, int width, int height, int stride) {
  // An inverted box: the first visible row replaces all four sides, and x1 stays -1 if there is
  // none.
  int x0 = width, y0 = height, x1 = -1, y1 = -1;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = px + static_cast<size_t>(y) * stride;
    int first = -1, last = -1;
    for (int x = 0; x < width; ++x) {
      if (row[4 * x + 3] != 0) {
        if (first < 0) first = x;
        last = x;
      }
    }
    if (first < 0) continue;
    if (y < y0) y0 = y;
    y1 = y;
    if (first < x0) x0 = first;
    if (last > x1) x1 = last;
  }
  if (x1 < 0) return {0, 0, 1, 1};
  // Both corners are inclusive, hence the + 1: columns 3 to 7 give a width of 5.
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

namespace {

// Writes row `cur` filtered with PNG filter `type` (0..4) into `out` and
// returns the sum of the output bytes read as signed values' magnitudes: the
// usual estimate of how well a filtered row will compress.
uint64_t FilterRow(int type, const uint8_t* cur, const uint8_t* prev, size_t n, uint8_t* out) {
  switch (type) {
    case 0: std::memcpy(out, cur, n); break;
    case 1:
      // i - 4 is the same channel of the pixel to the left, taken as 0 for the first pixel.
      // Differences wrap modulo 256, which the decoder's addition undoes: 5 - 250 is stored as 11.
      for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(cur[i] - (i >= 4 ? cur[i - 4] : 0));
      break;
    case 2:
      for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(cur[i] - prev[i]);
      break;
    case 3:
      for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(cur[i] - (((i >= 4 ? cur[i - 4] : 0) + prev[i]) >> 1));
      break;
    // For the first pixel left and upper-left are 0, and Paeth(0, b, 0) is b, so prev[i] is used
    // directly.
    default:
      for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<uint8_t>(cur[i] - (i >= 4 ? Paeth(cur[i - 4], prev[i], prev[i - 4]) : prev[i]));
      break;
  }
  uint64_t sum = 0;
  for (size_t i = 0; i < n; ++i) sum += static_cast<uint64_t>(std::abs(static_cast<int>(static_cast<int8_t>(out[i]))));
  return sum;
}

}  // namespace

std::vector<uint8_t> EncodePng(const uint8_t* px, int stride, Rect part, int zlibLevel, unsigned filters) {
  // A mask without a known bit would make the loop below try nothing and leave the rows
  // zero-filled.
  if ((filters & kFiltersAll) == 0) filters = kFilterUp;
  const size_t rowBytes = static_cast<size_t>(part.w) * 4;
  std::vector<uint8_t> raw((rowBytes + 1) * part.h);
  // prev starts as zeros because PNG filters treat the row above the first as all zero.
  std::vector<uint8_t> prev(rowBytes, 0), cur(rowBytes), trial(rowBytes);
  for (int y = 0; y < part.h; ++y) {
    const uint8_t* src = px + static_cast<size_t>(part.y + y) * stride + static_cast<size_t>(part.x) * 4;
    for (int x = 0; x < part.w; ++x) {
      // The bytes lie in memory as blue, green, red, alpha: an ARGB32 word on a little-endian
      // machine.
      uint8_t b = src[4 * x], g = src[4 * x + 1], r = src[4 * x + 2], a = src[4 * x + 3];
      uint8_t* d = &cur[4 * x];
      // Kept apart because the division below cannot take an alpha of 0.
      if (a == 0) {
        d[0] = d[1] = d[2] = d[3] = 0;
      } else if (a == 255) {
        d[0] = r, d[1] = g, d[2] = b, d[3] = 255;
      } else {
        // Undoes the premultiplication, a / 2 rounding to nearest: r = 64 at a = 128 gives (16320
        // + 64) / 128 = 128. Colour must not exceed alpha, or the result passes 255 and wraps in
        // the cast.
        d[0] = static_cast<uint8_t>((r * 255 + a / 2) / a);
        d[1] = static_cast<uint8_t>((g * 255 + a / 2) / a);
        d[2] = static_cast<uint8_t>((b * 255 + a / 2) / a);
        d[3] = a;
      }
    }
    // Each allowed filter is tried and the smallest estimate kept (the first
    // on a tie, so the output is the same on every run).
    uint8_t* out = &raw[(rowBytes + 1) * y];
    uint64_t best = UINT64_MAX;
    for (int type = 0; type < 5; ++type) {
      if (!(filters & (1u << type))) continue;
      const uint64_t sum = FilterRow(type, cur.data(), prev.data(), rowBytes, trial.data());
      if (sum < best) {
        best = sum;
        out[0] = static_cast<uint8_t>(type);
        std::memcpy(out + 1, trial.data(), rowBytes);
      }
    }
    // Filters refer to the unfiltered row above, so the converted pixels are kept rather than the
    // filtered bytes.
    std::swap(prev, cur);
  }

  // Filtered rows are mostly small values: Z_FILTERED favours Huffman coding
  // of those over short matches, a little smaller than the default strategy.
  z_stream zs{};
  std::vector<uint8_t> z;
  if (deflateInit2(&zs, zlibLevel, Z_DEFLATED, 15, 8, Z_FILTERED) != Z_OK) return {};
  // Room for the worst case, so that one deflate call with Z_FINISH can end the stream; any other
  // outcome returns an empty result.
  z.resize(deflateBound(&zs, static_cast<uLong>(raw.size())));
  zs.next_in = raw.data();
  zs.avail_in = static_cast<uInt>(raw.size());
  zs.next_out = z.data();
  zs.avail_out = static_cast<uInt>(z.size());
  const int done = deflate(&zs, Z_FINISH);
  z.resize(zs.total_out);
  deflateEnd(&zs);
  if (done != Z_STREAM_END) return {};

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> ihdr;
  PutU32BE(ihdr, static_cast<uint32_t>(part.w));
  PutU32BE(ihdr, static_cast<uint32_t>(part.h));
  // Bit depth 8, colour type 6 (RGBA), then compression, filter method and interlace, all 0.
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
  Chunk(png, "IHDR", ihdr);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", {});
  return png;
}

StoredSprite StoreTrimmed(Canvas& canvas, bool trim) {
  uint8_t* px = canvas.data();
  Rect box = trim ? VisibleBox(px, canvas.width(), canvas.height(), canvas.stride())
                  : Rect{0, 0, canvas.width(), canvas.height()};
  StoredSprite s;
  s.png = EncodePng(px, canvas.stride(), box);
  s.nativeWidth = canvas.width();
  s.nativeHeight = canvas.height();
  s.trimX = box.x;
  s.trimY = box.y;
  return s;
}

bool DecodePng(const std::vector<uint8_t>& png, RgbaImage& out, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return false;
  };
  static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (png.size() < 8 || std::memcmp(png.data(), sig, 8) != 0) return fail("not a PNG");
  size_t pos = 8;
  int w = 0, h = 0;
  std::vector<uint8_t> z;
  while (pos + 12 <= png.size()) {
    uint32_t len = GetU32BE(&png[pos]);
    // The loop condition guarantees 12 bytes from pos, so the subtraction cannot go below zero.
    if (len > png.size() - pos - 12) return fail("chunk runs past the end");
    const uint8_t* type = &png[pos + 4];
    const uint8_t* body = &png[pos + 8];
    if (std::memcmp(type, "IHDR", 4) == 0) {
      if (len < 13) return fail("short IHDR");
      w = static_cast<int>(GetU32BE(body));
      h = static_cast<int>(GetU32BE(body + 4));
      if (body[8] != 8 || body[9] != 6 || body[12] != 0) return fail("only 8-bit RGBA without interlace");
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      // A PNG may split its one zlib stream over several IDAT chunks, so the bodies are joined
      // before unpacking.
      z.insert(z.end(), body, body + len);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      break;
    }
    pos += 12 + len;
  }
  // Also catches a file without IHDR, which leaves both at 0, and sizes from 2^31 up, which come
  // out negative as int.
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return fail("bad size");
  const size_t rowBytes = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> raw((rowBytes + 1) * h);
  uLongf rawLen = static_cast<uLongf>(raw.size());
  if (uncompress(raw.data(), &rawLen, z.data(), static_cast<uLong>(z.size())) != Z_OK || rawLen != raw.size())
    return fail("bad image data");
  out.width = w;
  out.height = h;
  out.rgba.assign(rowBytes * h, 0);
  for (int y = 0; y < h; ++y) {
    const uint8_t* in = &raw[(rowBytes + 1) * y];
    uint8_t* row = &out.rgba[rowBytes * y];
    const uint8_t* up = y > 0 ? &out.rgba[rowBytes * (y - 1)] : nullptr;
    for (size_t i = 0; i < rowBytes; ++i) {
      // row and up point into the finished output, because the filters predict from rebuilt bytes.
      // Neighbours beyond the left or top edge count as 0.
      int a = i >= 4 ? row[i - 4] : 0, b = up ? up[i] : 0, c = (up && i >= 4) ? up[i - 4] : 0;
      int v = in[1 + i];
      switch (in[0]) {
        case 0: break;
        case 1: v += a; break;
        case 2: v += b; break;
        case 3: v += (a + b) / 2; break;
        case 4: v += Paeth(a, b, c); break;
        default: return fail("bad filter");
      }
      // Keeps the low 8 bits, which reverses the encoder's wrap: 11 + 250 = 261 becomes 5.
      row[i] = static_cast<uint8_t>(v);
    }
  }
  return true;
}

}  // namespace artgen
