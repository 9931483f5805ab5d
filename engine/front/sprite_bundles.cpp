#include "engine/front/sprite_bundles.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/front/web.h"

namespace engine {
namespace {

// The texture behind a sprite; destroyed with the last holder unless the
// sprite was released (then it is already gone).
// A sprite's texture, decoded from its PNG the first time it is drawn: a
// template full of pictures (a whole list, both language variants of a
// cover) costs nothing until something shows them.
struct TextureHolder {
  SDL_Texture* texture = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::shared_ptr<const std::vector<uint8_t>> file;  // until decoded
  uint32_t offset = 0, length = 0;
  bool failed = false;
  bool warnedNoRenderer = false;
  ~TextureHolder() {
    if (texture) SDL_DestroyTexture(texture);
  }
};

// Width and height from a PNG's header (IHDR), without decoding it.
bool PngSize(const uint8_t* p, size_t n, int& w, int& h) {
  static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (n < 24 || !std::equal(sig, sig + 8, p)) return false;
  auto be = [&](size_t o) {
    return static_cast<uint32_t>(p[o]) << 24 | static_cast<uint32_t>(p[o + 1]) << 16 |
           static_cast<uint32_t>(p[o + 2]) << 8 | p[o + 3];
  };
  const uint32_t uw = be(16), uh = be(20);
  if (uw == 0 || uh == 0 || uw > 16384 || uh > 16384) return false;
  w = static_cast<int>(uw);
  h = static_cast<int>(uh);
  return true;
}

}  // namespace

SDL_Texture* EnsureSpriteTexture(Sprite& sprite) {
  if (sprite.released) return nullptr;
  if (sprite.texture) return static_cast<SDL_Texture*>(sprite.texture);
  auto holder = std::static_pointer_cast<TextureHolder>(sprite.keepAlive);
  if (!holder || holder->failed) return nullptr;
  if (!holder->renderer) {
    // Opened for sizes only (headless tools); drawing it is a wiring mistake.
    if (!holder->warnedNoRenderer) {
      Log::Warn("sprite '{}' of bundle '{}' cannot be drawn: its bundle was opened without a renderer", sprite.name,
                sprite.bundle);
      holder->warnedNoRenderer = true;
    }
    return nullptr;
  }
  if (!holder->file) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(holder->file->data() + holder->offset, static_cast<int>(holder->length));
  SDL_Surface* surface = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
  if (!surface) {
    Log::Error("sprite '{}' in bundle '{}' cannot be decoded: {}", sprite.name, sprite.bundle, IMG_GetError());
    holder->failed = true;  // said once; the sprite then draws nothing
    holder->file.reset();
    return nullptr;
  }
  holder->texture = SDL_CreateTextureFromSurface(holder->renderer, surface);
  SDL_FreeSurface(surface);
  holder->file.reset();
  if (!holder->texture) {
    Log::Error("sprite '{}' in bundle '{}': no texture: {}", sprite.name, sprite.bundle, SDL_GetError());
    holder->failed = true;
    return nullptr;
  }
  SDL_SetTextureBlendMode(holder->texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(holder->texture, SDL_ScaleModeLinear);
  sprite.texture = holder->texture;
  return holder->texture;
}

void ReleaseSprite(Sprite& sprite) {
  sprite.released = true;
  if (auto holder = std::static_pointer_cast<TextureHolder>(sprite.keepAlive)) {
    if (holder->texture) SDL_DestroyTexture(holder->texture);
    holder->texture = nullptr;
  }
  sprite.texture = nullptr;
  sprite.keepAlive.reset();
}

void TextureRegistry::Add(const SpritePtr& sprite) {
  // Forget sprites that died on their own, so the list does not grow forever.
  if (sprites_.size() > 64 && sprites_.size() % 64 == 0) {
    std::erase_if(sprites_, [](const std::weak_ptr<Sprite>& w) { return w.expired(); });
  }
  sprites_.push_back(sprite);
}

void TextureRegistry::ReleaseAll() {
  for (auto& w : sprites_) {
    if (auto s = w.lock()) ReleaseSprite(*s);
  }
  sprites_.clear();
}

size_t TextureRegistry::liveCount() {
  size_t n = 0;
  for (auto& w : sprites_) {
    if (auto s = w.lock(); s && !s->released) ++n;
  }
  return n;
}

std::shared_ptr<SpriteBundle> SpriteBundle::Open(std::string_view bundleName, SDL_Renderer* renderer,
                                                 std::shared_ptr<TextureRegistry> registry) {
  const std::string path = Resources::StreamingRoot() + "/" + BundleFileName(bundleName);
  std::shared_ptr<SpriteBundle> b(new SpriteBundle());
  std::string why;
  auto bytes = std::make_shared<std::vector<uint8_t>>();
  if (!ReadWholeFile(path, *bytes, &why) && !(FetchStreamingFile(path) && ReadWholeFile(path, *bytes, &why))) {
    Log::Warn("sprite bundle '{}' missing: {}", bundleName, why);
    return nullptr;
  }
  b->file_ = bytes;
  auto index = BundleIndex::Parse(*b->file_, &why);
  if (!index) {
    Log::Error("sprite bundle '{}' ({}) is unusable: {}", bundleName, path, why);
    return nullptr;
  }
  b->index_ = std::move(*index);
  b->name_ = std::string(bundleName);
  b->renderer_ = renderer;
  b->registry_ = registry ? std::move(registry) : std::make_shared<TextureRegistry>();
  return b;
}

SpriteBundle::~SpriteBundle() = default;

std::vector<std::string> SpriteBundle::SpriteNames() const {
  std::vector<std::string> names;
  for (auto& e : index_.entries()) names.push_back(e.name);
  return names;
}

SpritePtr SpriteBundle::GetSprite(std::string_view spriteName) {
  if (unloaded_) return nullptr;
  if (auto it = sprites_.find(spriteName); it != sprites_.end()) return it->second;
  const BundleEntry* e = index_.Find(spriteName);
  if (!e) return nullptr;

  auto sprite = std::make_shared<Sprite>();
  sprite->name = e->name;
  sprite->bundle = name_;
  sprite->width = static_cast<float>(e->nativeWidth);
  sprite->height = static_cast<float>(e->nativeHeight);
  sprite->pivot = Vector2(e->pivotX, e->pivotY);
  int w = 0, h = 0;
  if (e->length > 0) {
    const uint8_t* png = file_->data() + e->offset;
    if (!PngSize(png, e->length, w, h)) {
      Log::Error("sprite '{}' in bundle '{}' is not a PNG", e->name, name_);
      return nullptr;
    }
    auto holder = std::make_shared<TextureHolder>();
    if (renderer_) {
      holder->renderer = renderer_;
      holder->file = file_;
      holder->offset = e->offset;
      holder->length = e->length;
    }
    sprite->keepAlive = holder;
  }
  // The file keeps trim offsets from the top-left; sprites measure from the lower-left.
  sprite->trim = Rect{static_cast<float>(e->trimX), static_cast<float>(e->nativeHeight - e->trimY - h),
                      static_cast<float>(w), static_cast<float>(h)};
  sprites_.emplace(e->name, sprite);
  registry_->Add(sprite);
  return sprite;
}

void SpriteBundle::Unload(bool releaseSprites) {
  if (releaseSprites) {
    for (auto& [n, s] : sprites_) ReleaseSprite(*s);
  }
  sprites_.clear();
  // Sprites handed out and not drawn yet keep their own share of the bytes.
  file_.reset();
  index_ = BundleIndex();
  unloaded_ = true;
}

BundleSpriteSource::BundleSpriteSource(SDL_Renderer* renderer)
    : renderer_(renderer), registry_(std::make_shared<TextureRegistry>()) {}

BundleSpriteSource::~BundleSpriteSource() { ReleaseEverything(); }

std::shared_ptr<SpriteBundle> BundleSpriteSource::Bundle(std::string_view bundleName) {
  if (auto it = bundles_.find(bundleName); it != bundles_.end()) return it->second;
  auto b = SpriteBundle::Open(bundleName, renderer_, registry_);
  if (b) bundles_.emplace(std::string(bundleName), b);  // failures are not cached: retried next time
  return b;
}

SpritePtr BundleSpriteSource::GetSprite(std::string_view bundle, std::string_view name) {
  auto b = Bundle(bundle);
  return b ? b->GetSprite(name) : nullptr;
}

void BundleSpriteSource::UnloadAll(bool releaseSprites) {
  for (auto& [n, b] : bundles_) b->Unload(releaseSprites);
  bundles_.clear();
}

void BundleSpriteSource::ReleaseEverything() {
  UnloadAll(true);
  registry_->ReleaseAll();
}

}  // namespace engine
