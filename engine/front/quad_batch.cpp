#include "engine/front/quad_batch.h"

namespace engine {
namespace {
bool SameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  return a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h;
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
  for (int i = 1; i + 1 < count; ++i) {
    indices_.push_back(base);
    indices_.push_back(base + i);
    indices_.push_back(base + i + 1);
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
