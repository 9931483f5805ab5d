// Helpers shared by the front-end tests: a headless renderer and pictures
// drawn in code (temporary folders and captured log lines from tests/support).
#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/scene.h"
#include "engine/front/display.h"
#include "engine/front/picture.h"
#include "engine/front/scene_renderer.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace fronttest {

// One offscreen display for the whole test program. It is never closed:
// closing unloads Mesa's driver, whose start-up allocations would then show
// up as leaks of an unknown module that no suppression can name.
inline engine::Display& HeadlessDisplay() {
  static engine::Display* d = [] {
    engine::DisplayOptions o;
    o.headless = true;
    engine::Display::Failure f;
    std::string err;
    auto disp = engine::Display::Open(o, &f, &err);
    if (!disp) {
      fprintf(stderr, "cannot open headless display: %s\n", err.c_str());
      std::abort();
    }
    return disp.release();
  }();
  return *d;
}

using test_support::TempDir;

// The drawing tests' screen: half the 1080 x 1920 canvas, 2 canvas units a pixel.
constexpr int kW = 540, kH = 960;

// A pixel read back from a drawn picture.
struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// Draws `scene` with `renderer` (made on HeadlessDisplay()'s renderer) into
// a kW x kH texture and reads the picture back.
inline engine::Picture DrawOffscreen(engine::SceneRenderer& renderer, engine::Scene& scene) {
  SDL_Renderer* r = HeadlessDisplay().renderer();
  SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kW, kH);
  SDL_SetRenderTarget(r, target);
  renderer.Draw(scene, kW, kH);
  engine::Picture pic;
  std::string err;
  EXPECT_TRUE(engine::ReadPixelsRGB24(r, kW, kH, pic, &err)) << err;
  SDL_SetRenderTarget(r, nullptr);
  SDL_DestroyTexture(target);
  return pic;
}

// Writes an RGBA PNG whose pixel (x, y) (top-left origin) comes from `pixel`.
inline void WriteRgbaPng(const std::string& path, int w, int h, const std::function<SDL_Color(int, int)>& pixel) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < w; ++x) {
      SDL_Color c = pixel(x, y);
      row[x * 4 + 0] = c.r;
      row[x * 4 + 1] = c.g;
      row[x * 4 + 2] = c.b;
      row[x * 4 + 3] = c.a;
    }
  }
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
}

using test_support::LogCapture;

}  // namespace fronttest
