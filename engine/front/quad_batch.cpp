#include "engine/front/quad_batch.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <numbers>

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

// A number of its own for each texture a scaled copy is made of, kept in the
// texture: a texture made later at a freed one's address has none yet.
uint64_t TextureNumber(SDL_Texture* texture) {
  static std::atomic<uint64_t> next{1};
  auto n = reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture));
  if (n == 0) {
    n = static_cast<uintptr_t>(next.fetch_add(1));
    SDL_SetTextureUserData(texture, reinterpret_cast<void*>(n));
  }
  return n;
}

// Sets a texture's tint, fade and filtering for one copy and puts them back.
// SDL records a queued copy's tint and blending but reads the filtering when
// it draws, so the copy is drawn before the filtering goes back.
class CopyState {
 public:
  CopyState(SDL_Renderer* r, SDL_Texture* t, SDL_Color c, SDL_ScaleMode mode) : r_(r), t_(t) {
    SDL_GetTextureScaleMode(t_, &mode_);
    SDL_SetTextureScaleMode(t_, mode);
    SDL_SetTextureColorMod(t_, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t_, c.a);
  }
  ~CopyState() {
    if (mode_ != SDL_ScaleModeLinear) SDL_RenderFlush(r_);
    SDL_SetTextureColorMod(t_, 255, 255, 255);
    SDL_SetTextureAlphaMod(t_, 255);
    SDL_SetTextureScaleMode(t_, mode_);
  }
  CopyState(const CopyState&) = delete;
  CopyState& operator=(const CopyState&) = delete;

 private:
  SDL_Renderer* r_;
  SDL_Texture* t_;
  SDL_ScaleMode mode_ = SDL_ScaleModeLinear;
};
}  // namespace

size_t QuadBatch::ScaledKeyHash::operator()(const ScaledKey& k) const {
  size_t h = std::hash<uint64_t>()(k.texture);
  for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h}) h = h * 1000003u ^ std::hash<int>()(v);
  return h;
}

QuadBatch::QuadBatch(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
}

QuadBatch::~QuadBatch() {
  while (!scaled_.empty()) DropOldestScaled();
}

void QuadBatch::DropOldestScaled() {
  Scaled& s = scaled_.back();
  if (s.texture) SDL_DestroyTexture(s.texture);
  scaledBytes_ -= s.bytes;
  scaledIndex_.erase(s.key);
  scaled_.pop_back();
}

void QuadBatch::BeginFrame() {
  ResetStats();
  ++frame_;
  // The list runs from most to least recently drawn.
  while (!scaled_.empty() && scaled_.back().lastFrame + kScaledCopyFrames < frame_) DropOldestScaled();
}

std::optional<QuadBatch::CopyShape> QuadBatch::ShapeOf(SDL_Texture* texture, const SDL_Vertex v[4]) {
  if (!texture) return std::nullopt;
  // The corners in order: edge a = v0->v1, edge b = v0->v3, and v2 closes
  // the parallelogram.
  const float ax = v[1].position.x - v[0].position.x, ay = v[1].position.y - v[0].position.y;
  const float bx = v[3].position.x - v[0].position.x, by = v[3].position.y - v[0].position.y;
  const float la = std::hypot(ax, ay), lb = std::hypot(bx, by);
  if (la < 0.5f || lb < 0.5f) return std::nullopt;
  const float tol = 0.01f * (la + lb);
  if (std::fabs(v[0].position.x + ax + bx - v[2].position.x) > tol ||
      std::fabs(v[0].position.y + ay + by - v[2].position.y) > tol) {
    return std::nullopt;
  }
  if (std::fabs(ax * bx + ay * by) > 1e-3f * la * lb) return std::nullopt;  // skewed
  // Texture coordinates must make an upright rectangle: along one edge only
  // u changes, along the other only v.
  const SDL_FPoint t0 = v[0].tex_coord, t1 = v[1].tex_coord, t2 = v[2].tex_coord, t3 = v[3].tex_coord;
  const float e = 1e-5f;
  float du = 0, dv = 0;   // texture span along each edge
  SDL_FPoint su{}, sv{};  // screen vectors along +u and +v (whole span)
  if (std::fabs(t1.y - t0.y) < e && std::fabs(t3.x - t0.x) < e && std::fabs(t2.x - t1.x) < e &&
      std::fabs(t2.y - t3.y) < e) {
    du = t1.x - t0.x;  // a runs along u, b along v
    dv = t3.y - t0.y;
    su = {ax, ay};
    sv = {bx, by};
  } else if (std::fabs(t1.x - t0.x) < e && std::fabs(t3.y - t0.y) < e && std::fabs(t2.y - t1.y) < e &&
             std::fabs(t2.x - t3.x) < e) {
    du = t3.x - t0.x;  // b runs along u, a along v
    dv = t1.y - t0.y;
    su = {bx, by};
    sv = {ax, ay};
  } else {
    return std::nullopt;
  }
  if (std::fabs(du) < e || std::fabs(dv) < e) return std::nullopt;
  if (du < 0) su = {-su.x, -su.y};
  if (dv < 0) sv = {-sv.x, -sv.y};
  // The source rectangle in whole texels (the renderer copies whole ones).
  int tw = 0, th = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return std::nullopt;
  const float fw = static_cast<float>(tw), fh = static_cast<float>(th);
  const float u0 = std::fmin(t0.x, t2.x) * fw, u1 = std::fmax(t0.x, t2.x) * fw;
  const float v0 = std::fmin(t0.y, t2.y) * fh, v1 = std::fmax(t0.y, t2.y) * fh;
  auto whole = [](float f) { return std::fabs(f - std::round(f)) < 0.01f; };
  if (!whole(u0) || !whole(u1) || !whole(v0) || !whole(v1) || u0 < -0.01f || v0 < -0.01f || u1 > fw + 0.01f ||
      v1 > fh + 0.01f) {
    return std::nullopt;
  }
  CopyShape s;
  s.src = SDL_Rect{static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(v0)),
                   static_cast<int>(std::lround(u1 - u0)), static_cast<int>(std::lround(v1 - v0))};
  if (s.src.w <= 0 || s.src.h <= 0) return std::nullopt;
  // SDL turns a copy clockwise (y down) about its centre, mirroring first:
  // +u points along the angle; +v a quarter turn on from it, or against that
  // when the picture is mirrored.
  s.angle = std::atan2(static_cast<double>(su.y), static_cast<double>(su.x)) * 180.0 / std::numbers::pi;
  if (std::fabs(s.angle) < 1e-3) s.angle = 0;
  s.mirrored = su.x * sv.y - su.y * sv.x < 0;
  // Sizes and centres a rounding error off a whole (or half) pixel are put
  // back on it: the renderer rounds them, and one pixel short shows.
  auto snap = [](float f) {
    const float h = std::round(f * 2) / 2;
    return std::fabs(f - h) < 1e-3f ? h : f;
  };
  s.w = snap(std::hypot(su.x, su.y));
  s.h = snap(std::hypot(sv.x, sv.y));
  s.cx = snap((v[0].position.x + v[1].position.x + v[2].position.x + v[3].position.x) / 4);
  s.cy = snap((v[0].position.y + v[1].position.y + v[2].position.y + v[3].position.y) / 4);
  return s;
}

