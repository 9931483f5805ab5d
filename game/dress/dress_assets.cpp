/*
 * Asks the currently installed loader for an item picture; nothing is cached here between calls.
 */
#include "game/dress/dress_assets.h"

#include "game/config/loader.h"

namespace game::dress_assets {

engine::SpritePtr Item(const std::string& name) {
  ILoader* loader = LoaderManager::Instance().loader.get();
  return loader ? loader->GetABSprite(name) : nullptr;
}

}  // namespace game::dress_assets
