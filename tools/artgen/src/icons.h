// Small pictures shared by the board, the rewards and the UI kit. Each draws
// centred on (cx, cy) scaled to `size` (the picture's full width).
#pragma once

#include <cairo.h>

#include <string>

#include "tools/artgen/src/gfx.h"

namespace artgen {

void DrawCoin(cairo_t* cr, double cx, double cy, double size);
void DrawCoinPile(cairo_t* cr, double cx, double cy, double size, int coins);
void DrawTicket(cairo_t* cr, double cx, double cy, double size, Color color, bool wish);
void DrawWheelIcon(cairo_t* cr, double cx, double cy, double size);
void DrawGiftBox(cairo_t* cr, double cx, double cy, double size, Color box, Color ribbon, int state);  // 0 locked, 1 openable, 2 opened
void DrawLock(cairo_t* cr, double cx, double cy, double size);
void DrawTwinkle(cairo_t* cr, double cx, double cy, double size, Color color);
void DrawBigStar(cairo_t* cr, double cx, double cy, double size, Color color);
void DrawDressIcon(cairo_t* cr, double cx, double cy, double size, Color color);
void DrawHand(cairo_t* cr, double cx, double cy, double size);
void DrawDie(cairo_t* cr, double cx, double cy, double size, int face, double angle = 0, double squash = 1);
void DrawVideoBadge(cairo_t* cr, double cx, double cy, double size);
// Bubbly text (word stickers, letters, titles): thick outline, gloss.
void BubbleText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Color fill, Color outline);

// Glyph icons for buttons and tabs (line art on a transparent ground).
void DrawGlyph(cairo_t* cr, const std::string& name, double cx, double cy, double size, Color color);

}  // namespace artgen