SDL_Texture* QuadBatch::ScaledCopy(SDL_Texture* texture, const SDL_Rect& src, int w, int h) {
  const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  if (w <= 0 || h <= 0 || bytes > scaledBudget_ / 2) return nullptr;
  const ScaledKey key{TextureNumber(texture), src.x, src.y, src.w, src.h, w, h};
  auto it = scaledIndex_.find(key);
  if (it == scaledIndex_.end()) {
    // Seen once: only a size drawn again next frame is worth a copy.
    scaled_.push_front(Scaled{key, nullptr, frame_, 0});
    scaledIndex_.emplace(key, scaled_.begin());
    return nullptr;
  }
  Scaled& s = *it->second;
  const uint64_t last = s.lastFrame;
  s.lastFrame = frame_;
  scaled_.splice(scaled_.begin(), scaled_, it->second);
  if (s.texture) return s.texture;
  if (last + 1 < frame_) return nullptr;  // not in the frame just before: wait again

  // Make room, least recently drawn first, but never from copies drawn this
  // frame or the last: a screen whose copies do not all fit would remake
  // them every frame, which costs more than scaling as it draws.
  while (scaledBytes_ + bytes > scaledBudget_ && scaled_.size() > 1 && scaled_.back().lastFrame + 1 < frame_) {
    DropOldestScaled();
  }
  if (scaledBytes_ + bytes > scaledBudget_) return nullptr;
  SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!made) return nullptr;
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);  // it is turned and tinted, never scaled again
  // Copied straight (no blending) and filtered, so the copy keeps the
  // picture's own alpha; then the frame's target and clip as they were.
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture, &mode);
  bool ok = SDL_SetRenderTarget(renderer_, made) == 0;
  if (ok) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    {
      CopyState state(renderer_, texture, SDL_Color{255, 255, 255, 255}, SDL_ScaleModeLinear);
      ok = SDL_RenderCopy(renderer_, texture, &src, nullptr) == 0;
    }
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetRenderTarget(renderer_, target);
  }
  if (clip_) SDL_RenderSetClipRect(renderer_, &*clip_);
  if (!ok) {
    SDL_DestroyTexture(made);
    return nullptr;
  }
  s.texture = made;
  s.bytes = bytes;
  ++scaledMade_;
  scaledBytes_ += bytes;
  return made;
}

