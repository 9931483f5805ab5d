#include "engine/front/quad_batch.h"

namespace engine {
namespace {
bool SameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  return a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h;
}
bool SameColour(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
}
}  // namespace

void QuadBatch::SetClip(const std::optional<SDL_Rect>& clip) {
  if (SameClip(clip, clip_)) return;
  Flush();
  clip_ = clip;
  if (clip_) {
    SDL_RenderSetClipRect(renderer_, &*clip_);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
}

void QuadBatch::AddPolygon(SDL_Texture* texture, const SDL_Vertex* v, int count) {
  if (count < 3) return;
  if (texture != texture_) {
    Flush();
    texture_ = texture;
  }
  const int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), v, v + count);
  // A plain quad is split along the diagonal from its top-left corner: the
  // software renderer then recognises an upright one as a rectangle and
  // copies it instead of filling two triangles (several times faster). A
  // quad shaded per corner keeps its first corner's fan, so its gradient
  // does not change with its position.
  int first = 0;
  if (count == 4 && SameColour(v[0], v[1]) && SameColour(v[0], v[2]) && SameColour(v[0], v[3])) {
    for (int i = 1; i < 4; ++i) {
      if (v[i].position.x + v[i].position.y < v[first].position.x + v[first].position.y) first = i;
    }
  }
  for (int i = 1; i + 1 < count; ++i) {
    indices_.push_back(base + first);
    indices_.push_back(base + (first + i) % count);
    indices_.push_back(base + (first + i + 1) % count);
  }
}

void QuadBatch::Flush() {
  if (!indices_.empty()) {
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++drawCalls_;
  }
  vertices_.clear();
  indices_.clear();
}

}  // namespace engine
