// Pictures and item templates through the installed loader
// (with none installed, templates load straight from the built-in resources
// and pictures are absent).
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/sprite.h"

namespace game::assets {

// The bundle of die faces, cell and reward pictures.
inline constexpr const char* kCommonBundle = "dicecommon";
// The bundle of suit pictures, one sprite per suit named by its ID in decimal.
inline constexpr const char* kSuitBundle = "bookSuit";

engine::SpritePtr Sprite(const std::string& bundle, const std::string& name);
// A picture of the common bundle.
engine::SpritePtr Common(const std::string& name);
const engine::GameObject* Prefab(const std::string& path);
// Prefab, instantiated under `parent`; null when the template is missing.
engine::GameObject* InstantiatePrefab(const std::string& path, engine::GameObject* parent);

}  // namespace game::assets
