// Helpers shared by the front-end tests: a headless renderer, temporary
// folders, pictures drawn in code, captured log lines.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/front/display.h"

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

class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/dressup-front-XXXXXX";
    path_ = mkdtemp(tmpl);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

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

// Collects log lines while alive.
class LogCapture {
 public:
  LogCapture() {
    engine::Log::SetStderrEnabled(false);
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view m) {
      lines.push_back({level, std::string(m)});
    });
  }
  ~LogCapture() {
    engine::Log::SetSink({});
    engine::Log::SetStderrEnabled(true);
  }
  struct Line {
    engine::LogLevel level;
    std::string text;
  };
  std::vector<Line> lines;
  size_t CountAtLeast(engine::LogLevel level) const {
    size_t n = 0;
    for (auto& l : lines) n += l.level >= level;
    return n;
  }
};

}  // namespace fronttest
