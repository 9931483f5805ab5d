// Batches textured triangles for SDL_RenderGeometry.
//
// Consecutive quads with the same texture and clip rectangle go out in one
// call; any change flushes. Vertices are in renderer pixels (y down) with
// per-vertex colours, so rotation, mirroring, trims, fills and gradients all
// draw exactly.
//
// SDL's software renderer is slow or coarse on some of that, so there a quad
// in one colour that shows a whole upright rectangle of its texture goes
// another way:
// - turned: as a rotated copy, which it draws filtered (its triangles sample
//   the nearest texel, so turned pictures would get stepped edges);
// - scaled: from a copy made at the drawn size once the same size has been
//   drawn two frames running (its scaled blending costs several times a plain
//   one, and a picture sized by an animation changes size every frame);
// - a plain fill or a one-way gradient of the white texture: as filled
//   rectangles.
// A quad whose every corner is transparent draws nothing on any renderer.
#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

class QuadBatch {
 public:
  explicit QuadBatch(SDL_Renderer* renderer);
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  // The one-pixel opaque white texture plain fills are drawn with.
  void SetWhiteTexture(SDL_Texture* white) { white_ = white; }
  // Once per drawn frame, before its first quad: resets the counts and lets
  // go of scaled copies no longer drawn.
  void BeginFrame();
  // Clip in renderer pixels; nullopt = no clip. Flushes when it changes.
  void SetClip(const std::optional<SDL_Rect>& clip);
  // A convex polygon (3..8 points) as a triangle fan.
  void AddPolygon(SDL_Texture* texture, const SDL_Vertex* vertices, int count);
  void AddQuad(SDL_Texture* texture, const SDL_Vertex v[4]) { AddPolygon(texture, v, 4); }
  void Flush();

  int drawCalls() const { return drawCalls_; }
  int rotatedCopies() const { return rotatedCopies_; }
  int scaledCopiesDrawn() const { return scaledDrawn_; }
  int filledRects() const { return filledRects_; }
  size_t scaledCopyBytes() const { return scaledBytes_; }
  // Scaled copies made so far.
  int scaledCopiesMade() const { return scaledMade_; }
  void SetScaledCopyBudget(size_t bytes) { scaledBudget_ = bytes; }
  void ResetStats() {
    drawCalls_ = 0;
    rotatedCopies_ = 0;
    scaledDrawn_ = 0;
    filledRects_ = 0;
  }

  // Scaled copies kept at most, in bytes; the least recently drawn go first.
  static constexpr size_t kScaledCopyBudget = 24u << 20;
  // Frames a scaled copy is kept without being drawn.
  static constexpr int kScaledCopyFrames = 30;

 private:
  // A quad that shows a whole upright rectangle of texels: where it lands.
  struct CopyShape {
    SDL_Rect src;
    float cx, cy, w, h;  // centre and size on screen, before turning
    double angle;        // degrees, clockwise (y down)
    bool mirrored;
  };
  static std::optional<CopyShape> ShapeOf(SDL_Texture* texture, const SDL_Vertex v[4]);
  bool DrawCopy(SDL_Texture* texture, const CopyShape& s, SDL_Color colour);
  // The texture scaled to w x h, if it has been asked for before (nullptr
  // the first time, or when it would not fit the budget).
  SDL_Texture* ScaledCopy(SDL_Texture* texture, const SDL_Rect& src, int w, int h);
  bool FillUpright(const SDL_Vertex v[4]);
  // Forgets the least recently drawn scaled copy (the list's last).
  void DropOldestScaled();

  struct ScaledKey {
    uint64_t texture;  // the source's own number (addresses are reused)
    int sx, sy, sw, sh, w, h;
    bool operator==(const ScaledKey&) const = default;
  };
  struct ScaledKeyHash {
    size_t operator()(const ScaledKey& k) const;
  };
  struct Scaled {
    ScaledKey key;
    SDL_Texture* texture = nullptr;  // nullptr: seen once, not made yet
    uint64_t lastFrame = 0;
    size_t bytes = 0;
  };

  SDL_Renderer* renderer_;
  bool software_ = false;
  SDL_Texture* white_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::optional<SDL_Rect> clip_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::list<Scaled> scaled_;  // most recently drawn first
  std::unordered_map<ScaledKey, std::list<Scaled>::iterator, ScaledKeyHash> scaledIndex_;
  size_t scaledBytes_ = 0;
  size_t scaledBudget_ = kScaledCopyBudget;
  int scaledMade_ = 0;
  uint64_t frame_ = 0;
  int drawCalls_ = 0;
  int rotatedCopies_ = 0;
  int scaledDrawn_ = 0;
  int filledRects_ = 0;
};

}  // namespace engine
