#include "engine/front/scene_renderer.h"
#include "engine/front/sprite_bundles.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/base/log.h"
#include "engine/core/pointer.h"

namespace engine {
namespace {

struct P2 {
  float x, y;
};

// A convex polygon of a few points, without heap storage.
struct Poly {
  static constexpr int kMax = 16;
  P2 p[kMax];
  int n = 0;
  void Add(P2 q) {
    if (n < kMax) p[n++] = q;
  }
};

// Up to five pie triangles, or one rectangle.
struct Region {
  Poly polys[6];
  int n = 0;
  Poly& Add() { return polys[n++]; }
};

// Sutherland-Hodgman clip of a convex polygon to an axis-aligned box.
Poly ClipToBox(const Poly& in, float x0, float y0, float x1, float y1) {
  Poly a = in, b;
  auto clipEdge = [&](auto inside, auto intersect) {
    b.n = 0;
    for (int i = 0; i < a.n; ++i) {
      const P2 p = a.p[i];
      const P2 q = a.p[(i + 1) % a.n];
      const bool ip = inside(p), iq = inside(q);
      if (ip) b.Add(p);
      if (ip != iq) b.Add(intersect(p, q));
    }
    a = b;
  };
  auto lerpX = [](P2 p, P2 q, float x) {
    const float t = (x - p.x) / (q.x - p.x);
    return P2{x, p.y + (q.y - p.y) * t};
  };
  auto lerpY = [](P2 p, P2 q, float y) {
    const float t = (y - p.y) / (q.y - p.y);
    return P2{p.x + (q.x - p.x) * t, y};
  };
  clipEdge([&](P2 p) { return p.x >= x0; }, [&](P2 p, P2 q) { return lerpX(p, q, x0); });
  clipEdge([&](P2 p) { return p.x <= x1; }, [&](P2 p, P2 q) { return lerpX(p, q, x1); });
  clipEdge([&](P2 p) { return p.y >= y0; }, [&](P2 p, P2 q) { return lerpY(p, q, y0); });
  clipEdge([&](P2 p) { return p.y <= y1; }, [&](P2 p, P2 q) { return lerpY(p, q, y1); });
  return a;
}

// Where a ray from c (inside the unit square) leaves the square.
P2 RayToSquare(P2 c, float degrees) {
  const float r = degrees * kDeg2Rad;
  const float dx = std::cos(r), dy = std::sin(r);
  float t = 1e9f;
  constexpr float eps = 1e-6f;
  if (dx > eps) t = std::min(t, (1 - c.x) / dx);
  if (dx < -eps) t = std::min(t, -c.x / dx);
  if (dy > eps) t = std::min(t, (1 - c.y) / dy);
  if (dy < -eps) t = std::min(t, -c.y / dy);
  if (t > 1e8f) t = 0;
  return {c.x + dx * t, c.y + dy * t};
}

float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

// A pie of the unit square from centre c, starting at `start` degrees and
// sweeping `sweep` degrees (negative = clockwise), as convex triangles.
void Pie(P2 c, float start, float sweep, Region& out) {
  float offsets[6];
  int n = 0;
  offsets[n++] = 0;
  const P2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const P2& k : corners) {
    if (std::fabs(k.x - c.x) < 1e-6f && std::fabs(k.y - c.y) < 1e-6f) continue;
    const float theta = std::atan2(k.y - c.y, k.x - c.x) * kRad2Deg;
    const float d = sweep >= 0 ? Wrap360(theta - start) : -Wrap360(start - theta);
    if (std::fabs(d) > 1e-4f && std::fabs(d) < std::fabs(sweep) - 1e-4f) offsets[n++] = d;
  }
  offsets[n++] = sweep;
  for (int i = 1; i < n; ++i) {  // a handful of angles: insertion sort by distance from the start
    for (int j = i; j > 0 && std::fabs(offsets[j]) < std::fabs(offsets[j - 1]); --j) std::swap(offsets[j], offsets[j - 1]);
  }
  for (int i = 0; i + 1 < n; ++i) {
    if (std::fabs(offsets[i + 1] - offsets[i]) < 1e-5f) continue;
    Poly& t = out.Add();
    t.Add(c);
    t.Add(RayToSquare(c, start + offsets[i]));
    t.Add(RayToSquare(c, start + offsets[i + 1]));
  }
}

void AddRect(Region& out, P2 a, P2 b, P2 c, P2 d) {
  Poly& q = out.Add();
  q.Add(a);
  q.Add(b);
  q.Add(c);
  q.Add(d);
}

// The visible part of a filled image as convex polygons in the unit square
// of the native picture (x right, y up).
void FillRegion(const Image& img, Region& out) {
  out.n = 0;
  const float a = Clamp01(img.fillAmount);
  if (img.type != Image::Type::Filled || a >= 1.0f) {
    AddRect(out, {0, 0}, {1, 0}, {1, 1}, {0, 1});
    return;
  }
  if (a <= 0) return;
  const bool cw = img.fillClockwise;
  const int o = img.fillOrigin;
  switch (img.fillMethod) {
    case Image::FillMethod::Horizontal:
      if (o == 1) AddRect(out, {1 - a, 0}, {1, 0}, {1, 1}, {1 - a, 1});
      else AddRect(out, {0, 0}, {a, 0}, {a, 1}, {0, 1});
      return;
    case Image::FillMethod::Vertical:
      if (o == 1) AddRect(out, {0, 1 - a}, {1, 1 - a}, {1, 1}, {0, 1});
      else AddRect(out, {0, 0}, {1, 0}, {1, a}, {0, a});
      return;
    case Image::FillMethod::Radial90: {
      // Origins: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
      static const P2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static const float cwStart[4] = {90, 0, -90, 180};
      const int k = ((o % 4) + 4) % 4;
      const float start = cw ? cwStart[k] : cwStart[k] - 90;
      Pie(centres[k], start, cw ? -90 * a : 90 * a, out);
      return;
    }
    case Image::FillMethod::Radial180: {
      // Origins: 0 bottom, 1 left, 2 top, 3 right (the pie's centre edge).
      static const P2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static const float cwStart[4] = {180, 90, 0, -90};
      const int k = ((o % 4) + 4) % 4;
      const float start = cw ? cwStart[k] : cwStart[k] - 180;
      Pie(centres[k], start, cw ? -180 * a : 180 * a, out);
      return;
    }
    case Image::FillMethod::Radial360: {
      // Origins: 0 bottom, 1 right, 2 top, 3 left.
      static const float starts[4] = {-90, 0, 90, 180};
      const int k = ((o % 4) + 4) % 4;
      Pie({0.5f, 0.5f}, starts[k], cw ? -360 * a : 360 * a, out);
      return;
    }
  }
}

SDL_Color ToSdl(const Color& c) {
  auto b = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); };
  return SDL_Color{b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Colour at a normalised point of the rectangle: the graphic's colour times
// the per-corner colours (lower-left, upper-left, upper-right, lower-right).
struct Shade {
  Color base;
  const std::vector<Color>* corners = nullptr;
  SDL_Color At(float nx, float ny) const {
    if (!corners || corners->size() < 4) return ToSdl(base);
    const auto& k = *corners;
    auto mix = [&](float ll, float ul, float ur, float lr) {
      const float bottom = ll + (lr - ll) * nx;
      const float top = ul + (ur - ul) * nx;
      return bottom + (top - bottom) * ny;
    };
    Color c{mix(k[0].r, k[1].r, k[2].r, k[3].r), mix(k[0].g, k[1].g, k[2].g, k[3].g),
            mix(k[0].b, k[1].b, k[2].b, k[3].b), mix(k[0].a, k[1].a, k[2].a, k[3].a)};
    return ToSdl(base * c);
  }
};

}  // namespace

