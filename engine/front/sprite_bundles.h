// Sprite bundles at run time.
//
// A bundle is a file of named PNG sprites (engine/base/bundle.h) at
//   <streaming assets>/<lower-case bundle name>.bytes
// Opening reads and checks the whole file; a sprite's PNG is decoded into a
// texture the first time the sprite is drawn (EnsureSpriteTexture), so asking
// for many sprites costs little until they are shown. A truncated or corrupt file
// opens as missing, with one log line giving the reason; a later request
// tries the file again.
//
// Unloading a bundle with releaseSprites set frees the textures of every
// sprite taken from it and marks those sprites released, so a sprite obtained
// earlier no longer draws even where it is still shown; asking again after
// that returns a new sprite from the reopened file.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/bundle.h"
#include "engine/core/sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TextureRegistry;

class SpriteBundle {
 public:
  // Null when the file is missing or not a valid bundle (logged).
  // renderer may be null: sprites then carry sizes but no texture.
  static std::shared_ptr<SpriteBundle> Open(std::string_view bundleName, SDL_Renderer* renderer,
                                            std::shared_ptr<TextureRegistry> registry = nullptr);
  ~SpriteBundle();

  const std::string& name() const { return name_; }
  // Sprite names in the bundle, sorted.
  std::vector<std::string> SpriteNames() const;
  // The sprite by name (the same object on every call until unloaded); null
  // when the bundle has no such sprite or its picture cannot be decoded.
  SpritePtr GetSprite(std::string_view spriteName);
  // Drops the file's bytes; with releaseSprites also every texture handed out.
  void Unload(bool releaseSprites);
  bool unloaded() const { return unloaded_; }

 private:
  SpriteBundle() = default;
  std::string name_;
  std::shared_ptr<std::vector<uint8_t>> file_;
  BundleIndex index_;
  SDL_Renderer* renderer_ = nullptr;
  std::shared_ptr<TextureRegistry> registry_;
  std::map<std::string, SpritePtr, std::less<>> sprites_;
  bool unloaded_ = false;
};

// Keeps track of every live sprite texture so that all of them can be freed
// before the renderer goes away (sprites may outlive the front end inside
// scene objects; they then read as released).
class TextureRegistry {
 public:
  void Add(const SpritePtr& sprite);
  // Frees every live texture and marks its sprite released.
  void ReleaseAll();
  size_t liveCount();

 private:
  std::vector<std::weak_ptr<Sprite>> sprites_;
};

// Frees a sprite's texture and marks it released (safe to call twice).
void ReleaseSprite(Sprite& sprite);

// The sprite's texture, decoding its picture on the first call. Null for a
// released sprite, one without pixels, one from a bundle opened without a
// renderer, or one whose picture cannot be decoded (logged once).
SDL_Texture* EnsureSpriteTexture(Sprite& sprite);

// The sprite source templates resolve through: opens bundles on first use and
// keeps them until UnloadAll.
class BundleSpriteSource final : public SpriteSource {
 public:
  explicit BundleSpriteSource(SDL_Renderer* renderer);
  ~BundleSpriteSource() override;

  SpritePtr GetSprite(std::string_view bundle, std::string_view name) override;
  // The open bundle (opening it if needed); null when it cannot be opened.
  std::shared_ptr<SpriteBundle> Bundle(std::string_view bundleName);
  void UnloadAll(bool releaseSprites);
  // Frees every texture handed out by any bundle (shutdown).
  void ReleaseEverything();
  const std::shared_ptr<TextureRegistry>& registry() const { return registry_; }

 private:
  SDL_Renderer* renderer_;
  std::shared_ptr<TextureRegistry> registry_;
  std::map<std::string, std::shared_ptr<SpriteBundle>, std::less<>> bundles_;
};

}  // namespace engine
