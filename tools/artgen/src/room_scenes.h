// The room studio's backgrounds: one full scene per theme. Every scene keeps
// its lower middle calm (a plain floor, a path, a rug), because the room
// studio stands dolls there and players drop stickers over it; the detail
// sits round the edges and up the walls.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/artgen/src/gfx.h"

namespace artgen {

// Every theme a background can name, in the order unnamed backgrounds take them.
const std::vector<std::string>& BgThemes();

// Draws `theme` over the whole W x H canvas (an unknown theme draws the
// bedroom). `tint` washes the walls and the sky (white keeps them as drawn);
// `seed` places the scattered details, so the same seed gives the same picture.
void DrawRoomBg(cairo_t* cr, double W, double H, const std::string& theme, Color tint, uint64_t seed);

}  // namespace artgen
