// Pieces the room backgrounds are built from. Scenes draw in a fixed design
// space of kW x kH (the shipped background size); DrawRoomBg scales that onto
// the canvas, so a scene never has to think about other sizes.
#pragma once

#include <cairo.h>

#include <initializer_list>
#include <utility>

#include "tools/artgen/src/catalog_util.h"
#include "tools/artgen/src/gfx.h"
#include "tools/artgen/src/icons.h"

namespace artgen::scene {

constexpr double kW = 1080, kH = 1920;

// What every scene gets: the wash colour and its own random numbers.
struct Ctx {
  cairo_t* cr;
  Color tint;
  Rand& r;
};

// Fills the current path with a vertical gradient through several (offset,
// colour) stops between y0 and y1; the path is consumed.
void FillStops(cairo_t* cr, double y0, double y1, std::initializer_list<std::pair<double, Color>> stops);
// A soft round light (alpha falls to nothing at radius r).
void Glow(cairo_t* cr, double x, double y, double r, Color c, double alpha);
// An elliptic light, e.g. a pool of lamplight on a floor.
void GlowEllipse(cairo_t* cr, double x, double y, double rx, double ry, Color c, double alpha);
// The soft dark pool under something standing on the ground.
void GroundShadow(cairo_t* cr, double x, double y, double rx, double ry, double alpha);
// A light beam from (x0, y0) widening to w1 at y1.
void Beam(cairo_t* cr, double x0, double y0, double w0, double x1, double y1, double w1, Color c, double alpha);
// A plump cloud with a shaded belly; s is about a third of its width.
void Puff(cairo_t* cr, double x, double y, double s, Color c, double alpha);
// A band of rolling hills from a wavy top line at about y down to the bottom.
void Hills(cairo_t* cr, double y, double amp, double waves, double phase, Color top, Color bottom);
// A gathered drape hanging from (x, top), w wide, h long, tied back when tie
// is between 0 and 1 (as a fraction of h); side -1 hangs on the left of a
// window (folds sweep right), +1 on the right.
void Curtain(cairo_t* cr, double x, double top, double w, double h, Color c, int side, double tie);
// A string of round bulbs sagging from (x0, y0) to (x1, y1).
void FairyLights(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, int bulbs);
// Wooden boards in perspective from the horizon to the bottom.
void Planks(cairo_t* cr, double horizon, Color wood);
// A chequered floor in perspective from the horizon to the bottom.
void Tiles(cairo_t* cr, double horizon, Color a, Color b, int columns, int rows);
// A fir tree standing at (x, base), h tall, with snow on its tiers if asked.
void Pine(cairo_t* cr, double x, double base, double h, Color leaf, bool snow);
// A round leafy tree standing at (x, base), s tall.
void LeafyTree(cairo_t* cr, double x, double base, double s, Color leaf, Color trunk);
// A five-petalled flower with a yellow heart.
void Flower(cairo_t* cr, double x, double y, double s, Color petal);
// Darkens the picture's edges so the eye rests on the middle.
void Vignette(cairo_t* cr, Color c, double alpha);
// A scatter of small twinkles over a box.
void Twinkles(cairo_t* cr, Rand& r, int n, double x0, double y0, double x1, double y1, double s0, double s1, Color c);

// The scenes themselves, each over the whole design space.
void Bedroom(Ctx& c);
void Cafe(Ctx& c);
void Castle(Ctx& c);
void Stage(Ctx& c);
void Classroom(Ctx& c);
void Garden(Ctx& c);
void Beach(Ctx& c);
void Night(Ctx& c);
void Candy(Ctx& c);
void Forest(Ctx& c);
void Snow(Ctx& c);
void Underwater(Ctx& c);
void City(Ctx& c);
void CloudPalace(Ctx& c);

}  // namespace artgen::scene
