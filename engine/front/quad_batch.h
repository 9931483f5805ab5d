// Batches textured triangles for SDL_RenderGeometry.
//
// Consecutive quads with the same texture and clip rectangle go out in one
// call; any change flushes. Vertices are in renderer pixels (y down) with
// per-vertex colours, so rotation, mirroring, trims, fills and gradients all
// draw exactly.
#pragma once

#include <SDL2/SDL.h>

#include <optional>
#include <vector>

namespace engine {

class QuadBatch {
 public:
  explicit QuadBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Clip in renderer pixels; nullopt = no clip. Flushes when it changes.
  void SetClip(const std::optional<SDL_Rect>& clip);
  // A convex polygon (3..8 points) as a triangle fan.
  void AddPolygon(SDL_Texture* texture, const SDL_Vertex* vertices, int count);
  void AddQuad(SDL_Texture* texture, const SDL_Vertex v[4]) { AddPolygon(texture, v, 4); }
  void Flush();

  int drawCalls() const { return drawCalls_; }
  void ResetStats() { drawCalls_ = 0; }

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  std::optional<SDL_Rect> clip_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int drawCalls_ = 0;
};

}  // namespace engine
