#include "tools/bundlepack/fixture_art.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/bundlepack/bundle_pack.h"

namespace bundlepack {
namespace {

struct Rgba {
  float r, g, b, a;
};

RgbaPicture Paint(std::string name, int w, int h, const std::function<Rgba(float, float)>& f) {
  RgbaPicture p;
  p.name = std::move(name);
  p.width = w;
  p.height = h;
  p.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Sample at the pixel centre, y up from the bottom like the scene.
      const Rgba c = f(static_cast<float>(x) + 0.5f, static_cast<float>(h - y) - 0.5f);
      uint8_t* px = &p.rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
      auto b = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
      const float a = std::clamp(c.a, 0.0f, 1.0f);
      px[0] = a > 0 ? b(c.r) : 0;
      px[1] = a > 0 ? b(c.g) : 0;
      px[2] = a > 0 ? b(c.b) : 0;
      px[3] = b(a);
    }
  }
  return p;
}

// Coverage of a shape's edge over about one pixel, for smooth outlines.
float Edge(float signedDistance) { return std::clamp(0.5f - signedDistance, 0.0f, 1.0f); }

}  // namespace

std::vector<RgbaPicture> FixturePictures() {
  std::vector<RgbaPicture> out;
  // Arrow pointing right with a flag on top: no symmetry, so any flip shows.
  out.push_back(Paint("arrow", 128, 128, [](float x, float y) {
    const bool shaft = x >= 16 && x <= 80 && y >= 52 && y <= 76;
    const bool head = x >= 80 && x <= 116 && std::fabs(y - 64) <= (116 - x) * 0.9f;
    const bool flag = x >= 16 && x <= 40 && y >= 76 && y <= 104;
    if (!(shaft || head || flag)) return Rgba{0, 0, 0, 0};
    if (flag) return Rgba{0.95f, 0.3f, 0.3f, 1};
    return Rgba{1, 1, 1, 1};
  }));
  // Disc shaded from the centre outwards, quarter marks in the corners' directions.
  out.push_back(Paint("disc", 128, 128, [](float x, float y) {
    const float dx = x - 64, dy = y - 64;
    const float d = std::sqrt(dx * dx + dy * dy);
    const float cover = Edge(d - 60);
    if (cover <= 0) return Rgba{0, 0, 0, 0};
    const float t = d / 60;
    const bool quadrant = (dx >= 0) == (dy >= 0);
    return Rgba{quadrant ? 1.0f : 0.3f + 0.5f * t, 0.6f * (1 - t) + 0.2f, quadrant ? 0.2f : 0.9f, cover};
  }));
  // Frame for nine-slicing: 16 px border, lighter inside.
  out.push_back(Paint("frame", 64, 64, [](float x, float y) {
    const bool border = x < 16 || x > 48 || y < 16 || y > 48;
    const bool corner = (x < 16 || x > 48) && (y < 16 || y > 48);
    if (corner) return Rgba{0.2f, 0.3f, 0.8f, 1};
    return border ? Rgba{0.3f, 0.5f, 0.95f, 1} : Rgba{0.9f, 0.93f, 1.0f, 1};
  }));
  // Card with a diagonal colour ramp and stripes.
  out.push_back(Paint("card", 256, 160, [](float x, float y) {
    const float u = x / 256, v = y / 160;
    const bool stripe = static_cast<int>((x + y) / 16) % 2 == 0;
    return Rgba{u * (stripe ? 1.0f : 0.8f), 0.4f + 0.4f * v, 1 - u, 1};
  }));
  // A small five-pointed star in the upper right of a large empty canvas.
  out.push_back(Paint("star", 200, 200, [](float x, float y) {
    const float cx = 150, cy = 150;
    const float dx = x - cx, dy = y - cy;
    const float r = std::sqrt(dx * dx + dy * dy);
    const float ang = std::atan2(dy, dx) + 3.14159265f / 2;
    const float spike = std::fabs(std::cos(2.5f * ang));
    const float radius = 14 + 22 * spike;
    const float cover = Edge(r - radius);
    return cover > 0 ? Rgba{1, 0.85f, 0.1f, cover} : Rgba{0, 0, 0, 0};
  }));
  return out;
}

bool EncodeRgbaPng(const RgbaPicture& p, std::vector<uint8_t>& png, std::string* error) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(p.rgba.data()), p.width, p.height, 32,
                                                      p.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    if (error) *error = SDL_GetError();
    return false;
  }
  // Through a temporary memory file: IMG_SavePNG_RW needs a writable stream.
  std::vector<uint8_t> buf(static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 5 + 4096);
  SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
  const int rc = rw ? IMG_SavePNG_RW(s, rw, 0) : -1;
  const Sint64 used = rw ? SDL_RWtell(rw) : 0;
  if (rw) SDL_RWclose(rw);
  SDL_FreeSurface(s);
  if (rc != 0 || used <= 0) {
    if (error) *error = std::string("PNG encoding failed: ") + IMG_GetError();
    return false;
  }
  png.assign(buf.begin(), buf.begin() + used);
  return true;
}

bool MakeFixtureBundle(std::vector<uint8_t>& bundle, std::string* error) {
  std::vector<engine::BundleSprite> sprites;
  for (const auto& p : FixturePictures()) {
    std::vector<uint8_t> png;
    if (!EncodeRgbaPng(p, png, error)) return false;
    engine::BundleSprite s;
    if (!MakeSprite(p.name, png, s, error)) return false;
    sprites.push_back(std::move(s));
  }
  return engine::WriteBundle(std::move(sprites), bundle, error);
}

}  // namespace bundlepack
