#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/front/display.h"
#include "engine/front/quad_batch.h"

namespace {

// A software renderer drawing into a surface of its own, queueing its
// drawing as the game's does (SDL reads some texture state only when the
// queue is drawn).
SDL_Renderer* BatchingSoftwareRenderer(SDL_Surface* surface) {
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  return SDL_CreateSoftwareRenderer(surface);
}
struct SoftwareTarget {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 160, 120, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = BatchingSoftwareRenderer(surface);
  SDL_Texture* texture = nullptr;

  SoftwareTarget() {
    // A picture whose every pixel differs, partly transparent, so a
    // resampled or shifted copy shows.
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < pic->h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(pic->pixels) + y * pic->pitch);
      for (int x = 0; x < pic->w; ++x) {
        row[x] = SDL_MapRGBA(pic->format, static_cast<Uint8>(x * 6), static_cast<Uint8>(y * 8),
                             static_cast<Uint8>((x * y) & 255), static_cast<Uint8>(128 + ((x + y) & 127)));
      }
    }
    texture = SDL_CreateTextureFromSurface(renderer, pic);
    SDL_FreeSurface(pic);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  ~SoftwareTarget() {
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void Clear() {
    SDL_SetRenderDrawColor(renderer, 30, 60, 90, 255);
    SDL_RenderClear(renderer);
  }
  std::vector<uint8_t> Pixels() {
    SDL_RenderFlush(renderer);
    const auto* p = static_cast<const uint8_t*>(surface->pixels);
    return std::vector<uint8_t>(p, p + static_cast<size_t>(surface->pitch) * static_cast<size_t>(surface->h));
  }
};

SDL_Vertex V(float x, float y, float u, float v, SDL_Color c) { return SDL_Vertex{{x, y}, c, {u, v}}; }

// The largest difference of any byte between two pictures.
int MaxDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int worst = a.size() == b.size() ? 0 : 256;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
  return worst;
}

// The whole picture turned by `degrees` about (cx, cy), drawn w x h, as the
// scene renderer lays out a turned image's quad (corners from bottom-left,
// clockwise on screen).
void TurnedQuad(SDL_Vertex q[4], float cx, float cy, float w, float h, float degrees, SDL_Color c) {
  const float a = degrees * 3.14159265f / 180, co = std::cos(a), si = std::sin(a);
  const float corner[4][4] = {{-w / 2, h / 2, 0, 1}, {-w / 2, -h / 2, 0, 0}, {w / 2, -h / 2, 1, 0}, {w / 2, h / 2, 1, 1}};
  for (int i = 0; i < 4; ++i) {
    const float x = corner[i][0], y = corner[i][1];
    q[i] = V(cx + x * co - y * si, cy + x * si + y * co, corner[i][2], corner[i][3], c);
  }
}

