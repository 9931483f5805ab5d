// Draws a scene's UI through SDL_RenderGeometry.
//
// Graphics are drawn in the model's draw order (CollectDrawOrder): canvas
// layers by sorting order, hierarchy order within a layer. Every graphic is
// turned into triangles in screen pixels through its world matrix and the
// main camera, so rotation, non-uniform and negative scale, trimmed sprites
// on their native rectangle, fills and per-corner colours are exact.
//
// Sprite rules: a sprite with a texture draws it; an image with no sprite
// and no sprite reference draws a plain rectangle of its colour; an image
// whose referenced sprite could not be found, or whose sprite was released,
// draws nothing (a missing picture shows nothing rather than a white box).
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/components.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/front/quad_batch.h"
#include "engine/front/text.h"

namespace engine {

// Measures texts with the fonts that draw them (installed as the scene's
// TextMeasurer by the front end). Sizes in canvas units = pixels at the
// reference resolution.
class FontTextMeasurer final : public TextMeasurer {
 public:
  explicit FontTextMeasurer(FontLibrary& fonts) : fonts_(fonts) {}
  float Width(std::string_view run, int fontSize) const override;
  float LineHeight(int fontSize) const override;
  TextSize Measure(std::string_view text, int fontSize, float wrapWidth) const override;

 private:
  FontLibrary& fonts_;
};

class SceneRenderer {
 public:
  SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
  ~SceneRenderer();

  // Clears to the background colour and draws the scene into the current
  // render target of `width` x `height` pixels, as seen by the main camera
  // (its screen size should match).
  void Draw(const Scene& scene, int width, int height);
  // Draws one graphic (exposed for benchmarks and tests).
  void DrawGraphic(const Graphic& g);
  void Flush() { batch_.Flush(); }

  Color clearColor{0.1f, 0.1f, 0.12f, 1};

  struct Stats {
    int graphics = 0;
    int drawCalls = 0;
    int skipped = 0;
  };
  const Stats& lastStats() const { return stats_; }
  TextCache& textCache() { return texts_; }

 private:
  void DrawImage(const Image& img, const Color& color, const Matrix4x4& toScreen);
  void DrawText(const Text& txt, const Color& color, const Matrix4x4& toScreen);
  std::optional<SDL_Rect> ClipFor(const GameObject& obj);
  Matrix4x4 ObjectToScreen(const GameObject& obj) const;

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  TextCache texts_;
  QuadBatch batch_;
  SDL_Texture* white_ = nullptr;  // 1x1 white for plain rectangles
  int width_ = 0, height_ = 0;
  Matrix4x4 worldToScreen_;
  Stats stats_;

  struct LayoutKey {
    int size;
    int wrap;
    std::string text;
    bool operator==(const LayoutKey& o) const { return size == o.size && wrap == o.wrap && text == o.text; }
  };
  struct LayoutHash {
    size_t operator()(const LayoutKey& k) const {
      return std::hash<std::string>()(k.text) ^ (static_cast<size_t>(k.size) * 131u + static_cast<size_t>(k.wrap));
    }
  };
  std::unordered_map<LayoutKey, std::vector<TextLine>, LayoutHash> layouts_;
};

}  // namespace engine
