// Draws a scene's UI through SDL_RenderGeometry.
//
// Graphics are drawn in the model's draw order (CollectDrawOrder): canvas
// layers by sorting order, hierarchy order within a layer. Every graphic is
// turned into triangles in screen pixels through its world matrix and the
// main camera, so rotation, non-uniform and negative scale, trimmed sprites
// on their native rectangle, fills and per-corner colours are exact.
//
// One walk of the tree per frame collects what is drawn: canvas layers,
// canvas-group alpha, masks and matrices are carried down from parent to
// child, so nothing looks up its ancestors. A graphic that lies wholly
// outside its masks or the screen is not collected (culled); a line of text
// likewise. A subtree whose mask is empty is not walked.
// Buffers are kept from frame to frame: a frame like the last allocates
// nothing.
//
// Sprite rules: a sprite with a texture draws it; an image with no sprite
// and no sprite reference draws a plain rectangle of its colour; an image
// whose referenced sprite could not be found draws nothing (a missing picture
// shows nothing rather than a white box). A sprite whose picture is still
// being decoded draws nothing yet (see sprite_bundles.h): the frame around it
// shows, and the picture a frame or two later. An image still showing a
// sprite its bundle released resolves its sprite reference again, so a
// release of unused bundles never blanks a visible picture. Pictures culled
// by a mask or the screen but within one view of it are decoded ahead of need
// (lists about to scroll them in).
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
  void Flush() { batch_.Flush(); }
  // A frame not drawn (headless between pictures): the picture and text
  // caches age as if it were, so a screen shown in the last picture is not
  // kept for good. True when it freed a texture.
  bool SkipFrame();

  Color clearColor{0.1f, 0.1f, 0.12f, 1};
  // When set, Draw waits until every picture it shows is decoded: a frame
  // that must be complete (the first frame, a capture).
  bool waitForPictures = false;

  struct Stats {
    int graphics = 0;   // collected for drawing
    int drawCalls = 0;
    int skipped = 0;    // collected but nothing to draw (transparent, missing picture, empty text)
    int culled = 0;     // outside their masks or the screen
    int waiting = 0;    // pictures not decoded yet
    int prefetched = 0; // pictures near the view asked for ahead of need
  };
  const Stats& lastStats() const { return stats_; }
  TextCache& textCache() { return texts_; }

 private:
  // Screen pixels, y down.
  struct Box {
    float x0, y0, x1, y1;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
  };
  // What the walk carries from parent to child.
  struct Inherited {
    int layer = 0;
    bool underCanvas = false;
    int clip = -1;  // index into clips_; -1: the screen, no mask
    float alpha = 1;
  };
  struct Item {
    Graphic* graphic;
    Image* image;  // one of image or text
    Text* text;
    Matrix4x4 toScreen;
    float alpha;
    int layer;
    int clip;
    uint32_t order;
  };
  struct Clip {
    Box box;       // masks and the screen, intersected
    SDL_Rect rect;  // the same, in whole pixels (what the renderer clips to)
  };

  void Walk(GameObject& obj, const Matrix4x4& parentToScreen, Inherited in);
  // A plain opaque fill over the whole screen.
  bool CoversScreen(const Item& it) const;
  // The object's own graphics.
  void Collect(GameObject& obj, const Matrix4x4& toScreen, const Inherited& in);
  void Collect(Image& img, const Matrix4x4& toScreen, const Inherited& in);
  const Box& ClipBox(int clip) const { return clip < 0 ? screen_ : clips_[static_cast<size_t>(clip)].box; }
  void DrawImage(const Image& img, SDL_Texture* tex, const Color& color, const Matrix4x4& toScreen);
  // False when every line lay outside the clip.
  bool DrawText(const Text& txt, const Color& color, const Matrix4x4& toScreen, const Box& clip);

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  TextCache texts_;
  QuadBatch batch_;
  SDL_Texture* white_ = nullptr;  // 1x1 white for plain rectangles
  int width_ = 0, height_ = 0;
  Box screen_{0, 0, 0, 0};
  Matrix4x4 worldToScreen_;
  Stats stats_;
  // Scratch kept from frame to frame.
  std::vector<Item> items_;
  std::vector<Clip> clips_;
  uint32_t order_ = 0;

  // Laid-out texts by (pixel size, wrap width, text); looked up without
  // copying the text.
  struct LayoutKey {
    int size;
    int wrap;
    std::string text;
  };
  struct LayoutView {
    int size;
    int wrap;
    std::string_view text;
  };
  struct LayoutHash {
    using is_transparent = void;
    size_t operator()(const LayoutView& k) const {
      return std::hash<std::string_view>()(k.text) ^ (static_cast<size_t>(k.size) * 131u + static_cast<size_t>(k.wrap));
    }
    size_t operator()(const LayoutKey& k) const { return (*this)(LayoutView{k.size, k.wrap, k.text}); }
  };
  struct LayoutEq {
    using is_transparent = void;
    static LayoutView View(const LayoutKey& k) { return {k.size, k.wrap, k.text}; }
    static LayoutView View(const LayoutView& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      const LayoutView x = View(a), y = View(b);
      return x.size == y.size && x.wrap == y.wrap && x.text == y.text;
    }
  };
  std::unordered_map<LayoutKey, std::vector<TextLine>, LayoutHash, LayoutEq> layouts_;
};

}  // namespace engine
