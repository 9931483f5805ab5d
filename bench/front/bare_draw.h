// The images of the current frame drawn straight with SDL, in the scene's
// draw order, with their colour and group alpha, turned as the scene turns
// them: the floor any renderer of this scene pays. Texts are left out.
//
//   const int images = bench_front::BareDraw(app);   // then read one pixel back
#pragma once

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/core/components.h"
#include "engine/core/pointer.h"
#include "engine/front/app.h"
#include "engine/front/picture.h"

namespace bench_front {

// Returns the number of images drawn.
inline int BareDraw(engine::FrontApp& app) {
  SDL_Renderer* r = app.display().renderer();
  const float h = static_cast<float>(app.screenHeight());
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  int drawn = 0;
  for (engine::Graphic* g : engine::CollectDrawOrder(app.scene())) {
    auto* img = dynamic_cast<engine::Image*>(g);
    if (!img || !img->sprite || !engine::EnsureSpriteTexture(*img->sprite)) continue;
    const float a = img->color.a * engine::CanvasGroup::EffectiveAlpha(*img->gameObject());
    if (a <= 0) continue;
    engine::Vector3 c[4];
    img->transform().GetWorldCorners(c);
    engine::Vector2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = engine::WorldToScreen(c[i]);
    const float sw = engine::Distance(p[0], p[3]), sh = engine::Distance(p[0], p[1]);
    const float cx = (p[0].x + p[2].x) / 2, cy = h - (p[0].y + p[2].y) / 2;
    const float angle = -std::atan2(p[3].y - p[0].y, p[3].x - p[0].x) * engine::kRad2Deg;
    auto* tex = static_cast<SDL_Texture*>(img->sprite->texture);
    SDL_SetTextureColorMod(tex, static_cast<Uint8>(img->color.r * 255), static_cast<Uint8>(img->color.g * 255),
                           static_cast<Uint8>(img->color.b * 255));
    SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(a * 255));
    SDL_FRect dst{cx - sw / 2, cy - sh / 2, sw, sh};
    SDL_RenderCopyExF(r, tex, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
    ++drawn;
  }
  return drawn;
}

// Reads one pixel back, so the drawing has really happened when it returns.
inline void FinishDrawing(engine::FrontApp& app) {
  Uint32 px = 0;
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(app.display().renderer(), &one, SDL_PIXELFORMAT_RGBA32, &px, 4);
}

}  // namespace bench_front
