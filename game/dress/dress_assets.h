// Item pictures through the installed loader (null when no loader is
// installed or the picture is missing). Thumbnails: assets::Sprite.
#pragma once

#include <string>

#include "engine/core/sprite.h"

namespace game::dress_assets {

// Item picture `name` from bundle "item/" + name: a dress item ("2001"), its
// overlays ("2001light", "16002line") and its frames ("4008_1").
engine::SpritePtr Item(const std::string& name);

}  // namespace game::dress_assets
