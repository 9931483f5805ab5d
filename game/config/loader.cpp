#include "game/config/loader.h"

#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/front/sprite_bundles.h"
#include "game/core/panel.h"

namespace game {
namespace {

struct RendererSlot {
  SDL_Renderer* renderer = nullptr;
  std::shared_ptr<engine::TextureRegistry> registry;
};

RendererSlot& Renderer() {
  static RendererSlot slot;
  return slot;
}

}  // namespace

void LoaderManager::Init(std::unique_ptr<ILoader> newLoader) {
  loader = std::move(newLoader);
  if (engine::GameObject* host = PanelController::RoutineHost()) {
    engine::StartRoutineDetached(*host, loader->Init());
  }
}

AssetBundleLoader::AssetBundleLoader() = default;
AssetBundleLoader::~AssetBundleLoader() = default;

void AssetBundleLoader::SetRenderer(SDL_Renderer* renderer, std::shared_ptr<engine::TextureRegistry> registry) {
  Renderer().renderer = renderer;
  Renderer().registry = std::move(registry);
}

engine::Routine AssetBundleLoader::Init() {
  // Nothing is preloaded; bundles open on first use.
  co_await engine::NextFrame();
}

const engine::GameObject* AssetBundleLoader::LoadPrefab(const std::string& path) {
  auto it = templateCache.find(path);
  if (it != templateCache.end()) return it->second.get();
  std::shared_ptr<engine::GameObject> loaded;
  try {
    if (auto text = engine::Resources::ReadBuiltinText(path, ".json")) {
      loaded = std::shared_ptr<engine::GameObject>(engine::Templates::Parse(*text, path + ".json"));
    } else {
      engine::Log::Error("template '{}' not found", path);
    }
  } catch (const std::exception& e) {
    engine::Log::Error("template '{}': {}", path, e.what());
  }
  // Cached even when missing: each path is looked up at most once.
  templateCache.emplace(path, loaded);
  return loaded.get();
}

std::shared_ptr<engine::SpriteBundle> AssetBundleLoader::LoadBundle(const std::string& name) {
  auto it = bundleCache.find(name);
  if (it != bundleCache.end()) return it->second;
  // Bundle names are made from table fields: they may not leave the folder.
  if (!engine::Resources::StaysInside(name)) {
    engine::Log::Error("sprite bundle '{}' refused: the name leads out of the streaming folder", name);
    return nullptr;
  }
  auto bundle = engine::SpriteBundle::Open(name, Renderer().renderer, Renderer().registry);
  // A bundle that failed to open is not cached, so the next request tries again.
  if (bundle) bundleCache.emplace(name, bundle);
  return bundle;
}

engine::SpritePtr AssetBundleLoader::GetSpriteFromAB(const std::string& bundleName, const std::string& spriteName) {
  auto bundle = LoadBundle("thumb/" + bundleName);
  return bundle ? bundle->GetSprite(spriteName) : nullptr;
}

engine::SpritePtr AssetBundleLoader::GetABSprite(const std::string& name) {
  auto bundle = LoadBundle("item/" + name);
  return bundle ? bundle->GetSprite(name) : nullptr;
}

void AssetBundleLoader::UnloadUnUsedAtlas(bool unloadAllLoadedObjects) {
  for (auto& [name, bundle] : bundleCache) bundle->Unload(unloadAllLoadedObjects);
  bundleCache.clear();
  templateCache.clear();
  // Then whatever nothing references any more: bundles opened for templates
  // whose screens have gone, with their pictures. (Images still showing a
  // sprite released above resolve it again when next drawn.)
  if (engine::SpriteSource* source = engine::SpriteSource::Get()) source->ReleaseUnused();
}

}  // namespace game
