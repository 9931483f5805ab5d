// Loading pictures and item templates.
//
// Pictures of dress items, room items, suits and board art come from sprite
// bundles in the streaming-assets folder, opened on first use and cached;
// item templates (list rows, board cells, dolls) come from the built-in
// resources and are cached too. Everything goes through one ILoader held by
// LoaderManager; the start-up sequence installs an AssetBundleLoader.
// Panels load their own templates directly, not through the loader.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/sprite.h"
#include "game/core/singleton.h"

struct SDL_Renderer;

namespace engine {
class SpriteBundle;
class TextureRegistry;
}  // namespace engine

namespace game {

class ILoader {
 public:
  virtual ~ILoader() = default;
  // The loader's start routine (run on the launcher).
  virtual engine::Routine Init() = 0;
  // A template by resource path; null when missing. Callers instantiate it.
  virtual const engine::GameObject* LoadPrefab(const std::string& path) = 0;
  // Sprite `spriteName` of bundle "thumb/" + bundleName; null when missing.
  virtual engine::SpritePtr GetSpriteFromAB(const std::string& bundleName, const std::string& spriteName) = 0;
  // The item picture `name` from bundle "item/" + name; null when missing.
  virtual engine::SpritePtr GetABSprite(const std::string& name) = 0;
  // Drops every cached bundle and template; with true, sprites taken from the
  // bundles are released too (they stop drawing even where still shown).
  virtual void UnloadUnUsedAtlas(bool unloadAllLoadedObjects) = 0;
};

class LoaderManager : public SingleTon<LoaderManager> {
 public:
  std::unique_ptr<ILoader> loader;

  // Installs `newLoader` and starts its start routine on the launcher.
  void Init(std::unique_ptr<ILoader> newLoader);
};

class AssetBundleLoader final : public ILoader {
 public:
  AssetBundleLoader();
  ~AssetBundleLoader() override;

  engine::Routine Init() override;
  const engine::GameObject* LoadPrefab(const std::string& path) override;
  engine::SpritePtr GetSpriteFromAB(const std::string& bundleName, const std::string& spriteName) override;
  engine::SpritePtr GetABSprite(const std::string& name) override;
  void UnloadUnUsedAtlas(bool unloadAllLoadedObjects) override;

  // The renderer that decodes sprites into textures (null: sizes only, for
  // headless runs that never draw). Set by the front end before start-up.
  static void SetRenderer(SDL_Renderer* renderer, std::shared_ptr<engine::TextureRegistry> registry);

  // Bundles by the name they were asked for ("thumb/dicecommon").
  std::map<std::string, std::shared_ptr<engine::SpriteBundle>> bundleCache;
  // Templates by resource path; a missing template is cached as null.
  std::map<std::string, std::shared_ptr<engine::GameObject>> templateCache;

 private:
  std::shared_ptr<engine::SpriteBundle> LoadBundle(const std::string& name);
};

}  // namespace game
