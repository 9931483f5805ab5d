// The room studio's stickers: decorations a player places in a room, and the
// speech bubbles that carry a doll's words.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "tools/artgen/src/gfx.h"

namespace artgen {

// The decoration kinds a room item's style may name; an unknown style falls
// back to one of these by the item's place in its category.
const std::vector<std::string>& DecoKinds();
// A decoration of `kind` on an S x S canvas, standing on the canvas' lower
// edge, in its main colour `c` with `c2` for trims.
void DrawDecoration(cairo_t* cr, const std::string& kind, double S, Color c, Color c2);
// A speech bubble of shape `kind` on a W x H canvas: `fill` inside (room for
// the text), `rim` for the outline.
void DrawBubble(cairo_t* cr, int kind, double W, double H, Color fill, Color rim);

// A word sticker: `text` in lettering of colour `c` on a W x H canvas.
void DrawWordSticker(cairo_t* cr, const std::string& text, double W, double H, Color c);

}  // namespace artgen