float FontTextMeasurer::Width(std::string_view run, int fontSize) const {
  return fontSize > 0 ? static_cast<float>(fonts_.RunWidth(fontSize, run)) : 0;
}

float FontTextMeasurer::LineHeight(int fontSize) const {
  return fontSize > 0 ? static_cast<float>(fonts_.LineSkip(fontSize)) : 0;
}

TextSize FontTextMeasurer::Measure(std::string_view text, int fontSize, float wrapWidth) const {
  if (!fonts_.available() || fontSize <= 0) return {};
  return TextMeasurer::Measure(text, fontSize, wrapWidth);
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts), texts_(renderer, fonts), batch_(renderer) {
  white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
  const uint32_t px = 0xFFFFFFFFu;
  if (white_) {
    SDL_UpdateTexture(white_, nullptr, &px, 4);
    SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
  }
  batch_.SetWhiteTexture(white_);
}

SceneRenderer::~SceneRenderer() {
  texts_.Clear();
  if (white_) SDL_DestroyTexture(white_);
}

namespace {

// Screen box of a local rectangle through a matrix (the four corners' bounds).
template <class B>
B BoundsOf(const Matrix4x4& m, const Rect& r) {
  const Vector3 c[4] = {m.MultiplyPoint(Vector3(r.x, r.y, 0)), m.MultiplyPoint(Vector3(r.x, r.y + r.height, 0)),
                        m.MultiplyPoint(Vector3(r.x + r.width, r.y + r.height, 0)),
                        m.MultiplyPoint(Vector3(r.x + r.width, r.y, 0))};
  B b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (const Vector3& p : c) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

template <class B>
bool Overlaps(const B& a, const B& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// The box grown by its own size on every side: "within one view of it".
template <class B>
B Grown(const B& b) {
  const float w = b.x1 - b.x0, h = b.y1 - b.y0;
  return B{b.x0 - w, b.y0 - h, b.x1 + w, b.y1 + h};
}

}  // namespace

bool SceneRenderer::SkipFrame() {
  const bool pictures = SpriteTextures::SkipFrame();
  const bool lines = texts_.BeginFrame();
  return pictures || lines;
}

void SceneRenderer::Draw(const Scene& scene, int width, int height) {
  width_ = width;
  height_ = height;
  screen_ = Box{0, 0, static_cast<float>(width), static_cast<float>(height)};
  // World -> SDL pixels (y down), through the main camera, scaled to this target.
  const Camera* cam = Camera::Main();
  Camera fallback;
  if (!cam) {
    fallback.screenSize = Vector2(static_cast<float>(width), static_cast<float>(height));
    cam = &fallback;
  }
  const Vector3 s0 = cam->WorldToScreenPoint(Vector3(0, 0, 0));
  const Vector3 sx = cam->WorldToScreenPoint(Vector3(1, 0, 0)) - s0;
  const Vector3 sy = cam->WorldToScreenPoint(Vector3(0, 1, 0)) - s0;
  const float kx = cam->screenSize.x > 0 ? static_cast<float>(width) / cam->screenSize.x : 1;
  const float ky = cam->screenSize.y > 0 ? static_cast<float>(height) / cam->screenSize.y : 1;
  Matrix4x4 m;
  m.m[0][0] = sx.x * kx;
  m.m[0][1] = sy.x * kx;
  m.m[0][3] = s0.x * kx;
  m.m[1][0] = -sx.y * ky;
  m.m[1][1] = -sy.y * ky;
  m.m[1][3] = static_cast<float>(height) - s0.y * ky;
  worldToScreen_ = m;

  stats_ = {};
  batch_.BeginFrame();
  // Pictures decoded since the last frame become textures now.
  SpriteTextures::BeginFrame();
  texts_.BeginFrame();

  items_.clear();
  clips_.clear();
  order_ = 0;
  for (const auto& root : scene.roots()) Walk(*root, worldToScreen_, Inherited{});
  // Canvas layers by sorting order; hierarchy order within a layer.
  bool layered = false;
  for (const Item& it : items_) layered |= it.layer != items_.front().layer;
  if (layered) {
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
      return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
  }
  if (waitForPictures) {
    // Ask for every picture first, so they decode side by side, then wait.
    // One that shows nothing yet (a window scaled to nothing before it pops
    // up, or faded out) is not waited for.
    bool missing = false;
    for (const Item& it : items_) {
      if (!it.image || !it.image->sprite || it.alpha * it.image->color.a <= 0) continue;
      if (BoundsOf<Box>(it.toScreen, it.image->transform().rect()).empty()) continue;
      if (!RequestSpriteTexture(*it.image->sprite)) missing = true;
    }
    if (missing) SpriteTextures::FinishRequested();
  }

  const SDL_Color bg = ToSdl(clearColor);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderClear(renderer_);
  batch_.SetClip(std::nullopt);
  // A plain opaque fill over the whole screen (a full-screen window's
  // backdrop) hides everything beneath it: drawing starts there. The hidden
  // pictures still count as shown, so closing the window finds them ready.
  size_t first = 0;
  for (size_t i = items_.size(); i-- > 0;) {
    if (CoversScreen(items_[i])) {
      first = i;
      break;
    }
  }
  for (size_t i = 0; i < first; ++i) {
    const Item& it = items_[i];
    if (it.image && it.image->sprite && it.image->sprite->width > 0 && it.image->sprite->height > 0) {
      RequestSpriteTexture(*it.image->sprite);
    }
    ++stats_.culled;
    --stats_.graphics;
  }
  for (size_t i = first; i < items_.size(); ++i) {
    const Item& it = items_[i];
    Color color = it.graphic->color;
    color.a *= it.alpha;
    if (color.a <= 0.0f) {
      ++stats_.skipped;
      continue;
    }
    if (it.clip >= 0) batch_.SetClip(clips_[static_cast<size_t>(it.clip)].rect);
    else batch_.SetClip(std::nullopt);
    if (it.image) {
      SDL_Texture* tex = white_;
      if (Sprite* sp = it.image->sprite.get()) {
        tex = sp->width > 0 && sp->height > 0 ? RequestSpriteTexture(*sp) : nullptr;
        if (!tex) {
          if (SpriteDecodePending(*sp)) ++stats_.waiting;
          ++stats_.skipped;
          continue;
        }
      } else if (!it.image->spriteRef.empty()) {
        ++stats_.skipped;  // the picture is missing: show nothing
        continue;
      }
      DrawImage(*it.image, tex, color, it.toScreen);
    } else if (!DrawText(*it.text, color, it.toScreen, ClipBox(it.clip))) {
      ++stats_.culled;
      --stats_.graphics;
    }
  }
  batch_.Flush();
  batch_.SetClip(std::nullopt);
  stats_.drawCalls = batch_.drawCalls();
}

bool SceneRenderer::CoversScreen(const Item& it) const {
  const Image* img = it.image;
  if (!img || img->sprite || !img->spriteRef.empty()) return false;
  if (img->type != Image::Type::Simple && img->type != Image::Type::Sliced) return false;
  Color color = img->color;
  color.a *= it.alpha;
  if (ToSdl(color).a != 255) return false;
  for (const Color& c : img->vertexColors) {
    if (ToSdl(Color{1, 1, 1, color.a * c.a}).a != 255) return false;
  }
  if (it.clip >= 0) {
    const Box& c = clips_[static_cast<size_t>(it.clip)].box;
    if (c.x0 > screen_.x0 || c.y0 > screen_.y0 || c.x1 < screen_.x1 || c.y1 < screen_.y1) return false;
  }
  // Upright, and its corners beyond the screen's.
  const Vector3 ax = it.toScreen.MultiplyVector(Vector3(1, 0, 0));
  const Vector3 ay = it.toScreen.MultiplyVector(Vector3(0, 1, 0));
  if (std::fabs(ax.y) > 1e-4f || std::fabs(ay.x) > 1e-4f) return false;
  const Rect r = img->transform().rect();
  const Box b = BoundsOf<Box>(it.toScreen, r);
  return b.x0 <= screen_.x0 && b.y0 <= screen_.y0 && b.x1 >= screen_.x1 && b.y1 >= screen_.y1;
}

void SceneRenderer::Walk(GameObject& obj, const Matrix4x4& parentToScreen, Inherited in) {
  if (!obj.activeInHierarchy() || obj.IsDestroyed()) return;
  const Matrix4x4 toScreen = parentToScreen * obj.rect().localMatrix();
  // What this object changes for itself and everything below it. Component
  // types are final, so a type check is exact.
  bool canvasSeen = false, maskSeen = false, groupStop = false;
  float groupAlpha = 1;
  for (const auto& comp : obj.components()) {
    Component* c = comp.get();
    if (c->IsDestroyed()) continue;
    const std::type_info& type = typeid(*c);
    if (type == typeid(Canvas)) {
      if (canvasSeen) continue;  // the first canvas decides, as GetComponent finds it
      canvasSeen = true;
      const auto* canvas = static_cast<const Canvas*>(c);
      if (canvas->enabled() && (!in.underCanvas || canvas->overrideSorting)) in.layer = canvas->sortingOrder;
      in.underCanvas = true;
    } else if (type == typeid(CanvasGroup)) {
      const auto* group = static_cast<const CanvasGroup*>(c);
      if (!group->enabled() || groupStop) continue;
      groupAlpha *= group->alpha;
      groupStop = group->ignoreParentGroups;
    } else if (type == typeid(RectMask2D)) {
      if (maskSeen) continue;
      maskSeen = true;
      if (!c->enabled()) continue;
      const Box mask = BoundsOf<Box>(toScreen, obj.rect().rect());
      const Box& outer = ClipBox(in.clip);
      Box b{std::max(mask.x0, outer.x0), std::max(mask.y0, outer.y0), std::min(mask.x1, outer.x1),
            std::min(mask.y1, outer.y1)};
      SDL_Rect r;
      r.x = static_cast<int>(std::lround(b.x0));
      r.y = static_cast<int>(std::lround(b.y0));
      r.w = std::max(0, static_cast<int>(std::lround(b.x1)) - r.x);
      r.h = std::max(0, static_cast<int>(std::lround(b.y1)) - r.y);
      // Everything below is clipped to whole pixels: cull against those.
      b = Box{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.x + r.w),
              static_cast<float>(r.y + r.h)};
      if (b.empty()) {
        // Nothing below can show; count what is skipped as culled.
        for (const auto& c2 : obj.components()) {
          if (dynamic_cast<Graphic*>(c2.get()) && c2->enabled() && !c2->IsDestroyed()) ++stats_.culled;
        }
        return;
      }
      clips_.push_back(Clip{b, r});
      in.clip = static_cast<int>(clips_.size()) - 1;
    }
  }
  in.alpha = groupStop ? groupAlpha : in.alpha * groupAlpha;
  // At alpha 0 nothing here shows; below, a group that ignores its parents may.
  if (in.alpha > 0) Collect(obj, toScreen, in);
  for (const auto& child : obj.children()) Walk(*child, toScreen, in);
}

void SceneRenderer::Collect(GameObject& obj, const Matrix4x4& toScreen, const Inherited& in) {
  for (const auto& comp : obj.components()) {
    Component* c = comp.get();
    if (!c->enabled() || c->IsDestroyed()) continue;
    const std::type_info& type = typeid(*c);
    if (type == typeid(Image)) {
      Collect(*static_cast<Image*>(c), toScreen, in);
    } else if (type == typeid(Text)) {
      // Texts are culled line by line once laid out (they may overflow their rectangle).
      ++stats_.graphics;
      items_.push_back(Item{static_cast<Graphic*>(c), nullptr, static_cast<Text*>(c), toScreen, in.alpha, in.layer,
                            in.clip, order_++});
    }
  }
}

void SceneRenderer::Collect(Image& img, const Matrix4x4& toScreen, const Inherited& in) {
  // A sprite its bundle released while this image still shows it: show the
  // picture again from a fresh sprite (once: a failed lookup leaves none).
  if (img.sprite && img.sprite->released && !img.spriteRef.empty()) {
    img.sprite = SpriteSource::Resolve(img.spriteRef.bundle, img.spriteRef.sprite);
  }
  const Box& clip = ClipBox(in.clip);
  const Box bounds = BoundsOf<Box>(toScreen, img.transform().rect());
  if (!Overlaps(bounds, clip)) {
    ++stats_.culled;
    if (img.sprite && !img.sprite->texture && !img.sprite->released && Overlaps(bounds, Grown(clip))) {
      PrefetchSpriteTexture(*img.sprite);
      ++stats_.prefetched;
    }
    return;
  }
  ++stats_.graphics;
  items_.push_back(Item{&img, &img, nullptr, toScreen, in.alpha, in.layer, in.clip, order_++});
}

void SceneRenderer::DrawImage(const Image& img, SDL_Texture* tex, const Color& color, const Matrix4x4& M) {
  const Sprite* sp = img.sprite.get();
  // Native picture (W x H) and the trimmed part that holds pixels, in 0..1.
  float tx0 = 0, ty0 = 0, tx1 = 1, ty1 = 1;
  float W = 1, H = 1;
  if (sp) {
    W = sp->width;
    H = sp->height;
    tx0 = sp->trim.x / W;
    ty0 = sp->trim.y / H;
    tx1 = (sp->trim.x + sp->trim.width) / W;
    ty1 = (sp->trim.y + sp->trim.height) / H;
    if (tx1 <= tx0 || ty1 <= ty0) return;
  }

  Rect r = img.transform().rect();
  if (r.width == 0 || r.height == 0) return;
  if (img.preserveAspect && sp) {
    const float want = W / H;
    const float have = r.width / r.height;
    if (have > want) {
      const float w = r.height * want;
      r.x += (r.width - w) / 2;
      r.width = w;
    } else {
      const float h = r.width / want;
      r.y += (r.height - h) / 2;
      r.height = h;
    }
  }
  const Rect full = img.transform().rect();
  Shade shade{color, img.vertexColors.empty() ? nullptr : &img.vertexColors};

  auto vertex = [&](float lx, float ly, float u, float v) {
    const Vector3 p = M.MultiplyPoint(Vector3(lx, ly, 0));
    SDL_Vertex out;
    out.position = SDL_FPoint{p.x, p.y};
    out.color = shade.At(full.width != 0 ? (lx - full.x) / full.width : 0, full.height != 0 ? (ly - full.y) / full.height : 0);
    out.tex_coord = SDL_FPoint{u, v};
    return out;
  };
  // Texture coordinates of a point of the native unit square (y up -> v down).
  auto uvOf = [&](P2 n) {
    const float u = (n.x - tx0) / (tx1 - tx0);
    const float v = 1.0f - (n.y - ty0) / (ty1 - ty0);
    return P2{u, v};
  };

  if (img.type == Image::Type::Sliced && sp && (sp->border.x > 0 || sp->border.y > 0 || sp->border.z > 0 || sp->border.w > 0)) {
    // Nine patches: corners keep their size (one sprite pixel = one canvas
    // unit), edges and centre stretch. Borders shrink together when the
    // rectangle is smaller than they are.
    float l = sp->border.x, b = sp->border.y, rt = sp->border.z, t = sp->border.w;
    const float sxs = (l + rt) > r.width ? r.width / (l + rt) : 1.0f;
    const float sys = (b + t) > r.height ? r.height / (b + t) : 1.0f;
    const float xs[4] = {r.x, r.x + l * sxs, r.x + r.width - rt * sxs, r.x + r.width};
    const float ys[4] = {r.y, r.y + b * sys, r.y + r.height - t * sys, r.y + r.height};
    const float nxs[4] = {0, l / W, 1 - rt / W, 1};
    const float nys[4] = {0, b / H, 1 - t / H, 1};
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
        P2 n0 = uvOf({nxs[i], nys[j]}), n1 = uvOf({nxs[i + 1], nys[j + 1]});
        auto cl = [](float v) { return Clamp01(v); };
        SDL_Vertex q[4] = {vertex(xs[i], ys[j], cl(n0.x), cl(n0.y)), vertex(xs[i], ys[j + 1], cl(n0.x), cl(n1.y)),
                           vertex(xs[i + 1], ys[j + 1], cl(n1.x), cl(n1.y)), vertex(xs[i + 1], ys[j], cl(n1.x), cl(n0.y))};
        batch_.AddQuad(tex, q);
      }
    }
    return;
  }

  Region region;
  FillRegion(img, region);
  for (int k = 0; k < region.n; ++k) {
    const Poly poly = ClipToBox(region.polys[k], tx0, ty0, tx1, ty1);
    if (poly.n < 3) continue;
    SDL_Vertex vs[Poly::kMax];
    for (int i = 0; i < poly.n; ++i) {
      const P2 uv = uvOf(poly.p[i]);
      vs[i] = vertex(r.x + poly.p[i].x * r.width, r.y + poly.p[i].y * r.height, uv.x, uv.y);
    }
    batch_.AddPolygon(tex, vs, poly.n);
  }
}