// An upright picture in one colour goes through the batch exactly as a
// plain copy of it would, whichever corner its quad starts at: the software
// renderer copies such quads instead of filling triangles, which is several
// times faster.
TEST(QuadBatch, AnUprightQuadInOneColourDrawsAsAPlainCopyOnTheSoftwareRenderer) {
  SoftwareTarget t;
  ASSERT_TRUE(t.renderer && t.texture) << SDL_GetError();
  struct Case {
    std::string name;
    SDL_FRect dst;
    SDL_Color colour;
    int firstCorner;  // of bottom-left, top-left, top-right, bottom-right
  };
  const Case cases[] = {
      {"native size", {10, 7, 40, 30}, {255, 255, 255, 255}, 0},
      {"scaled up", {20, 5, 80, 60}, {255, 255, 255, 255}, 0},
      {"tinted and faded", {33, 40, 40, 30}, {200, 120, 255, 128}, 0},
      {"starting at the top-left", {10, 7, 40, 30}, {255, 255, 255, 255}, 1},
      {"starting at the bottom-right", {50, 20, 80, 60}, {255, 255, 255, 255}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float x0 = c.dst.x, y0 = c.dst.y, x1 = c.dst.x + c.dst.w, y1 = c.dst.y + c.dst.h;
    const SDL_Vertex corners[4] = {V(x0, y1, 0, 1, c.colour), V(x0, y0, 0, 0, c.colour), V(x1, y0, 1, 0, c.colour),
                                   V(x1, y1, 1, 1, c.colour)};
    SDL_Vertex quad[4];
    for (int i = 0; i < 4; ++i) quad[i] = corners[(c.firstCorner + i) % 4];

    t.Clear();
    engine::QuadBatch batch(t.renderer);
    batch.AddQuad(t.texture, quad);
    batch.Flush();
    const std::vector<uint8_t> drawn = t.Pixels();

    t.Clear();
    SDL_SetTextureColorMod(t.texture, c.colour.r, c.colour.g, c.colour.b);
    SDL_SetTextureAlphaMod(t.texture, c.colour.a);
    SDL_RenderCopyF(t.renderer, t.texture, nullptr, &c.dst);
    SDL_SetTextureColorMod(t.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(t.texture, 255);
    const std::vector<uint8_t> copied = t.Pixels();

    ASSERT_EQ(drawn.size(), copied.size());
    size_t differing = 0;
    for (size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != copied[i];
    EXPECT_EQ(differing, 0u);
  }
}

// On the software renderer a turned picture goes out as SDL's filtered
// rotated copy of it (its triangles would sample the nearest texel and step
// the edges), mirrored ones included.
TEST(QuadBatch, ATurnedPictureIsDrawnAsAFilteredRotatedCopyOnTheSoftwareRenderer) {
  SoftwareTarget t;
  ASSERT_TRUE(t.renderer) << SDL_GetError();
  // Sharp detail, where filtered and unfiltered drawing differ most: a
  // checkerboard of 2-pixel squares in two colours.
  SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < pic->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(pic->pixels) + y * pic->pitch);
    for (int x = 0; x < pic->w; ++x) {
      row[x] = ((x / 2 + y / 2) & 1) ? SDL_MapRGBA(pic->format, 250, 240, 30, 255) : SDL_MapRGBA(pic->format, 20, 30, 200, 230);
    }
  }
  SDL_Texture* checker = SDL_CreateTextureFromSurface(t.renderer, pic);
  SDL_FreeSurface(pic);
  ASSERT_NE(checker, nullptr);
  SDL_SetTextureBlendMode(checker, SDL_BLENDMODE_BLEND);
  struct Case {
    const char* name;
    float degrees, w, h;
    bool mirrored;
    SDL_Color colour;
  };
  const Case cases[] = {
      {"a little turned", 12, 40, 30, false, {255, 255, 255, 255}},
      {"turned and scaled up", -70, 64, 48, false, {255, 255, 255, 255}},
      {"turned and scaled down", 25, 17, 13, false, {255, 255, 255, 255}},
      {"upside down, tinted", 180, 40, 30, false, {200, 120, 255, 160}},
      {"mirrored and turned", 30, 40, 30, true, {255, 255, 255, 255}},
      {"mirrored, upright and scaled (a flipped sticker)", 0, 60, 45, true, {255, 255, 255, 255}},
      {"upside down in a mirror, scaled", 180, 60, 45, true, {255, 255, 255, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Vertex q[4];
    TurnedQuad(q, 80, 60, c.w, c.h, c.degrees, c.colour);
    if (c.mirrored) {
      for (auto& v : q) v.tex_coord.x = 1 - v.tex_coord.x;
    }
    // SDL's own rotated copy, filtered: mirroring across the picture's
    // width then a half turn is the same as mirroring across its height.
    t.Clear();
    SDL_SetTextureColorMod(checker, c.colour.r, c.colour.g, c.colour.b);
    SDL_SetTextureAlphaMod(checker, c.colour.a);
    SDL_SetTextureScaleMode(checker, SDL_ScaleModeLinear);
    const SDL_FRect dst{80 - c.w / 2, 60 - c.h / 2, c.w, c.h};
    SDL_RenderCopyExF(t.renderer, checker, nullptr, &dst, c.mirrored ? c.degrees + 180 : c.degrees, nullptr,
                      c.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    const std::vector<uint8_t> copied = t.Pixels();
    SDL_SetTextureColorMod(checker, 255, 255, 255);
    SDL_SetTextureAlphaMod(checker, 255);

    // The picture's own filtering is nearest (as text lines' is); three
    // frames, so a scaled one is drawn from its copy at that size as well.
    SDL_SetTextureScaleMode(checker, SDL_ScaleModeNearest);
    engine::QuadBatch batch(t.renderer);
    std::vector<uint8_t> drawn;
    for (int frame = 0; frame < 3; ++frame) {
      batch.BeginFrame();
      t.Clear();
      batch.AddQuad(checker, q);
      batch.Flush();
      EXPECT_EQ(batch.rotatedCopies(), 1);
      drawn = t.Pixels();
      EXPECT_LE(MaxDifference(drawn, copied), 2) << "frame " << frame;
    }

    // And not what the triangles make of it.
    t.Clear();
    SDL_RenderGeometry(t.renderer, checker, q, 4, std::vector<int>{0, 1, 2, 0, 2, 3}.data(), 6);
    EXPECT_GT(MaxDifference(drawn, t.Pixels()), 20);
  }
  SDL_DestroyTexture(checker);
}

// A picture drawn at the same scaled size two frames running is drawn from a
// copy made at that size (the renderer's scaled blending costs several times
// a plain one) and looks the same; a size that changes every frame never
// makes one, and a copy no longer drawn goes.
TEST(QuadBatch, APictureScaledTheSameWayFrameAfterFrameIsDrawnFromACopyAtThatSize) {
  SoftwareTarget t;
  ASSERT_TRUE(t.renderer && t.texture) << SDL_GetError();
  SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
  const SDL_Color white{255, 255, 255, 255}, tint{180, 255, 90, 200};
  auto quad = [](SDL_Vertex q[4], SDL_FRect r, SDL_Color c) {
    q[0] = V(r.x, r.y + r.h, 0, 1, c);
    q[1] = V(r.x, r.y, 0, 0, c);
    q[2] = V(r.x + r.w, r.y, 1, 0, c);
    q[3] = V(r.x + r.w, r.y + r.h, 1, 1, c);
  };
  engine::QuadBatch batch(t.renderer);
  std::vector<uint8_t> first;
  for (const SDL_Color c : {white, tint}) {
    SCOPED_TRACE(c.a);
    for (int frame = 0; frame < 3; ++frame) {
      batch.BeginFrame();
      t.Clear();
      SDL_Vertex q[4];
      quad(q, SDL_FRect{10, 5, 100, 75}, c);
      batch.AddQuad(t.texture, q);
      batch.Flush();
      const std::vector<uint8_t> pic = t.Pixels();
      if (frame == 0 && c.a == 255) {
        EXPECT_EQ(batch.scaledCopiesDrawn(), 0) << "the first time, scaled as it is";
      } else {
        EXPECT_EQ(batch.scaledCopiesDrawn(), 1) << "frame " << frame;
      }
      if (frame == 0) {
        // What a batch without copies draws.
        t.Clear();
        engine::QuadBatch plain(t.renderer);
        plain.AddQuad(t.texture, q);
        plain.Flush();
        first = t.Pixels();
        EXPECT_EQ(plain.scaledCopiesDrawn(), 0);
      }
      EXPECT_LE(MaxDifference(pic, first), 2);
    }
  }
  EXPECT_EQ(batch.scaledCopyBytes(), 100u * 75u * 4u) << "one copy, whatever the tint";

  // Growing every frame (an animation): no copy of any of its sizes.
  for (int frame = 0; frame < 10; ++frame) {
    batch.BeginFrame();
    SDL_Vertex q[4];
    quad(q, SDL_FRect{0, 0, 50.0f + static_cast<float>(frame) * 3, 40.0f + static_cast<float>(frame) * 2}, white);
    batch.AddQuad(t.texture, q);
    batch.Flush();
    EXPECT_EQ(batch.scaledCopiesDrawn(), 0);
  }
  EXPECT_EQ(batch.scaledCopyBytes(), 100u * 75u * 4u);
  for (int frame = 0; frame < engine::QuadBatch::kScaledCopyFrames + 2; ++frame) batch.BeginFrame();
  EXPECT_EQ(batch.scaledCopyBytes(), 0u) << "not drawn for a while: gone";
}

// When the copies a screen draws do not all fit the budget, the ones made
// stay and the rest are scaled as they draw: remaking copies every frame
// would cost more than having none.
TEST(QuadBatch, CopiesThatDoNotAllFitTheBudgetAreNotRemadeEveryFrame) {
  SoftwareTarget t;
  ASSERT_TRUE(t.renderer && t.texture) << SDL_GetError();
  const SDL_Color white{255, 255, 255, 255};
  engine::QuadBatch batch(t.renderer);
  batch.SetScaledCopyBudget(2u * 60u * 45u * 4u + 100u);  // room for two of the three
  for (int frame = 0; frame < 8; ++frame) {
    batch.BeginFrame();
    for (int i = 0; i < 3; ++i) {
      // Three parts of the picture (left half, right half, whole), each drawn 60 x 45.
      const float x = static_cast<float>(i) * 50, w = 60, h = 45;
      const float u0 = i == 1 ? 0.5f : 0.0f, u1 = i == 0 ? 0.5f : 1.0f;
      const SDL_Vertex q[4] = {V(x, h, u0, 1, white), V(x, 0, u0, 0, white), V(x + w, 0, u1, 0, white),
                               V(x + w, h, u1, 1, white)};
      batch.AddQuad(t.texture, q);
    }
    batch.Flush();
    if (frame >= 1) {
      EXPECT_EQ(batch.scaledCopiesDrawn(), 2) << "frame " << frame;
    }
  }
  EXPECT_EQ(batch.scaledCopiesMade(), 2);
}

// Quads of the white texture: a plain fill and one-way gradients go out as
// filled rectangles and look as the triangles make them; a fill shaded four
// ways keeps the triangles; a wholly transparent quad draws nothing.
TEST(QuadBatch, PlainFillsAndOneWayGradientsAreFilledRectanglesOnTheSoftwareRenderer) {
  SoftwareTarget t;
  ASSERT_TRUE(t.renderer) << SDL_GetError();
  SDL_Texture* white = SDL_CreateTexture(t.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
  const Uint32 px = 0xFFFFFFFFu;
  SDL_UpdateTexture(white, nullptr, &px, 4);
  SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
  const SDL_Color a{250, 40, 90, 255}, b{20, 200, 240, 120}, clear{0, 0, 0, 0};
  struct Case {
    const char* name;
    SDL_Color tl, tr, bl, br;  // corners
    bool filled;
  };
  const Case cases[] = {
      {"one colour", a, a, a, a, true},
      {"top to bottom", a, a, b, b, true},
      {"left to right", a, b, a, b, true},
      {"four ways", a, b, b, a, false},
      {"transparent", clear, clear, clear, clear, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float x0 = 12.5f, y0 = 8, x1 = 140, y1 = 101.5f;
    const SDL_Vertex q[4] = {V(x0, y1, 0, 0, c.bl), V(x0, y0, 0, 0, c.tl), V(x1, y0, 0, 0, c.tr), V(x1, y1, 0, 0, c.br)};
    t.Clear();
    const std::vector<uint8_t> before = t.Pixels();
    engine::QuadBatch batch(t.renderer);
    batch.SetWhiteTexture(white);
    batch.AddQuad(white, q);
    batch.Flush();
    const std::vector<uint8_t> drawn = t.Pixels();
    EXPECT_EQ(batch.filledRects() > 0, c.filled);
    if (c.tl.a == 0) {
      EXPECT_EQ(batch.drawCalls(), 0);
      EXPECT_EQ(drawn, before);
      continue;
    }
    t.Clear();
    SDL_RenderGeometry(t.renderer, white, q, 4, std::vector<int>{0, 1, 2, 0, 2, 3}.data(), 6);
    const std::vector<uint8_t> ref = t.Pixels();
    EXPECT_LE(MaxDifference(drawn, ref), 3);
  }
  SDL_DestroyTexture(white);
}

// The window's renderer: the one asked for, else SDL's software renderer on a
// desktop without a GPU (Mesa's GL would rasterise in software anyway),
// else OpenGL; headless runs keep GL.
TEST(Display, TheRendererTriedFirstFollowsTheAskAndTheMachinesGpu) {
  struct Case {
    const char* asked;
    bool headless, gpu;
    const char* want;
  };
  const Case cases[] = {
      {"", false, true, "opengl"},         {"", false, false, "software"},      {"", true, false, "opengl"},
      {"opengl", false, false, "opengl"}, {"software", false, true, "software"}, {"opengles2", true, true, "opengles2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::PreferredRenderDriver(c.asked, c.headless, c.gpu), c.want)
        << "asked '" << c.asked << "' headless " << c.headless << " gpu " << c.gpu;
  }
}

TEST(Display, AGpuIsFoundByItsDeviceNodes) {
  namespace fs = std::filesystem;
  const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  if (soft && *soft && std::string(soft) != "0") GTEST_SKIP() << "LIBGL_ALWAYS_SOFTWARE is set here";
  const fs::path dev = fs::temp_directory_path() / ("gpu-probe-" + std::to_string(::getpid()));
  fs::remove_all(dev);
  fs::create_directories(dev / "dri");
  auto touch = [](const fs::path& p) { std::ofstream(p).put('\0'); };
  touch(dev / "null");
  touch(dev / "nvidiactl");  // the control node alone is no GPU
  EXPECT_FALSE(engine::GpuPresent(dev.string()));
  touch(dev / "dri" / "renderD128");
  EXPECT_TRUE(engine::GpuPresent(dev.string()));
  fs::remove(dev / "dri" / "renderD128");
  touch(dev / "nvidia0");
  EXPECT_TRUE(engine::GpuPresent(dev.string()));
  fs::remove_all(dev);
}

}  // namespace
