/*
 * Looks pictures and templates up through the loader installed at the moment of the call. Without
 * one, pictures come back null and templates are loaded from the engine's built-in store. Callers
 * must be ready for null.
 */
#include "game/core/shared/assets.h"

#include "engine/base/log.h"
#include "engine/core/template.h"
#include "game/config/loader.h"

namespace game::assets {

engine::SpritePtr Sprite(const std::string& bundle, const std::string& name) {
  ILoader* loader = LoaderManager::Instance().loader.get();
  return loader ? loader->GetSpriteFromAB(bundle, name) : nullptr;
}

engine::SpritePtr Common(const std::string& name) { return Sprite(kCommonBundle, name); }

const engine::GameObject* Prefab(const std::string& path) {
  // Only the fallback below turns an exception into null; one thrown by the loader reaches the
  // caller.
  if (ILoader* loader = LoaderManager::Instance().loader.get()) return loader->LoadPrefab(path);
  try {
    return engine::Templates::Load(path);
  } catch (const std::exception& e) {
    engine::Log::Error("template '{}': {}", path, e.what());
    return nullptr;
  }
}

engine::GameObject* InstantiatePrefab(const std::string& path, engine::GameObject* parent) {
  const engine::GameObject* tmpl = Prefab(path);
  return tmpl ? engine::Instantiate(*tmpl, parent) : nullptr;
}

}  // namespace game::assets