bool SceneRenderer::DrawText(const Text& txt, const Color& color, const Matrix4x4& M, const Box& clip) {
  const int size = txt.text.empty() || !fonts_.available() || txt.fontSize <= 0 ? 0 : txt.resolvedFontSize();
  // Pixels per local unit along y decides the raster size, so text stays sharp at any scale.
  const Vector3 ay = M.MultiplyVector(Vector3(0, 1, 0));
  const float k = std::sqrt(ay.x * ay.x + ay.y * ay.y);
  if (size <= 0 || k <= 1e-4f) {
    ++stats_.skipped;
    return true;
  }
  const Rect r = txt.transform().rect();
  const bool wrap = txt.horizontalOverflow == Text::HorizontalOverflow::Wrap;
  int px = std::clamp(static_cast<int>(std::lround(static_cast<float>(size) * k)), 1, 512);
  float kk = static_cast<float>(px) / static_cast<float>(size);  // pixels per local unit as rastered
  // Lines are broken at the rastered size, so they fit their box in pixels.
  auto layout = [&]() -> const std::vector<TextLine>& {
    const int wrapPx = wrap ? std::max(1, static_cast<int>(std::floor(r.width * kk))) : 0;
    auto it = layouts_.find(LayoutView{px, wrapPx, txt.text});
    if (it == layouts_.end()) {
      // Texts that change (counters, clocks) would pile up for ever.
      if (layouts_.size() >= 4096) layouts_.clear();
      it = layouts_.emplace(LayoutKey{px, wrapPx, txt.text}, LayoutText(fonts_, px, txt.text, wrapPx)).first;
    }
    return it->second;
  };
  const std::vector<TextLine>* laidOut = &layout();
  const bool fitted = txt.bestFit && txt.fitsAtResolvedSize();
  if (fitted) {
    // The fit was found in canvas units; glyphs rastered at another scale
    // can come out a little wider, so step down until the box holds them.
    const int minPx = std::clamp(static_cast<int>(std::lround(static_cast<float>(txt.minSize) * k)), 1, px);
    auto holds = [&](const std::vector<TextLine>& lines) {
      for (const TextLine& l : lines)
        if (static_cast<float>(l.width) > r.width * kk + 0.5f) return false;
      return static_cast<float>(lines.size()) * static_cast<float>(fonts_.LineSkip(px)) * txt.lineSpacing <=
             r.height * kk + 0.5f;
    };
    while (px > minPx && !holds(*laidOut)) {
      --px;
      kk = k;  // the smaller raster is drawn at its own size
      laidOut = &layout();
    }
  }
  const std::vector<TextLine>& lines = *laidOut;

  // Upright and drawn at the rastered size (no rotation, no extra scaling):
  // line quads can be snapped to whole pixels.
  const Vector3 ax = M.MultiplyVector(Vector3(1, 0, 0));
  const bool upright = std::fabs(ax.y) < 1e-4f && std::fabs(ay.x) < 1e-4f && ax.x > 0 && ay.y < 0 &&
                       std::fabs(ax.x - kk) < 1e-3f * kk && std::fabs(-ay.y - kk) < 1e-3f * kk;
  const float lineH = static_cast<float>(fonts_.LineSkip(px)) * txt.lineSpacing / kk;
  size_t count = lines.size();
  if (txt.verticalOverflow == Text::VerticalOverflow::Truncate && lineH > 0 && !fitted) {
    // Lines that do not fit are dropped; the first line always shows.
    const auto fit = static_cast<size_t>(std::max(1.0f, std::floor(r.height / lineH + 1e-3f)));
    count = std::min(count, fit);
  }
  const float blockH = lineH * static_cast<float>(count);
  const Vector2 f = AnchorFraction(txt.alignment);
  float top = r.y + blockH + f.y * (r.height - blockH);
  Shade shade{color, txt.vertexColors.empty() ? nullptr : &txt.vertexColors};
  bool shown = false;
  const float glyphH = static_cast<float>(fonts_.LineSkip(px)) / kk;
  for (size_t i = 0; i < count; ++i, top -= lineH) {
    // A line outside the clip is neither rendered nor drawn (the laid-out
    // width and the line height bound its glyphs closely).
    const float lineW = static_cast<float>(lines[i].width) / kk + 2 / kk;
    const float lineX = r.x + f.x * (r.width - lineW);
    if (!Overlaps(BoundsOf<Box>(M, Rect{lineX - 1 / kk, top - lineH - glyphH, lineW + 2 / kk, lineH + 2 * glyphH}), clip)) {
      continue;
    }
    shown = true;
    // The cache may evict a texture the batch still holds: flush first
    // (each line is its own texture, so nothing is lost).
    batch_.Flush();
    const TextCache::Entry& e = texts_.Line(px, lines[i].text);
    if (!e.texture) continue;
    const float w = static_cast<float>(e.width) / kk;
    const float h = static_cast<float>(e.height) / kk;
    const float x = r.x + f.x * (r.width - w);
    // Centre the glyph box in the line box (line spacing adds space evenly).
    const float y = top - (lineH - h) / 2 - h;
    auto vertex = [&](float lx, float ly, float u, float v) {
      const Vector3 p = M.MultiplyPoint(Vector3(lx, ly, 0));
      SDL_Vertex out;
      out.position = SDL_FPoint{p.x, p.y};
      out.color = shade.At(r.width != 0 ? (lx - r.x) / r.width : 0, r.height != 0 ? (ly - r.y) / r.height : 0);
      out.tex_coord = SDL_FPoint{u, v};
      return out;
    };
    SDL_Vertex q[4] = {vertex(x, y, 0, 1), vertex(x, y + h, 0, 0), vertex(x + w, y + h, 1, 0), vertex(x + w, y, 1, 1)};
    if (upright) {
      // Glyphs rastered at their drawn size stay sharp only on whole pixels.
      const float dx = std::round(q[1].position.x) - q[1].position.x;
      const float dy = std::round(q[1].position.y) - q[1].position.y;
      for (auto& v : q) {
        v.position.x += dx;
        v.position.y += dy;
      }
    }
    batch_.AddQuad(e.texture, q);
  }
  return shown || count == 0;
}

}  // namespace engine
