#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/front/quad_batch.h"

namespace {

// A software renderer drawing into a surface of its own.
struct SoftwareTarget {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 160, 120, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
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

}  // namespace