bool QuadBatch::DrawCopy(SDL_Texture* texture, const CopyShape& s, SDL_Color colour) {
  const int w = static_cast<int>(std::lround(s.w)), h = static_cast<int>(std::lround(s.h));
  const bool scaled = w != s.src.w || h != s.src.h;
  const bool upright = s.angle == 0 && !s.mirrored;
  if (upright && !scaled) return false;  // the batch copies these as rectangles
  SDL_Texture* from = texture;
  SDL_Rect src = s.src;
  if (scaled) {
    if (SDL_Texture* copy = ScaledCopy(texture, s.src, w, h)) {
      from = copy;
      src = SDL_Rect{0, 0, w, h};
    } else if (upright) {
      return false;  // the batch scales it this time
    }
  }
  Flush();  // what is batched so far lies under this copy
  CopyState state(renderer_, from, colour, SDL_ScaleModeLinear);
  int drawn = 0;
  if (upright) {
    const SDL_FRect dst{std::round(s.cx - static_cast<float>(w) / 2), std::round(s.cy - static_cast<float>(h) / 2),
                        static_cast<float>(w), static_cast<float>(h)};
    drawn = SDL_RenderCopyF(renderer_, from, &src, &dst);
    if (drawn == 0) ++scaledDrawn_;
  } else {
    const SDL_FRect dst{s.cx - s.w / 2, s.cy - s.h / 2, s.w, s.h};
    drawn = SDL_RenderCopyExF(renderer_, from, &src, &dst, s.angle, nullptr,
                              s.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    if (drawn == 0) {
      ++rotatedCopies_;
      if (from != texture) ++scaledDrawn_;
    }
  }
  if (drawn != 0) return false;
  ++drawCalls_;
  return true;
}

bool QuadBatch::FillUpright(const SDL_Vertex v[4]) {
  // The corners' extent; the quad must be exactly that rectangle.
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  for (int i = 1; i < 4; ++i) {
    x0 = std::fmin(x0, v[i].position.x);
    x1 = std::fmax(x1, v[i].position.x);
    y0 = std::fmin(y0, v[i].position.y);
    y1 = std::fmax(y1, v[i].position.y);
  }
  if (x1 - x0 < 1e-3f || y1 - y0 < 1e-3f) return false;
  const float e = 1e-3f;
  auto near = [&](float a, float b) { return std::fabs(a - b) < e; };
  // Each corner of the extent once: top-left, top-right, bottom-left, bottom-right.
  int seen = 0;
  const SDL_Vertex* corner[4] = {};
  for (int i = 0; i < 4; ++i) {
    const bool left = near(v[i].position.x, x0), right = near(v[i].position.x, x1);
    const bool top = near(v[i].position.y, y0), bottom = near(v[i].position.y, y1);
    if ((!left && !right) || (!top && !bottom)) return false;
    const int k = (bottom ? 2 : 0) + (right ? 1 : 0);
    if (seen & (1 << k)) return false;
    seen |= 1 << k;
    corner[k] = &v[i];
  }
  const bool alongY = SameColour(*corner[0], *corner[1]) && SameColour(*corner[2], *corner[3]);
  const bool alongX = SameColour(*corner[0], *corner[2]) && SameColour(*corner[1], *corner[3]);
  if (!alongY && !alongX) return false;

  // The pixels whose centres lie inside, as the triangles would cover them.
  const int px0 = static_cast<int>(std::ceil(x0 - 0.5f)), px1 = static_cast<int>(std::ceil(x1 - 0.5f));
  const int py0 = static_cast<int>(std::ceil(y0 - 0.5f)), py1 = static_cast<int>(std::ceil(y1 - 0.5f));
  if (px1 <= px0 || py1 <= py0) return true;  // covers no pixel centre: nothing to draw
  Flush();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  auto fill = [&](const SDL_Rect& r, SDL_Color c) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &r);
    ++filledRects_;
  };
  if (alongY && alongX) {
    fill(SDL_Rect{px0, py0, px1 - px0, py1 - py0}, corner[0]->color);
  } else {
    // One band per pixel row (or column), in the colour the triangles give
    // its centre.
    const SDL_Color a = corner[0]->color, b = alongY ? corner[2]->color : corner[1]->color;
    const float from = alongY ? y0 : x0, to = alongY ? y1 : x1;
    auto lerp = [](Uint8 p, Uint8 q, float t) {
      return static_cast<Uint8>(std::lround(static_cast<float>(p) + (static_cast<float>(q) - static_cast<float>(p)) * t));
    };
    const int first = alongY ? py0 : px0, last = alongY ? py1 : px1;
    for (int at = first; at < last; ++at) {
      const float t = std::clamp((static_cast<float>(at) + 0.5f - from) / (to - from), 0.0f, 1.0f);
      const SDL_Color c{lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
      if (c.a == 0) continue;
      fill(alongY ? SDL_Rect{px0, at, px1 - px0, 1} : SDL_Rect{at, py0, 1, py1 - py0}, c);
    }
  }
  ++drawCalls_;
  return true;
}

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
  bool visible = false;
  for (int i = 0; i < count && !visible; ++i) visible = v[i].color.a != 0;
  if (!visible) return;  // blended, it would leave every pixel as it was
  if (software_ && count == 4) {
    if (texture && texture == white_ && FillUpright(v)) return;
    if (SameColour(v[0], v[1]) && SameColour(v[0], v[2]) && SameColour(v[0], v[3])) {
      if (const auto shape = ShapeOf(texture, v); shape && DrawCopy(texture, *shape, v[0].color)) return;
    }
  }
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
