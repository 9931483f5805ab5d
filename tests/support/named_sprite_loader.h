// A loader whose pictures are named sprites of a given size, with no pixels:
// a test sees which picture an image shows, and can make some of them missing.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/core/math.h"
#include "engine/core/sprite.h"
#include "engine/core/template.h"
#include "game/config/loader.h"

namespace test_support {

// Every name resolves (160 x 160 for thumbnails, ItemSize() for item
// pictures) unless it is listed in `missing`.
class NamedSpriteLoader : public game::ILoader {
 public:
  std::set<std::string> missing;
  int unloads = 0;

  engine::Routine Init() override { co_return; }
  const engine::GameObject* LoadPrefab(const std::string& path) override { return engine::Templates::Load(path); }
  engine::SpritePtr GetSpriteFromAB(const std::string& bundle, const std::string& name) override {
    return Make("thumb/" + bundle, name, {160, 160});
  }
  engine::SpritePtr GetABSprite(const std::string& name) override { return Make("item/" + name, name, ItemSize(name)); }
  void UnloadUnUsedAtlas(bool) override { ++unloads; }

 protected:
  // An item picture's size: the doll canvas unless a suite knows better.
  virtual engine::Vector2 ItemSize(const std::string&) const { return {600, 1100}; }

 private:
  engine::SpritePtr Make(const std::string& bundle, const std::string& name, engine::Vector2 size) const {
    if (missing.count(name)) return nullptr;
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    s->bundle = bundle;
    s->width = size.x;
    s->height = size.y;
    s->trim = {0, 0, size.x, size.y};
    return s;
  }
};

}  // namespace test_support
