// Room decorations and speech bubbles, drawn in the house style.
#include "tools/artgen/src/room_deco.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "tools/artgen/src/catalog_util.h"
#include "tools/artgen/src/icons.h"

namespace artgen {
namespace {

// ---- Shading kit ------------------------------------------------------------
// Light falls from the upper left on every decoration: a lit side, a shadow
// side, a soft contact shadow where the thing stands, outlines in a darker
// shade of each part's own colour.

// Fills the current path: a gradient from a lit top to a shaded foot, a
// highlight down the left, a shadow down the right and along the bottom, then
// the outline. The path is consumed.
void Solid(cairo_t* cr, Color fill, double lw = 4) {
  // The path is copied first because the cairo_clip below consumes it. The copy is appended again
  // at the end so that the outline is stroked last, over the shading. The copy is owned here and
  // has to go back to cairo_path_destroy.
  cairo_path_t* path = cairo_copy_path(cr);
  double x0, y0, x1, y1;
  // The extents cover the bare path without any line width, and the gradients below are spread
  // over them. A shape from x 100 to x 200 has its brightest highlight at 114, has lost it by 132
  // and begins to darken at 160.
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  FillVGrad(cr, Lighter(fill, 0.24), Darker(fill, 0.06), y0, y1);
  cairo_save(cr);
  // The clip is made from the path that FillVGrad was just given, so this relies on FillVGrad
  // filling without clearing the path.
  cairo_clip(cr);
  const Color dark = Darker(fill, 0.6);
  cairo_pattern_t* side = cairo_pattern_create_linear(x0, 0, x1, 0);
  cairo_pattern_add_color_stop_rgba(side, 0.0, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(side, 0.14, 1, 1, 1, 0.32);
  cairo_pattern_add_color_stop_rgba(side, 0.32, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(side, 0.6, dark.r, dark.g, dark.b, 0.0);
  cairo_pattern_add_color_stop_rgba(side, 1.0, dark.r, dark.g, dark.b, 0.3);
  cairo_set_source(cr, side);
  // cairo_paint covers the whole surface, so it is the clip that keeps the tint inside the shape.
  // The pattern can be destroyed straight afterwards because the context holds its own reference
  // while it is the source.
  cairo_paint(cr);
  cairo_pattern_destroy(side);
  cairo_pattern_t* foot = cairo_pattern_create_linear(0, y0, 0, y1);
  // There is no stop before 0.62, and cairo carries the first stop's colour backwards, so the
  // upper 62 percent of the height gets no tint. For a shape from y 0 to y 100 the shade grows
  // from nothing at 62 to its full 0.2 at 100.
  cairo_pattern_add_color_stop_rgba(foot, 0.62, dark.r, dark.g, dark.b, 0.0);
  cairo_pattern_add_color_stop_rgba(foot, 1.0, dark.r, dark.g, dark.b, 0.2);
  cairo_set_source(cr, foot);
  cairo_paint(cr);
  cairo_pattern_destroy(foot);
  // The clip has to go before the outline is stroked. With it still in force the outer half of the
  // line would be cut away, and a 4 px outline would show only 2 px.
  cairo_restore(cr);
  cairo_new_path(cr);
  // The current path is not part of what cairo_save and cairo_restore keep, so the shape has to be
  // put back by hand. The copy holds user space coordinates, which fit because the transformation
  // is the same as when it was taken.
  cairo_append_path(cr, path);
  cairo_path_destroy(path);
  cairo_set_line_width(cr, lw);
  SetColor(cr, WithAlpha(Darker(fill, 0.5), 0.95));
  cairo_stroke(cr);
}

// A soft elliptic spot of colour fading to nothing at its rim (gloss, glow).
void Glow(cairo_t* cr, double x, double y, double rx, double ry, Color c, double alpha) {
  // The translation and scale turn a unit circle into the wanted ellipse, and the radial gradient
  // is stretched with it, so its rim falls exactly on the edge. Both radii must be non-zero: a
  // zero scale puts the cairo context into an error state, after which it ignores further drawing.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  // The arc joins on to whatever path is pending, and the fill then paints and clears the lot.
  // Callers should finish their own path first, or build it again afterwards as the lit window in
  // CastleTower does.
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// A Glow in white. The opacity falls from alpha at the centre to zero at the rim, so the highlight
// shows no edge, and the ellipse should be made a little larger than the shine that is meant to be
// seen.
void Gloss(cairo_t* cr, double x, double y, double rx, double ry, double alpha = 0.7) {
  Glow(cr, x, y, rx, ry, Hex("ffffff"), alpha);
}

// The soft pool of shadow under something standing at (x, y).
void Ground(cairo_t* cr, double x, double y, double rx, double ry = 12) {
  // This paints over what is already on the canvas, so it is called before the parts that stand on
  // it; they then hide the middle and leave the soft rim showing round the foot.
  Glow(cr, x, y, rx, ry, Hex("5a3350"), 0.32);
}

// A white streak of light along a curve (glass, lacquer, satin).
void Streak(cairo_t* cr, double x0, double y0, double xm, double ym, double x1, double y1, double w, double alpha = 0.75) {
  cairo_move_to(cr, x0, y0);
  // Both control points are the same, so the curve is drawn towards (xm, ym) without reaching it:
  // its midpoint is an eighth of each end plus three quarters of the control. On the sofa, (70,
  // 100), (110, 86), (150, 86) passes through about (110, 87.8).
  cairo_curve_to(cr, xm, ym, xm, ym, x1, y1);
  Line(cr, WithAlpha(Hex("ffffff"), alpha), w);
}

// Strokes the current path as a round rod w wide in colour c inside a rim
// of its darker shade (legs, handles, tails). The path is consumed.
void Rod(cairo_t* cr, Color c, double w, double rim, double dark = 0.45) {
  // The darker stroke goes down first and the narrower one covers its middle. With w 8 and rim 3
  // the first is 14 wide, which leaves 3 px of rim on either side. The preserved path is what lets
  // the second stroke follow the same line.
  cairo_set_line_width(cr, w + 2 * rim);
  SetColor(cr, Darker(c, dark));
  cairo_stroke_preserve(cr);
  Line(cr, c, w);
}

// Wood grain across a box: gently waving lines and a knot, in the wood's
// darker shade. Draw it inside a clip of the board.
void Grain(cairo_t* cr, double x0, double y0, double x1, double y1, Color wood, int lines, bool vertical = false) {
  const Color g = WithAlpha(Darker(wood, 0.45), 0.35);
  for (int i = 0; i < lines; ++i) {
    // The half step centres the lines in equal strips, so two lines lie at a quarter and three
    // quarters of the board. The swing of the wave goes through 2.5, 3.5 and 4.5 px in turn so
    // that neighbouring lines do not run parallel.
    const double t = (i + 0.5) / lines, wave = 2.5 + (i % 3);
    if (vertical) {
      const double x = x0 + (x1 - x0) * t;
      cairo_move_to(cr, x, y0);
      cairo_curve_to(cr, x + wave, y0 + (y1 - y0) * 0.33, x - wave, y0 + (y1 - y0) * 0.66, x + (i % 2 ? 1 : -1), y1);
    } else {
      const double y = y0 + (y1 - y0) * t;
      cairo_move_to(cr, x0, y);
      cairo_curve_to(cr, x0 + (x1 - x0) * 0.33, y - wave, x0 + (x1 - x0) * 0.66, y + wave, x1, y + (i % 2 ? 1 : -1));
    }
  }
  // The lines are gathered into one path and stroked together. The colour is translucent, so
  // separate strokes would come out darker wherever two lines touched.
  Line(cr, g, 1.6);
  // The knot sits off centre, at 70 percent of the length and 55 percent of the height of a lying
  // board, or 62 percent across and 40 percent down an upright one. Its longer axis follows the
  // grain.
  const double kx = vertical ? x0 + (x1 - x0) * 0.62 : x0 + (x1 - x0) * 0.7, ky = vertical ? y0 + (y1 - y0) * 0.4 : y0 + (y1 - y0) * 0.55;
  Ellipse(cr, kx, ky, vertical ? 2.5 : 6, vertical ? 6 : 2.5);
  Line(cr, g, 1.4);
}

// A fluffy outline round an ellipse: small tufts all the way round.
void Fluffy(cairo_t* cr, double x, double y, double rx, double ry, int tufts) {
  // Twice as many points as tufts are laid round the ellipse, alternately at 1.03 and 0.95 of its
  // radius, and joined as a smooth closed curve. Nine tufts give 18 points 20 degrees apart. It
  // only lays the path: the caller fills it, or gathers several for one UnionShape.
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < tufts * 2; ++i) {
    const double a = i * M_PI / tufts, k = i % 2 ? 0.95 : 1.03;
    pts.emplace_back(x + rx * k * std::cos(a), y + ry * k * std::sin(a));
  }
  SmoothClosed(cr, pts);
}

// A few short fur strokes inside a round part, in its darker shade.
void FurTufts(cairo_t* cr, double x, double y, double rx, double ry, Color fur) {
  for (int i = 0; i < 5; ++i) {
    // The five strokes start at 72 percent of the radius, at angles from -2.4 to -0.2 radians.
    // With y growing downwards that is the upper side of the part. Turning each stroke half a
    // radian off the radius makes the fur look combed instead of spiky.
    const double a = -2.4 + i * 0.55, px = x + rx * 0.72 * std::cos(a), py = y + ry * 0.72 * std::sin(a);
    cairo_move_to(cr, px, py);
    cairo_line_to(cr, px + 5 * std::cos(a + 0.5), py + 5 * std::sin(a + 0.5));
  }
  Line(cr, WithAlpha(Darker(fur, 0.35), 0.5), 2);
}

// A flat disc with neither outline nor shading, for details too small for Solid. The fill takes in
// the whole current path, so a shape still pending would be coloured too.
void Dot(cairo_t* cr, double x, double y, double r, Color c) {
  Ellipse(cr, x, y, r, r);
  SetColor(cr, c);
  cairo_fill(cr);
}

// A shiny button eye with a catch-light.
void Eye(cairo_t* cr, double x, double y, double r) {
  // The eye is 15 percent taller than it is wide, and its catch-light sits up and to the left to
  // agree with the light on the other parts. For r 8 the light has a radius of about 3 and lies
  // 2.8 left of and 3.2 above the centre.
  Ellipse(cr, x, y, r, r * 1.15);
  SetColor(cr, Hex("3b2438"));
  cairo_fill(cr);
  Dot(cr, x - r * 0.35, y - r * 0.4, r * 0.38, Hex("ffffff"));
}

// ---- Furniture ----------------------------------------------------------------

void Sofa(cairo_t* cr, Color c, Color c2) {
  // The parts go on from back to front: legs, back, skirt, seat cushions, arms, pillow. Each join
  // is hidden by the part painted after it, so changing the order would uncover the cut ends. The
  // same holds for the other pieces of furniture.
  const Color wood = Hex("c48b5c");
  Ground(cr, 150, 274, 130);
  for (double x : {60.0, 240.0}) {  // tapered legs under the skirt
    cairo_move_to(cr, x - 8, 240);
    cairo_line_to(cr, x + 8, 240);
    cairo_line_to(cr, x + 4, 274);
    cairo_line_to(cr, x - 4, 274);
    cairo_close_path(cr);
    Solid(cr, wood, 3);
  }
  // a camel back with deep buttoned tufting
  cairo_move_to(cr, 44, 204);
  cairo_line_to(cr, 44, 124);
  cairo_curve_to(cr, 44, 96, 96, 80, 150, 80);
  cairo_curve_to(cr, 204, 80, 256, 96, 256, 124);
  cairo_line_to(cr, 256, 204);
  cairo_close_path(cr);
  Solid(cr, c, 5);
  for (int row = 0; row < 2; ++row)
    for (int k = 0; k < 4 - row; ++k) {
      // The second row has one button fewer and is shifted by half a step, which gives the diamond
      // pattern: x 90, 130, 170 and 210 at y 114, then 110, 150 and 190 at y 144.
      const double x = 90 + row * 20 + k * 40, y = 114 + row * 30;
      for (int d = 0; d < 4; ++d) {  // pleats running out of each button
        // The four pleats leave the button on the diagonals, at 45, 135, 225 and 315 degrees, so
        // they point towards the buttons of the other row.
        const double a = M_PI / 4 + d * M_PI / 2;
        cairo_move_to(cr, x + 5 * std::cos(a), y + 5 * std::sin(a));
        cairo_line_to(cr, x + 13 * std::cos(a), y + 11 * std::sin(a));
      }
      Line(cr, WithAlpha(Darker(c, 0.4), 0.35), 2);
      Dot(cr, x, y, 4, Darker(c, 0.35));
      Dot(cr, x - 1.2, y - 1.2, 1.5, WithAlpha(Hex("ffffff"), 0.8));
    }
  Streak(cr, 70, 100, 110, 86, 150, 86, 5, 0.55);
  // skirt and two seat cushions with piping
  RoundRect(cr, 40, 204, 220, 42, 14);
  Solid(cr, Darker(c, 0.04), 5);
  for (int i = 0; i < 9; ++i) {
    cairo_move_to(cr, 56 + i * 24, 226);
    cairo_line_to(cr, 56 + i * 24, 244);
  }
  Line(cr, WithAlpha(Darker(c, 0.45), 0.25), 2);
  for (int i = 0; i < 2; ++i) {
    // The cushions are 84 wide and start at 66 and 150, so they meet exactly on the centre line of
    // the sofa.
    RoundRect(cr, 66 + i * 84, 168, 84, 46, 18);
    Solid(cr, Lighter(c, 0.12), 4);
    cairo_move_to(cr, 80 + i * 84, 176);
    cairo_curve_to(cr, 96 + i * 84, 171, 122 + i * 84, 171, 138 + i * 84, 176);
    Line(cr, WithAlpha(Hex("ffffff"), 0.65), 4);
  }
  // rolled arms with a scroll at the front
  for (int e : {-1, 1}) {
    // e mirrors the arm about x 150, with centres at 38 and 262. Loops over -1 and 1 do the same
    // job throughout these drawings, so an offset multiplied by e points outwards on both sides.
    const double x = 150 + e * 112;
    RoundRect(cr, x - 24, 142, 48, 104, 22);
    Solid(cr, c, 5);
    Ellipse(cr, x, 152, 24, 17);
    Solid(cr, Lighter(c, 0.1), 4);
    // cairo_arc draws a line from the current point to the start of the arc if there is one.
    // Starting a new sub-path rules out a stray line into the scroll.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, 153, 8, 0, 1.6 * M_PI);
    Line(cr, WithAlpha(Darker(c, 0.45), 0.5), 2.5);
  }
  // a throw pillow with a heart, tipped into the corner
  cairo_save(cr);
  // The pillow is drawn about its own centre at the origin and then placed, so the tilt turns
  // pillow and heart together. With y downwards a negative angle turns anticlockwise, here by
  // about 13 degrees.
  cairo_translate(cr, 100, 158);
  cairo_rotate(cr, -0.22);
  RoundRect(cr, -27, -25, 54, 50, 16);
  Solid(cr, Mix(c2, c, 0.12), 3.5);
  Heart(cr, 0, 1, 12);
  Solid(cr, Darker(c, 0.05), 2);
  cairo_restore(cr);
}

// A canopy bed seen from the side: scalloped valance, drapes tied to the
// posts, a quilted cover over a thick mattress, pillows with frills.
void Bed(cairo_t* cr, Color c, Color c2) {
  const Color frame = Mix(Hex("fffaf5"), c, 0.14), sheer = WithAlpha(Lighter(c, 0.4), 0.8);
  Ground(cr, 150, 275, 132);
  for (double x : {40.0, 262.0}) {  // drapes behind the posts, gathered by a tie
    // The sign is +1 at the left post and -1 at the right, so offsets times e lead into the bed on
    // both sides. The inner hem, x + e * 14, lands at 54 and 248.
    const double e = x < 150 ? 1 : -1;
    cairo_move_to(cr, x - e * 12, 50);
    cairo_curve_to(cr, x + e * 52, 60, x + e * 8, 150, x + e * 4, 172);
    cairo_curve_to(cr, x + e * 20, 200, x + e * 24, 230, x + e * 14, 262);
    cairo_line_to(cr, x - e * 6, 262);
    cairo_line_to(cr, x - e * 6, 50);
    cairo_close_path(cr);
    SetColor(cr, sheer);
    cairo_fill_preserve(cr);
    Line(cr, WithAlpha(Darker(c, 0.3), 0.5), 2.5);
    // Two fold lines run from the top of each drape towards the tie at y 168, where they close up,
    // so the cloth looks gathered there.
    for (int k = 1; k < 3; ++k) {
      cairo_move_to(cr, x + e * (4 + k * 10), 62);
      cairo_curve_to(cr, x + e * (10 + k * 8), 120, x + e * 6, 150, x + e * 6, 168);
    }
    Line(cr, WithAlpha(Hex("ffffff"), 0.6), 2);
  }
  for (double x : {40.0, 262.0}) {
    // The posts and their coloured ties are painted over the drapes. The tie sits at y 172, the
    // point where the drape's two curves meet at their narrowest.
    RoundRect(cr, x - 6, 48, 12, 228, 6);
    Solid(cr, frame, 3);
    Ellipse(cr, x, 172, 10, 7);
    Solid(cr, c, 2.5);
  }
  // headboard: an arch with a heart inlay
  cairo_move_to(cr, 30, 272);
  cairo_line_to(cr, 30, 126);
  cairo_curve_to(cr, 30, 96, 92, 96, 92, 126);
  cairo_line_to(cr, 92, 272);
  cairo_close_path(cr);
  Solid(cr, frame, 5);
  Heart(cr, 61, 136, 14);
  Solid(cr, Lighter(c, 0.2), 2.5);
  // a gathered skirt to the floor, the mattress, the pillows, the quilted cover
  cairo_move_to(cr, 88, 210);
  cairo_line_to(cr, 252, 210);
  cairo_line_to(cr, 252, 262);
  for (int k = 0; k < 8; ++k) {
    // The hem is laid from right to left in eight scallops of 20.5. Together they are 164, which
    // takes the edge from 252 to exactly 88, the x the outline began at, so the closing line is
    // vertical. The count and the width have to change together.
    const double x = 252 - (k + 1) * 20.5;
    cairo_curve_to(cr, x + 15, 270, x + 5, 270, x, 262);
  }
  cairo_close_path(cr);
  Solid(cr, Lighter(c, 0.5), 3.5);
  for (int k = 1; k < 8; ++k) {
    cairo_move_to(cr, 88 + k * 20.5, 222);
    cairo_line_to(cr, 88 + k * 20.5, 262);
  }
  Line(cr, WithAlpha(Darker(c, 0.2), 0.35), 2);
  RoundRect(cr, 86, 184, 180, 36, 12);
  Solid(cr, Hex("ffffff"), 4);
  // The loop counts down so that the pillow at (112, 160) is painted first and the one at (124,
  // 170) overlaps it.
  for (int i = 1; i >= 0; --i) {  // two pillows, the back one in the bed's colour
    const double x = 124 - i * 12, y = 170 - i * 10;
    RoundRect(cr, x - 30, y - 15, 60, 30, 14);
    Solid(cr, i ? Hex("ffffff") : Lighter(c, 0.45), 3);
  }
  // The outline is needed twice, once for the fill and once for the clip, and both consume the
  // path. Keeping it in a lambda makes sure the stitches are cut to the very shape that was
  // filled.
  auto cover = [&] {
    cairo_move_to(cr, 150, 174);
    cairo_curve_to(cr, 190, 166, 236, 166, 266, 176);
    cairo_line_to(cr, 268, 232);
    for (int k = 0; k < 6; ++k) {
      const double x = 268 - (k + 1) * 20;
      // Six scallops of 20 bring the lower edge from 268 back to 148, where the left side starts.
      cairo_curve_to(cr, x + 15, 242, x + 5, 242, x, 234);
    }
    cairo_line_to(cr, 148, 234);
    cairo_close_path(cr);
  };
  cover();
  Solid(cr, c, 4);
  cairo_save(cr);
  cover();
  cairo_clip(cr);
  for (int k = -4; k < 10; ++k) {  // quilting stitches
    cairo_move_to(cr, 110 + k * 24, 160);
    cairo_line_to(cr, 170 + k * 24, 240);
    cairo_move_to(cr, 170 + k * 24, 160);
    cairo_line_to(cr, 110 + k * 24, 240);
  }
  const double dash[] = {4, 4};
  // The dash pattern belongs to the drawing state, not to one stroke, so it is switched off after
  // the stitches are drawn. A pattern left on would break up the outlines that follow.
  cairo_set_dash(cr, dash, 2, 0);
  Line(cr, WithAlpha(Lighter(c, 0.6), 0.7), 1.8);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_restore(cr);
  RoundRect(cr, 146, 168, 28, 70, 12);  // the sheet folded back over the cover
  Solid(cr, Mix(c2, Hex("ffffff"), 0.5), 3);
  for (int k = 0; k < 4; ++k) Dot(cr, 160, 184 + k * 14, 3, WithAlpha(Lighter(c, 0.2), 0.9));
  // footboard, legs and the valance with a bow
  RoundRect(cr, 250, 158, 22, 118, 9);
  Solid(cr, frame, 4);
  Dot(cr, 261, 156, 8, Hex("ffd36b"));
  cairo_move_to(cr, 24, 34);
  cairo_line_to(cr, 278, 34);
  cairo_line_to(cr, 278, 58);
  for (int k = 0; k < 8; ++k) {
    // Eight scallops of 31.75 add up to 254 and bring the valance from 278 back to 24, its left
    // edge.
    const double x = 278 - (k + 1) * 31.75;
    cairo_curve_to(cr, x + 26, 74, x + 6, 74, x, 58);
  }
  cairo_close_path(cr);
  Solid(cr, c, 4);
  cairo_move_to(cr, 30, 44);
  cairo_line_to(cr, 272, 44);
  Line(cr, WithAlpha(Lighter(c, 0.6), 0.8), 3);
  // Both loops of the bow begin and end at (150, 30), and the dot painted last covers that meeting
  // point.
  for (int e : {-1, 1}) {
    cairo_move_to(cr, 150, 30);
    cairo_curve_to(cr, 150 + e * 10, 12, 150 + e * 30, 16, 150 + e * 26, 32);
    cairo_curve_to(cr, 150 + e * 22, 42, 150 + e * 8, 38, 150, 30);
    cairo_close_path(cr);
    Solid(cr, Lighter(c, 0.3), 2.5);
  }
  Dot(cr, 150, 30, 6, Darker(c, 0.1));
}

// The case is painted first and then the three compartments on top of it, each with its back, its
// books and its board. The mouldings come last and cover the raw ends of the case.
void Bookshelf(cairo_t* cr, Color c, Color c2) {
  const Color wood = Mix(c, Hex("c48b5c"), 0.45), inside = Darker(wood, 0.45);
  Ground(cr, 150, 276, 108);
  RoundRect(cr, 56, 38, 188, 232, 10);
  Solid(cr, wood, 5);
  cairo_save(cr);
  RoundRect(cr, 56, 38, 188, 232, 10);
  // The grain waves by a few pixels to either side, so it is clipped to the rounded case. The clip
  // is lifted before the books are drawn.
  cairo_clip(cr);
  Grain(cr, 58, 40, 70, 268, wood, 2, true);
  Grain(cr, 230, 40, 242, 268, wood, 2, true);
  cairo_restore(cr);
  const Color books[] = {c2, Hex("ffb7cf"), Hex("b3dcff"), Hex("b5ecd4"), Hex("d6c4ff"), Hex("fff0a0"), Hex("ff9f9f")};
  // One generator serves all three shelves, with two draws for each book. It is set up afresh with
  // the same argument on each call, so the picture repeats; adding or removing a draw changes the
  // size of the books after it.
  Rand r(7);
  for (int shelf = 0; shelf < 3; ++shelf) {
    // The compartments are 62 high and 72 apart: 52 to 114, 124 to 186 and 196 to 258. The 10 px
    // between them is the board drawn at the end of each pass.
    const double top = 52 + shelf * 72, bottom = top + 62;
    cairo_rectangle(cr, 70, top, 160, bottom - top);
    FillVGrad(cr, Darker(inside, 0.25), inside, top, bottom);
    // FillVGrad leaves the rectangle as the current path. It is dropped here, or the first book's
    // outline would take in the whole compartment.
    cairo_new_path(cr);
    double x = 74;
    int n = 0;
    // The row stops early where something else stands: at 178 on the top shelf for the leaning
    // book and the globe, and at 160 on the bottom one for the pile. The middle shelf is filled to
    // 226.
    const double end = shelf == 0 ? 178 : shelf == 1 ? 226 : 160;
    // The test looks at the left edge of the next book, so the last one may reach past `end` by up
    // to its own width.
    while (x < end) {
      const double w = 12 + r.Int(4) * 3, h = 40 + r.Int(4) * 5;
      // The start in the palette moves on by three for each shelf, so the rows begin with colours
      // 0, 3 and 6, and neighbouring books on a shelf differ.
      const Color col = books[static_cast<size_t>(n + shelf * 3) % 7];
      RoundRect(cr, x, bottom - h, w, h, 3);
      Solid(cr, col, 2.5);
      cairo_move_to(cr, x + 2, bottom - h + 7);
      cairo_line_to(cr, x + w - 2, bottom - h + 7);
      cairo_move_to(cr, x + 2, bottom - 8);
      cairo_line_to(cr, x + w - 2, bottom - 8);
      Line(cr, WithAlpha(Darker(col, 0.4), 0.6), 2);
      Dot(cr, x + w / 2, bottom - h / 2, 2, WithAlpha(Lighter(col, 0.7), 0.9));
      x += w + 1;
      ++n;
    }
    if (shelf == 0) {  // a leaning book and a little globe
      cairo_save(cr);
      // x still holds the place after the last book. The leaning one is drawn upwards from the
      // origin and turned about its lower left corner, so it keeps that corner on the shelf
      // whatever the row's width.
      cairo_translate(cr, x + 2, bottom);
      cairo_rotate(cr, 0.32);
      RoundRect(cr, 0, -46, 14, 46, 3);
      Solid(cr, books[4], 2.5);
      cairo_restore(cr);
      Ellipse(cr, 212, bottom - 28, 14, 14);
      Solid(cr, Hex("9fd0ff"), 2.5);
      Ellipse(cr, 208, bottom - 30, 6, 8);
      SetColor(cr, WithAlpha(Hex("8fd694"), 0.9));
      cairo_fill(cr);
      RoundRect(cr, 204, bottom - 10, 16, 10, 3);
      Solid(cr, Hex("ffd36b"), 2);
    } else if (shelf == 2) {  // books lying in a pile, a framed heart
      for (int k = 0; k < 3; ++k) {
        // Going up the pile the books get 6 px narrower and move 2 px to the right: 58 wide at
        // 166, 52 at 168, 46 at 170. The uneven edges keep it from looking like one block.
        RoundRect(cr, 166 + k * 2, bottom - 12 - k * 11, 58 - k * 6, 11, 3);
        Solid(cr, books[static_cast<size_t>(k + 1)], 2.5);
      }
      RoundRect(cr, 180, bottom - 60, 32, 26, 4);
      Solid(cr, Hex("ffd36b"), 2.5);
      Heart(cr, 196, bottom - 47, 7);
      Solid(cr, Hex("ff8fb1"), 1.5);
    }
    // The board is drawn after the books so that its upper edge covers the outlines at their feet.
    RoundRect(cr, 64, bottom, 172, 10, 3);
    Solid(cr, Lighter(wood, 0.08), 3);
  }
  RoundRect(cr, 46, 26, 208, 20, 8);  // crown moulding and plinth
  Solid(cr, Lighter(wood, 0.1), 4);
  RoundRect(cr, 50, 256, 200, 18, 6);
  Solid(cr, Darker(wood, 0.06), 4);
}

// A floor lamp: a pleated shade with a fringe, warm light spilling below it,
// a brass pole and a domed foot.
void Lamp(cairo_t* cr, Color c, Color c2) {
  const Color brass = Hex("e8c070");
  // The wide halo goes down before anything else, so the lamp stands in front of its own light.
  Glow(cr, 150, 108, 128, 102, Hex("fff3c4"), 0.5);
  Ground(cr, 150, 276, 62, 9);
  RoundRect(cr, 145, 118, 10, 140, 5);
  Solid(cr, brass, 3);
  Ellipse(cr, 150, 186, 10, 5);
  Solid(cr, brass, 2.5);
  cairo_move_to(cr, 102, 274);
  cairo_curve_to(cr, 102, 250, 130, 244, 150, 244);
  cairo_curve_to(cr, 170, 244, 198, 250, 198, 274);
  cairo_close_path(cr);
  Solid(cr, Mix(c2, c, 0.25), 4);
  cairo_move_to(cr, 112, 262);
  cairo_curve_to(cr, 130, 254, 170, 254, 188, 262);
  Line(cr, WithAlpha(brass, 0.9), 3);
  // This bright spot is painted before the shade, which hides its upper part. What is left below
  // the rim looks like light spilling out.
  Glow(cr, 150, 132, 62, 16, Hex("fff6c0"), 0.95);
  // The shade's outline serves for the fill and again for the clip round the pleats, since each
  // use consumes the path.
  auto shade = [&] {
    cairo_move_to(cr, 118, 36);
    cairo_line_to(cr, 182, 36);
    cairo_line_to(cr, 208, 124);
    cairo_curve_to(cr, 180, 132, 120, 132, 92, 124);
    cairo_close_path(cr);
  };
  shade();
  Solid(cr, c, 5);
  cairo_save(cr);
  shade();
  cairo_clip(cr);
  for (int k = 0; k < 9; ++k) {  // pleats
    // t is the same fraction along the top edge, 64 wide from 118, and along the bottom, 116 wide
    // from 92, so the pleats spread with the shade. The middle one, k 4, has t 0.5 and runs
    // straight down at x 150.
    const double t = (k + 0.5) / 9;
    cairo_move_to(cr, 118 + 64 * t, 36);
    cairo_line_to(cr, 92 + 116 * t, 130);
  }
  Line(cr, WithAlpha(Darker(c, 0.35), 0.3), 2);
  cairo_restore(cr);
  for (int k = 0; k < 12; ++k) {  // bead fringe
    // The beads hang along the curved rim: the sine adds nearly 4 px in the middle and almost
    // nothing at the ends. String and bead use the same offset and have to be changed together.
    const double t = (k + 0.5) / 12, x = 94 + 112 * t;
    cairo_move_to(cr, x, 126 + 4 * std::sin(t * M_PI));
    cairo_line_to(cr, x, 138 + 4 * std::sin(t * M_PI));
    Line(cr, WithAlpha(Darker(c2, 0.25), 0.8), 1.5);
    Dot(cr, x, 140 + 4 * std::sin(t * M_PI), 3, Mix(c2, c, 0.3));
  }
  RoundRect(cr, 114, 30, 72, 12, 6);
  Solid(cr, Mix(c2, c, 0.3), 3);
  cairo_move_to(cr, 94, 124);
  // A thick trim along the rim is drawn after the fringe and hides the upper ends of the bead
  // strings.
  cairo_curve_to(cr, 120, 132, 180, 132, 206, 124);
  Line(cr, Mix(c2, c, 0.3), 6);
  Dot(cr, 150, 24, 6, brass);
}

// The stalk end is at the origin and the tip at (0, -len), so angle 0 points straight up and a
// positive angle leans to the right. `width` is the reach of the control points: the blade itself
// goes out to about two thirds of it, so 28 gives some 19 px on either side.
void Leaf(cairo_t* cr, double x, double y, double angle, double len, double width, Color c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, width, -len * 0.25, width * 0.8, -len * 0.75, 0, -len);
  cairo_curve_to(cr, -width * 0.8, -len * 0.75, -width, -len * 0.25, 0, 0);
  cairo_close_path(cr);
  Solid(cr, c, 3);
  cairo_move_to(cr, 0, -len * 0.06);
  cairo_curve_to(cr, width * 0.1, -len * 0.4, width * 0.1, -len * 0.7, 0, -len * 0.92);
  for (int k = 1; k < 4; ++k) {
    // The side veins leave the midrib at 38, 56 and 74 percent of the length and climb a further
    // tenth of it towards the edge.
    const double t = 0.2 + k * 0.18;
    for (int e : {-1, 1}) {
      cairo_move_to(cr, 0, -len * t);
      cairo_line_to(cr, e * width * 0.55, -len * (t + 0.1));
    }
  }
  Line(cr, WithAlpha(Lighter(c, 0.55), 0.7), 1.8);
  cairo_restore(cr);
}

// The leaves share a root near (150, 183), well below the rim of the pot. The pot is painted over
// them, so the point where they meet is hidden and they seem to grow out of the soil.
void Plant(cairo_t* cr, Color c, Color c2) {
  Ground(cr, 150, 277, 72, 10);
  for (int i = 0; i < 7; ++i) {  // back leaves darker, front ones lit
    // The leaves fan out from about -1.31 to 1.21 radians. The small alternating shift breaks the
    // regular spacing, and the length falls from 130 in the middle to 100 at the sides.
    const double a = (i - 3) * 0.42 + (i % 2 ? 0.08 : -0.05), len = 100 + (3 - std::abs(i - 3)) * 10;
    Leaf(cr, 150, 182, a, len, 28, Darker(c, 0.12));
  }
  // Four shorter, lighter leaves go on top of the dark fan, at -0.75, -0.25, 0.25 and 0.75
  // radians.
  for (int i = 0; i < 4; ++i) Leaf(cr, 150, 184, (i - 1.5) * 0.5, 78 + (i % 2) * 14, 24, Lighter(c, 0.12));
  cairo_move_to(cr, 100, 190);
  cairo_line_to(cr, 200, 190);
  cairo_curve_to(cr, 196, 232, 190, 262, 182, 274);
  cairo_line_to(cr, 118, 274);
  cairo_curve_to(cr, 110, 262, 104, 232, 100, 190);
  cairo_close_path(cr);
  Solid(cr, c2, 5);
  for (int k = 0; k < 5; ++k) {  // a painted band of dots
    Dot(cr, 118 + k * 16, 224, 4, WithAlpha(Lighter(c2, 0.6), 0.9));
  }
  cairo_move_to(cr, 108, 238);
  cairo_line_to(cr, 192, 238);
  Line(cr, WithAlpha(Darker(c2, 0.35), 0.4), 2);
  RoundRect(cr, 92, 176, 116, 24, 9);
  Solid(cr, Lighter(c2, 0.1), 4);
}

// The fringe is drawn before the rug and starts a few pixels inside its edge, on an ellipse of 136
// by 52 against the rug's 140 by 54, so the rug covers the roots of the threads.
void Rug(cairo_t* cr, Color c, Color c2) {
  Glow(cr, 152, 228, 146, 58, Hex("5a3350"), 0.2);
  for (int e : {-1, 1})  // fringe at either end
    for (int k = -3; k <= 3; ++k) {
      const double a = (e < 0 ? M_PI : 0) + k * 0.09, x = 150 + 136 * std::cos(a), y = 216 + 52 * std::sin(a);
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + e * 9, y + k * 1.2);
    }
  Line(cr, Mix(c2, c, 0.25), 3);
  Ellipse(cr, 150, 216, 140, 54);
  Solid(cr, c, 5);
  Ellipse(cr, 150, 216, 122, 44);
  Line(cr, Lighter(c, 0.55), 8);
  Ellipse(cr, 150, 216, 108, 38);
  const double dash[] = {6, 6};
  cairo_set_dash(cr, dash, 2, 0);
  Line(cr, WithAlpha(c2, 0.85), 3);
  // No save surrounds the stitched ring, so the dash has to be taken off here. The medallion and
  // the heart would otherwise get broken outlines.
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_save(cr);  // a flower medallion, laid flat
  cairo_translate(cr, 150, 216);
  // Squashing the height to 0.4 lets the pattern be laid out as true circles and still lie flat.
  // Sizes shrink with it: a dot of radius 5 comes out 10 wide and 4 high.
  cairo_scale(cr, 1, 0.4);
  for (int k = 0; k < 8; ++k) {
    const double a = k * M_PI / 4;
    // The eight petals are about 35 px apart and 40 across, so they overlap into a closed ring.
    // They are gathered into one path for UnionShape, which then colours the ring as a whole.
    Ellipse(cr, 46 * std::cos(a), 46 * std::sin(a), 20, 20);
  }
  UnionShape(cr, Lighter(c, 0.4), Lighter(c, 0.25), WithAlpha(Darker(c, 0.3), 0.6), 2);
  for (int k = 0; k < 12; ++k) {
    const double a = k * M_PI / 6;
    Dot(cr, 84 * std::cos(a), 84 * std::sin(a), 5, WithAlpha(c2, 0.9));
  }
  cairo_restore(cr);
  // The heart is drawn after the restore, so it stands upright and is not flattened with the
  // medallion.
  Heart(cr, 150, 216, 12);
  Solid(cr, Mix(c2, c, 0.1), 2);
  Gloss(cr, 96, 196, 50, 14, 0.35);
}

// A round tea table under a lace cloth, set with a teapot and a cup.
void Table(cairo_t* cr, Color c, Color c2) {
  // Legs come first, then the cloth, the table top and the runner, and the tea things last. The
  // cloth hides the upper ends of the legs.
  const Color leg = Hex("f6ece4");
  Ground(cr, 150, 276, 100, 10);
  for (int e : {-1, 0, 1}) {
    const double x = 150 + e * 70;
    cairo_move_to(cr, x, 180);
    // The bends are multiplied by e, so the outer legs curve away in mirror image while the middle
    // one, with e 0, stays straight. That one is also thinner and darker, which sets it further
    // back.
    cairo_curve_to(cr, x + e * 16, 210, x - e * 4, 240, x + e * 14, 272);
    Rod(cr, e ? leg : Darker(leg, 0.1), e ? 9 : 7, 3, 0.4);
    Ellipse(cr, x + e * 14, 273, 8, 4);
    Solid(cr, Hex("ffd36b"), 2);
  }
  auto cloth = [&] {
    cairo_move_to(cr, 22, 146);
    cairo_curve_to(cr, 22, 124, 278, 124, 278, 146);
    cairo_line_to(cr, 272, 180);
    for (int k = 0; k < 10; ++k) {
      const double x = 272 - (k + 1) * 25;
      // The hem runs from 272 to 22 in ten scallops of 25. The distance from the middle, |k -
      // 4.5|, lifts the outer ones: the valleys lie at about 187 in the middle and 181 at the
      // ends, so the cloth seems to go round a curved table.
      cairo_curve_to(cr, x + 20, 194 - std::abs(k - 4.5) * 1.2, x + 5, 194 - std::abs(k - 4.5) * 1.2, x, 184 - std::abs(k - 4.5) * 1.5 + 4);
    }
    cairo_close_path(cr);
  };
  cloth();
  Solid(cr, Mix(c2, Hex("ffffff"), 0.3), 4);
  for (int k = 0; k < 10; ++k) Dot(cr, 38 + k * 25, 180 - std::abs(k - 4.5) * 1.3, 3, WithAlpha(Darker(c, 0.1), 0.45));
  Ellipse(cr, 150, 138, 116, 20);
  Solid(cr, Lighter(c, 0.2), 3);
  cairo_move_to(cr, 40, 150);  // the cloth's coloured runner falls over the front
  cairo_curve_to(cr, 100, 166, 200, 166, 260, 150);
  cairo_line_to(cr, 250, 170);
  cairo_curve_to(cr, 200, 184, 100, 184, 50, 170);
  cairo_close_path(cr);
  Solid(cr, c, 3);
  // teapot
  const Color pot = Mix(Hex("ffffff"), c, 0.12);
  // Spout and handle are drawn before the pot so that its body covers their inner ends. The arc of
  // the handle goes from a quarter turn to three quarters, which is the left half of the circle.
  cairo_move_to(cr, 148, 110);
  cairo_curve_to(cr, 168, 104, 170, 86, 182, 82);
  Rod(cr, pot, 5, 2, 0.4);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 96, 104, 14, M_PI * 0.5, M_PI * 1.5);
  Rod(cr, pot, 4, 2, 0.4);
  Ellipse(cr, 124, 110, 32, 26);
  Solid(cr, pot, 3.5);
  for (int k = -1; k <= 1; ++k) Dot(cr, 124 + k * 16, 112 + std::abs(k) * 2, 4, Lighter(c, 0.2));
  Ellipse(cr, 124, 86, 18, 6);
  Solid(cr, pot, 3);
  Dot(cr, 124, 78, 5, Lighter(c, 0.1));
  Gloss(cr, 112, 100, 10, 8, 0.8);
  // cup and saucer, with steam
  Ellipse(cr, 208, 136, 24, 6);
  Solid(cr, pot, 2.5);
  cairo_move_to(cr, 194, 116);
  cairo_line_to(cr, 222, 116);
  cairo_curve_to(cr, 220, 132, 214, 134, 208, 134);
  cairo_curve_to(cr, 202, 134, 196, 132, 194, 116);
  cairo_close_path(cr);
  Solid(cr, pot, 2.5);
  cairo_new_sub_path(cr);
  // From -90 to +90 degrees is the right half of the circle, so the handle opens towards the cup.
  cairo_arc(cr, 224, 123, 6, -M_PI / 2, M_PI / 2);
  Line(cr, Darker(pot, 0.35), 2.5);
  for (int k = 0; k < 2; ++k) {
    cairo_move_to(cr, 202 + k * 10, 110);
    cairo_curve_to(cr, 196 + k * 10, 100, 210 + k * 10, 94, 204 + k * 10, 84);
  }
  Line(cr, WithAlpha(Hex("ffffff"), 0.8), 3);
}

// A standing mirror: an oval in a beaded gilt frame with a crown, on a
// stand with splayed feet.
void Mirror(cairo_t* cr, Color c, Color c2) {
  (void)c2;
  // The feet and the joint are painted first, then the frame over them, then beads, glass and
  // reflections, and the crown on top of everything.
  Ground(cr, 150, 277, 82, 10);
  for (int e : {-1, 1}) {
    cairo_move_to(cr, 150, 214);
    cairo_curve_to(cr, 150 + e * 20, 240, 150 + e * 46, 258, 150 + e * 62, 272);
    Rod(cr, c, 8, 3);
  }
  RoundRect(cr, 141, 198, 18, 46, 7);
  Solid(cr, c, 3);
  Ellipse(cr, 150, 114, 84, 100);
  Solid(cr, c, 5);
  for (int k = 0; k < 28; ++k) {
    // The 28 beads lie on an ellipse of 76 by 92, between the frame's outer edge at 84 by 100 and
    // the glass at 66 by 82, which leaves clear gilt on both sides of them.
    const double a = k * M_PI / 14;
    Dot(cr, 150 + 76 * std::cos(a), 114 + 92 * std::sin(a), 3, WithAlpha(Lighter(c, 0.6), 0.95));
  }
  Ellipse(cr, 150, 114, 66, 82);
  FillVGrad(cr, Hex("f0faff"), Hex("a9d4f5"), 32, 196);
  // The stroke follows the glass ellipse that FillVGrad was given, so it depends on the path still
  // being there.
  cairo_set_line_width(cr, 4);
  SetColor(cr, Darker(c, 0.4));
  cairo_stroke(cr);
  cairo_save(cr);
  Ellipse(cr, 150, 114, 66, 82);
  cairo_clip(cr);
  Glow(cr, 170, 180, 60, 34, Hex("ffc2d8"), 0.45);  // the room, faintly
  // Each pair is the left foot and the width of a slanting band of light, which moves 80 px to the
  // right on its way up. Both bands are filled as one path, and the clip cuts them to the glass.
  for (auto [x, w] : {std::pair{96.0, 26.0}, {134.0, 10.0}}) {
    cairo_move_to(cr, x, 200);
    cairo_line_to(cr, x + w, 200);
    cairo_line_to(cr, x + w + 80, 30);
    cairo_line_to(cr, x + 80, 30);
    cairo_close_path(cr);
  }
  SetColor(cr, WithAlpha(Hex("ffffff"), 0.55));
  cairo_fill(cr);
  cairo_restore(cr);
  DrawTwinkle(cr, 184, 66, 22, Hex("ffffff"));
  // The foot of the crown is at y 24, below the top of the frame at y 14, so it sits on the frame
  // with no gap.
  cairo_move_to(cr, 122, 24);  // crown
  cairo_line_to(cr, 126, 7);
  cairo_line_to(cr, 138, 17);
  cairo_line_to(cr, 150, 5);
  cairo_line_to(cr, 162, 17);
  cairo_line_to(cr, 174, 7);
  cairo_line_to(cr, 178, 24);
  cairo_close_path(cr);
  Solid(cr, c, 3);
  Dot(cr, 150, 18, 4, Hex("ff8fb1"));
}

// The body, the moulding with its heart, the two doors and the drawer are layered in that order.
// c2 is used for the feet alone; the gold and the pink are fixed.
void Wardrobe(cairo_t* cr, Color c, Color c2) {
  const Color paint = Lighter(c, 0.22), gold = Hex("ffd36b");
  Ground(cr, 150, 277, 108, 11);
  for (double x : {76.0, 224.0}) {
    Ellipse(cr, x, 268, 11, 9);
    Solid(cr, c2, 3);
  }
  RoundRect(cr, 62, 54, 176, 212, 10);
  Solid(cr, paint, 5);
  cairo_move_to(cr, 50, 62);
  cairo_line_to(cr, 50, 46);
  cairo_curve_to(cr, 100, 42, 118, 16, 150, 14);
  cairo_curve_to(cr, 182, 16, 200, 42, 250, 46);
  cairo_line_to(cr, 250, 62);
  cairo_close_path(cr);
  Solid(cr, Lighter(paint, 0.08), 4);
  Ellipse(cr, 150, 36, 13, 11);
  Solid(cr, gold, 2.5);
  Heart(cr, 150, 36, 6);
  Solid(cr, Hex("ff8fb1"), 1.5);
  for (int d = 0; d < 2; ++d) {
    // The doors start at 74 and 152 and are 74 wide, so a gap of 4 px is left between 148 and 152,
    // centred on the wardrobe.
    const double x = 74 + d * 78;
    RoundRect(cr, x, 70, 74, 148, 8);
    Solid(cr, paint, 3);
    // an oval looking glass up top, a panel below, a painted sprig
    Ellipse(cr, x + 37, 108, 24, 30);
    FillVGrad(cr, Hex("f0faff"), Hex("b8dcf5"), 78, 138);
    // This strokes the edge of the looking glass, using the ellipse left in place by FillVGrad.
    Line(cr, Darker(paint, 0.4), 3);
    cairo_move_to(cr, x + 24, 126);
    cairo_line_to(cr, x + 42, 90);
    Line(cr, WithAlpha(Hex("ffffff"), 0.8), 4);
    RoundRect(cr, x + 12, 152, 50, 54, 10);
    Line(cr, WithAlpha(Darker(paint, 0.45), 0.55), 3);
    // The same panel is stroked again 2 px down and to the right in a light tint. A dark line with
    // a light one beside it looks like a carved groove.
    RoundRect(cr, x + 14, 154, 50, 54, 10);
    Line(cr, WithAlpha(Lighter(paint, 0.6), 0.6), 2);
    for (int k = 0; k < 3; ++k) Dot(cr, x + 28 + k * 9, 176 + (k % 2) * 8, 4.5, Hex(k == 1 ? "fff0a0" : "ff9fc0"));
    cairo_move_to(cr, x + 26, 196);
    cairo_curve_to(cr, x + 34, 188, x + 40, 190, x + 48, 182);
    Line(cr, WithAlpha(Darker(c, 0.1), 0.8), 2.5);
  }
  for (int e : {-1, 1}) {
    Dot(cr, 150 + e * 8, 150, 5, gold);
    Dot(cr, 149 + e * 8, 148.5, 1.8, Hex("ffffff"));
  }
  RoundRect(cr, 74, 224, 152, 34, 8);
  Solid(cr, paint, 3);
  cairo_new_sub_path(cr);
  // With y downwards, 0.15 to 0.85 of half a turn is the lower part of the circle, so the handle
  // hangs like a pull.
  cairo_arc(cr, 150, 236, 12, 0.15 * M_PI, 0.85 * M_PI);
  Line(cr, Darker(gold, 0.3), 5);
  Dot(cr, 150, 234, 3, gold);
}

// ---- Sweets, toys, pets -------------------------------------------------------

void Cake(cairo_t* cr, Color c, Color c2) {
  // The stand is drawn first, then the tiers from the bottom up, then sprinkles, strawberries and
  // the candle, so things standing on the cake cover the icing behind them.
  const Color cream = Mix(c2, Hex("fff8f0"), 0.5);
  Ground(cr, 150, 279, 110, 10);
  cairo_move_to(cr, 126, 278);  // a cake stand
  cairo_line_to(cr, 174, 278);
  cairo_line_to(cr, 162, 262);
  cairo_line_to(cr, 138, 262);
  cairo_close_path(cr);
  Solid(cr, Hex("f3f6ff"), 3);
  Ellipse(cr, 150, 258, 112, 12);
  Solid(cr, Hex("f3f6ff"), 3.5);
  // One layer of the cake: its width, the y of its top edge, its height and its colour. The layers
  // are centred on x 150, so no x is stored.
  struct Tier {
    double w, top, h;
    Color col;
  };
  // A tier reaches 4 px below the top of the one under it: the middle one runs from 138 to 196
  // while the bottom one starts at 192. Keeping the overlap when sizes change avoids a gap between
  // them.
  const Tier tiers[] = {{172, 192, 64, c}, {128, 138, 58, Lighter(c, 0.28)}, {86, 94, 48, c}};
  for (const Tier& t : tiers) {
    const double x0 = 150 - t.w / 2;
    RoundRect(cr, x0, t.top, t.w, t.h, 14);
    Solid(cr, t.col, 4);
    // icing running down from the top
    const int drips = static_cast<int>(t.w / 22);
    cairo_move_to(cr, x0 + 4, t.top + 4);
    cairo_curve_to(cr, x0 + 4, t.top - 6, x0 + t.w - 4, t.top - 6, x0 + t.w - 4, t.top + 4);
    for (int k = 0; k < drips; ++k) {
      // The lower edge of the icing is laid from right to left. xa and xb are the two sides of one
      // drip, and d alternates between 18 and 10 so that long and short runs take turns. The last
      // xb is the left end, x0 + 4, where the outline began.
      const double xa = x0 + t.w - 4 - k * (t.w - 8) / drips, xb = xa - (t.w - 8) / drips, d = (k % 2 ? 10 : 18);
      cairo_curve_to(cr, xa, t.top + d, xb + 6, t.top + d, xb + 5, t.top + 8);
      cairo_curve_to(cr, xb + 4, t.top + 6, xb, t.top + 6, xb, t.top + 6);
    }
    cairo_close_path(cr);
    Solid(cr, cream, 3);
    for (double x = x0 + 10; x < x0 + t.w - 6; x += 14) Dot(cr, x, t.top + t.h - 4, 5, Lighter(cream, 0.3));
  }
  static const char* sprinkle[] = {"ff6f8f", "8fd0ff", "fff06a", "9fe0b0"};
  for (int k = 0; k < 12; ++k) {  // sprinkles on the bottom tier
    // Multiplying and taking the remainder scatters the sprinkles without a random source, so they
    // fall in the same places each time. They stay within x 80 to 219 and y 218 to 239, on the
    // front of the bottom tier.
    const double x = 80 + (k * 37) % 140, y = 218 + (k * 13) % 22;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 5, y + ((k % 2) ? 3 : -3));
    Line(cr, Hex(sprinkle[k % 4]), 3.5);
  }
  for (int e : {-1, 1}) {  // strawberries on top
    // The berries sit at 126 and 174, to either side of the candle, and reach down over the icing
    // at y 94.
    const double x = 150 + e * 24, y = 90;
    Heart(cr, x, y, 13);
    Solid(cr, Hex("ff5f7a"), 2.5);
    for (int s = 0; s < 3; ++s) Dot(cr, x - 4 + s * 4, y - 2 + (s % 2) * 5, 1.2, Hex("fff0a0"));
    Ellipse(cr, x, y - 10, 7, 3);
    SetColor(cr, Hex("7fcf88"));
    cairo_fill(cr);
  }
  RoundRect(cr, 145, 50, 10, 38, 4);  // a striped candle and its flame
  Solid(cr, Hex("ffffff"), 2.5);
  for (int k = 0; k < 3; ++k) {
    cairo_move_to(cr, 146, 58 + k * 11);
    cairo_line_to(cr, 154, 52 + k * 11);
  }
  Line(cr, Darker(c, 0.05), 3);
  Glow(cr, 150, 36, 22, 24, Hex("ffe27a"), 0.8);
  cairo_move_to(cr, 150, 24);
  cairo_curve_to(cr, 158, 34, 158, 46, 150, 46);
  cairo_curve_to(cr, 142, 46, 142, 34, 150, 24);
  cairo_close_path(cr);
  Solid(cr, Hex("ffb84d"), 2);
  Dot(cr, 150, 40, 3, Hex("fff6c0"));
}

// The fur is a fixed brown, and the decoration's colour goes into the bow tie. The bear is built
// from the back forwards: legs, body, arms, ears, head, face. The head covers the inner halves of
// the ears, and the tie covers the place where head and body meet.
void Teddy(cairo_t* cr, Color c, Color c2) {
  (void)c2;
  const Color fur = Hex("d9a77c"), light = Hex("f4dcc4");
  Ground(cr, 150, 278, 92, 11);
  for (int e : {-1, 1}) {  // legs sitting forward, with paw pads
    Fluffy(cr, 150 + e * 50, 244, 36, 30, 9);
    Solid(cr, fur, 4);
    Ellipse(cr, 150 + e * 54, 250, 18, 16);
    Solid(cr, light, 2.5);
    // The term in k adds 2 px for the outer toes, which puts them at y 238 against 236 for the
    // middle one, so the pads follow the curve of the foot.
    for (int k = -1; k <= 1; ++k) Dot(cr, 150 + e * 54 + k * 8, 236 - std::abs(k) * -2, 3.5, Darker(light, 0.2));
  }
  Fluffy(cr, 150, 196, 70, 64, 16);
  Solid(cr, fur, 5);
  Ellipse(cr, 150, 208, 40, 38);
  SetColor(cr, WithAlpha(light, 0.9));
  cairo_fill(cr);
  cairo_move_to(cr, 150, 176);
  cairo_line_to(cr, 150, 240);
  const double dash[] = {4, 4};
  // The seam down the belly is stitched. The dash is taken off straight after the stroke because
  // the fur outlines that follow use the same drawing state.
  cairo_set_dash(cr, dash, 2, 0);
  Line(cr, WithAlpha(Darker(fur, 0.3), 0.5), 2);
  cairo_set_dash(cr, nullptr, 0, 0);
  FurTufts(cr, 150, 196, 70, 64, fur);
  for (int e : {-1, 1}) {
    cairo_save(cr);
    // Each arm is an upright ellipse turned about its own centre. The sign gives the left arm a
    // clockwise turn and the right an anticlockwise one, so the lower ends point away from the
    // body.
    cairo_translate(cr, 150 + e * 66, 194);
    cairo_rotate(cr, e * -0.5);
    Fluffy(cr, 0, 0, 20, 36, 8);
    Solid(cr, fur, 4);
    cairo_restore(cr);
  }
  for (int e : {-1, 1}) {
    Fluffy(cr, 150 + e * 54, 56, 25, 25, 8);
    Solid(cr, fur, 4.5);
    Ellipse(cr, 150 + e * 54, 58, 13, 13);
    Solid(cr, Hex("f6c2b0"), 2);
  }
  Fluffy(cr, 150, 104, 76, 62, 18);
  Solid(cr, fur, 5);
  FurTufts(cr, 150, 104, 76, 62, fur);
  Ellipse(cr, 150, 126, 30, 22);
  Solid(cr, light, 3);
  cairo_move_to(cr, 140, 116);
  cairo_curve_to(cr, 140, 108, 160, 108, 160, 116);
  cairo_curve_to(cr, 160, 122, 154, 126, 150, 126);
  cairo_curve_to(cr, 146, 126, 140, 122, 140, 116);
  cairo_close_path(cr);
  Solid(cr, Hex("5a3a4a"), 2);
  Dot(cr, 146, 114, 2, Hex("ffffff"));
  // The line from the nose and the two halves of the smile are separate sub-paths of one stroke,
  // and they meet at (150, 132).
  cairo_move_to(cr, 150, 126);
  cairo_line_to(cr, 150, 132);
  cairo_move_to(cr, 140, 134);
  cairo_curve_to(cr, 144, 140, 150, 138, 150, 132);
  cairo_curve_to(cr, 150, 138, 156, 140, 160, 134);
  Line(cr, Hex("5a3a4a"), 2.5);
  for (int e : {-1, 1}) {
    Eye(cr, 150 + e * 28, 100, 7);
    Glow(cr, 150 + e * 46, 124, 13, 8, Hex("ff8fa8"), 0.55);
  }
  for (int e : {-1, 1}) {  // a bow tie
    cairo_move_to(cr, 150, 162);
    cairo_line_to(cr, 150 + e * 30, 148);
    cairo_curve_to(cr, 150 + e * 36, 160, 150 + e * 36, 168, 150 + e * 30, 178);
    cairo_close_path(cr);
    Solid(cr, c, 3);
  }
  Ellipse(cr, 150, 163, 9, 9);
  Solid(cr, Darker(c, 0.08), 2.5);
}

// The strings are drawn first, then the balloons in list order, then the weight. Later entries
// cover earlier ones, so the heart, which is last, floats in front.
void Balloons(cairo_t* cr, Color c, Color c2) {
  (void)c;
  Ground(cr, 150, 279, 36, 6);
  // x and y are the middle of the balloon. `heart` picks the outline and with it the offsets used
  // for the string, the knot and the shine.
  struct B {
    double x, y;
    Color col;
    bool heart;
  };
  const B bs[] = {{96, 84, Hex("9fd0ff"), false}, {206, 90, Hex("ff9fc0"), false}, {150, 58, c2, false}, {176, 150, Hex("d6b4ff"), true}};
  for (const B& b : bs) {  // strings gathered to one weight
    cairo_move_to(cr, b.x, b.y + (b.heart ? 26 : 54));
    // The strings all end at (150, 248), where the bow on the box is painted over them. Each
    // begins just under its balloon's middle line, 54 px down for a round one and 26 for the
    // smaller heart.
    cairo_curve_to(cr, b.x + 14, b.y + 100, 140, 200, 150, 248);
    Line(cr, Hex("b08aa0"), 2);
  }
  for (const B& b : bs) {
    if (b.heart) {
      Heart(cr, b.x, b.y, 28);
    } else {
      cairo_move_to(cr, b.x, b.y + 52);
      cairo_curve_to(cr, b.x - 30, b.y + 40, b.x - 42, b.y + 10, b.x - 42, b.y - 8);
      cairo_curve_to(cr, b.x - 42, b.y - 40, b.x - 20, b.y - 52, b.x, b.y - 52);
      cairo_curve_to(cr, b.x + 20, b.y - 52, b.x + 42, b.y - 40, b.x + 42, b.y - 8);
      cairo_curve_to(cr, b.x + 42, b.y + 10, b.x + 30, b.y + 40, b.x, b.y + 52);
      cairo_close_path(cr);
    }
    Solid(cr, b.col, 4);
    // The heart is about half the size of a round balloon, so the knot's width and the highlights
    // are halved with it.
    const double k = b.heart ? 0.5 : 1;
    cairo_move_to(cr, b.x - 6 * k, b.y + (b.heart ? 30 : 60));
    cairo_line_to(cr, b.x + 6 * k, b.y + (b.heart ? 30 : 60));
    cairo_line_to(cr, b.x, b.y + (b.heart ? 24 : 51));
    cairo_close_path(cr);
    Solid(cr, b.col, 2);
    Gloss(cr, b.x - 16 * k, b.y - 24 * k, 12 * k, 16 * k, 0.85);
    cairo_new_sub_path(cr);
    // From 1.05 to 1.35 of half a turn is the left side going up, so this rim of light agrees with
    // the gloss above it.
    cairo_arc(cr, b.x, b.y - 4 * k, 32 * k, M_PI * 1.05, M_PI * 1.35);
    Line(cr, WithAlpha(Hex("ffffff"), 0.6), 4 * k);
  }
  // a little gift box weight with a bow where the strings meet
  RoundRect(cr, 136, 254, 28, 24, 5);
  Solid(cr, c2, 3);
  cairo_rectangle(cr, 147, 254, 6, 24);
  SetColor(cr, Hex("ff9fc0"));
  cairo_fill(cr);
  for (int e : {-1, 1}) {
    Ellipse(cr, 150 + e * 9, 249, 9, 6);
    Solid(cr, Hex("ff9fc0"), 2);
  }
  Dot(cr, 150, 250, 4, Darker(Hex("ff9fc0"), 0.1));
}

// The petals are circles of 0.48 r set 0.62 r from the middle, so the flower reaches 1.1 r: with r
// 20 it is 44 px across. The first petal points straight up. The petals are gathered for one
// UnionShape, and the heart covers the middle, where they would leave a hole when there are many.
void Flower(cairo_t* cr, double x, double y, double r, Color petal, Color heart, int petals = 5) {
  for (int k = 0; k < petals; ++k) {
    const double a = k * 2 * M_PI / petals - M_PI / 2;
    Ellipse(cr, x + r * 0.62 * std::cos(a), y + r * 0.62 * std::sin(a), r * 0.48, r * 0.48);
  }
  UnionShape(cr, Lighter(petal, 0.3), petal, WithAlpha(Darker(petal, 0.45), 0.9), 1.5);
  Ellipse(cr, x, y, r * 0.34, r * 0.34);
  Solid(cr, heart, 1.5);
}

// The top edge zigzags over three tips, at -r, 0 and +r, with dips between them, and two curves
// close the cup 0.8 r below the middle. The middle tip stands highest, at 1.1 r.
void Tulip(cairo_t* cr, double x, double y, double r, Color c) {
  cairo_move_to(cr, x - r, y - r * 0.9);
  cairo_line_to(cr, x - r * 0.45, y - r * 0.4);
  cairo_line_to(cr, x, y - r * 1.1);
  cairo_line_to(cr, x + r * 0.45, y - r * 0.4);
  cairo_line_to(cr, x + r, y - r * 0.9);
  cairo_curve_to(cr, x + r * 1.05, y + r * 0.4, x + r * 0.5, y + r * 0.8, x, y + r * 0.8);
  cairo_curve_to(cr, x - r * 0.5, y + r * 0.8, x - r * 1.05, y + r * 0.4, x - r, y - r * 0.9);
  cairo_close_path(cr);
  Solid(cr, c, 2.5);
}

// Stems and leaves come first, then the flowers over their ends, and the vase last. The stems meet
// at (150, 176), below the neck at y 160, so the vase hides the point where they come together.
void Vase(cairo_t* cr, Color c, Color c2) {
  const Color leaf = Hex("7fcf88");
  Ground(cr, 150, 277, 62, 10);
  // `kind` picks the flower: 0 has six petals in the main colour, 1 is a pink tulip, and 2 has
  // eight petals in a light tint of the second colour.
  struct Bloom {
    double x, y;
    int kind;
  };
  const Bloom blooms[] = {{104, 78, 1}, {150, 46, 0}, {196, 74, 2}, {122, 116, 2}, {180, 118, 1}, {150, 96, 0}};
  for (const Bloom& b : blooms) {
    cairo_move_to(cr, 150, 176);
    // The last control point lies 40 px straight below the flower, so each stem arrives at its
    // bloom from directly underneath.
    cairo_curve_to(cr, 150, 140, b.x, b.y + 40, b.x, b.y);
    Line(cr, Darker(leaf, 0.15), 4);
  }
  for (int e : {-1, 1}) Leaf(cr, 150 + e * 6, 170, e * 0.9, 56, 14, leaf);
  for (const Bloom& b : blooms) {
    if (b.kind == 0) Flower(cr, b.x, b.y, 22, c, Hex("ff9f6b"), 6);
    if (b.kind == 1) Tulip(cr, b.x, b.y, 16, Hex("ff9fc0"));
    if (b.kind == 2) Flower(cr, b.x, b.y, 20, Mix(c2, Hex("ffffff"), 0.4), c, 8);
  }
  for (int k = 0; k < 6; ++k) Dot(cr, 90 + k * 24, 140 - (k % 3) * 18, 3, Hex("ffffff"));
  auto body = [&] {
    cairo_move_to(cr, 130, 160);
    cairo_curve_to(cr, 130, 182, 98, 196, 98, 228);
    cairo_curve_to(cr, 98, 256, 116, 274, 130, 276);
    cairo_line_to(cr, 170, 276);
    cairo_curve_to(cr, 184, 274, 202, 256, 202, 228);
    cairo_curve_to(cr, 202, 196, 170, 182, 170, 160);
    cairo_close_path(cr);
  };
  body();
  Solid(cr, Hex("b3dcff"), 5);
  for (int k = 0; k < 5; ++k) Flower(cr, 114 + k * 18, 232 + (k % 2 ? 4 : -2), 7, Hex("ffffff"), c, 5);
  Ellipse(cr, 150, 160, 26, 7);
  Solid(cr, Lighter(Hex("b3dcff"), 0.2), 3);
  Streak(cr, 112, 250, 106, 222, 120, 200, 5, 0.7);
}

// The layers are shutters, frame, sky, glazing bars, sill and flower box. The shutters reach 6 px
// under the frame, from 66 to 72 on the left, so no gap shows between them.
void WindowDeco(cairo_t* cr, Color c, Color c2) {
  const Color frame = Hex("fffaf8");
  auto arch = [&](double x0, double x1, double top, double bottom) {
    // The radius is half the width, so the semicircle meets both sides without a corner. The frame
    // has r 84 and the pane r 68, and both have their centre at (150, 110), so the frame is
    // equally wide all the way round the arch.
    const double r = (x1 - x0) / 2;
    cairo_move_to(cr, x0, bottom);
    cairo_line_to(cr, x0, top + r);
    cairo_arc(cr, x0 + r, top + r, r, M_PI, 2 * M_PI);
    cairo_line_to(cr, x1, bottom);
    cairo_close_path(cr);
  };
  for (int e : {-1, 1}) {  // shutters with slats
    const double x = e < 0 ? 22 : 228;
    RoundRect(cr, x, 92, 50, 160, 8);
    // Shadow is called between laying the path and filling it, so the path has to survive it for
    // Solid to have something to fill.
    Shadow(cr, 5, 0.12);
    Solid(cr, Lighter(c, 0.18), 4);
    for (double y = 106; y < 246; y += 14) {
      cairo_move_to(cr, x + 8, y);
      cairo_line_to(cr, x + 42, y + 4);
    }
    Line(cr, WithAlpha(Darker(c, 0.35), 0.45), 2.5);
  }
  arch(66, 234, 26, 252);
  Shadow(cr, 6, 0.14);
  Solid(cr, frame, 6);
  arch(82, 218, 42, 244);
  FillVGrad(cr, Hex("8fcaff"), Hex("e4f4ff"), 42, 244);
  // The pane's outline is dropped and then laid again for the clip, so the two copies do not pile
  // up in one path.
  cairo_new_path(cr);
  cairo_save(cr);
  arch(82, 218, 42, 244);
  cairo_clip(cr);
  Glow(cr, 188, 84, 40, 40, Hex("fff6c0"), 0.9);
  Dot(cr, 188, 84, 14, Hex("fff3b0"));
  for (auto [x, y, s] : {std::tuple{116.0, 150.0, 26.0}, {184.0, 196.0, 20.0}}) {
    // A cloud is four overlapping ellipses with every other one raised. They are filled in a
    // single call because the white is slightly transparent and overlaps would otherwise show.
    for (int k = 0; k < 4; ++k) Ellipse(cr, x + (k - 1.5) * s * 0.7, y - (k % 2) * s * 0.3, s * 0.6, s * 0.45);
    SetColor(cr, WithAlpha(Hex("ffffff"), 0.95));
    cairo_fill(cr);
  }
  cairo_move_to(cr, 92, 232);
  cairo_line_to(cr, 210, 60);
  cairo_line_to(cr, 230, 60);
  cairo_line_to(cr, 112, 232);
  cairo_close_path(cr);
  SetColor(cr, WithAlpha(Hex("ffffff"), 0.35));
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_move_to(cr, 150, 42);  // glazing bars
  cairo_line_to(cr, 150, 244);
  cairo_move_to(cr, 82, 160);
  cairo_line_to(cr, 218, 160);
  for (int e : {-1, 1}) {
    cairo_move_to(cr, 150, 110);
    // The slanting bars go from the centre of the arch to a point 58 across and 36 up. That is
    // about 68 px away, the radius of the pane, so they end just at its edge.
    cairo_line_to(cr, 150 + e * 58, 74);
  }
  // The bars are stroked as one path: first the rim of the whole lattice, then its light core.
  // Done bar by bar, the rim of one would cut across another at each crossing.
  Rod(cr, frame, 6, 2, 0.35);
  RoundRect(cr, 54, 244, 192, 14, 6);  // sill and a box of flowers
  Solid(cr, frame, 4);
  for (int k = 0; k < 7; ++k) Leaf(cr, 82 + k * 23, 262, (k - 3) * 0.25, 26, 9, Hex("7fcf88"));
  for (int k = 0; k < 6; ++k) Flower(cr, 92 + k * 23, 252 - (k % 2) * 6, 9, Hex(k % 2 ? "ff9fc0" : "fff0a0"), Hex("ffb36b"), 5);
  // The box is painted after leaves and flowers, so it covers their lower ends and they seem to
  // stand in it.
  RoundRect(cr, 70, 258, 160, 28, 8);
  Solid(cr, c2, 4);
  Heart(cr, 150, 272, 7);
  Solid(cr, Lighter(c2, 0.5), 1.5);
}

// The bow is drawn first, and the case covers its lower middle. Everything on the dial is measured
// from the centre at (150, 164).
void WallClock(cairo_t* cr, Color c, Color c2) {
  (void)c2;
  const Color ink = Hex("6b3f5c");
  for (int e : {-1, 1}) {  // a bow on top
    cairo_move_to(cr, 150, 38);
    cairo_curve_to(cr, 150 + e * 14, 14, 150 + e * 44, 18, 150 + e * 40, 40);
    cairo_curve_to(cr, 150 + e * 36, 54, 150 + e * 12, 48, 150, 38);
    cairo_close_path(cr);
    Solid(cr, Lighter(c, 0.15), 3);
    cairo_move_to(cr, 150 + e * 4, 42);
    cairo_curve_to(cr, 150 + e * 12, 58, 150 + e * 18, 66, 150 + e * 26, 72);
    Rod(cr, Lighter(c, 0.15), 5, 2, 0.5);
  }
  Ellipse(cr, 150, 164, 110, 110);
  Shadow(cr, 7, 0.14);
  Solid(cr, c, 6);
  for (int k = 0; k < 24; ++k) {
    const double a = k * M_PI / 12;
    Dot(cr, 150 + 101 * std::cos(a), 164 + 101 * std::sin(a), 2.5, WithAlpha(Lighter(c, 0.7), 0.9));
  }
  Ellipse(cr, 150, 164, 90, 90);
  Solid(cr, Hex("ffffff"), 4);
  for (int k = 0; k < 60; ++k) {
    // The marks end at a radius of 84. Every fifth starts at 74 and the others at 80, so an hour
    // mark is 10 px long and a minute mark 4.
    const double a = k * M_PI / 30, r0 = k % 5 ? 80 : 74;
    cairo_move_to(cr, 150 + r0 * std::cos(a), 164 + r0 * std::sin(a));
    cairo_line_to(cr, 150 + 84 * std::cos(a), 164 + 84 * std::sin(a));
  }
  Line(cr, WithAlpha(ink, 0.55), 2);
  const char* nums[] = {"12", "3", "6", "9"};
  for (int k = 0; k < 4; ++k) {
    // The angle starts at -90 degrees, the top, and goes on by a quarter turn. With y downwards
    // that is clockwise, so 12, 3, 6 and 9 fall where they belong.
    const double a = -M_PI / 2 + k * M_PI / 2;
    Text(cr, nums[k], 150 + 58 * std::cos(a), 164 + 58 * std::sin(a), 28, Darker(c, 0.45));
  }
  cairo_move_to(cr, 150, 164);  // hands at ten past ten
  cairo_line_to(cr, 116, 144);
  Line(cr, ink, 9);
  cairo_move_to(cr, 150, 164);
  cairo_line_to(cr, 196, 128);
  Line(cr, ink, 6);
  cairo_move_to(cr, 144, 180);
  cairo_line_to(cr, 166, 104);
  Line(cr, Darker(c, 0.1), 2.5);
  // The brass hub comes after the three hands and covers the place where they cross.
  Dot(cr, 150, 164, 8, Hex("ffd36b"));
  Dot(cr, 148, 162, 2.5, Hex("ffffff"));
  cairo_new_sub_path(cr);
  cairo_arc(cr, 150, 164, 76, M_PI * 1.1, M_PI * 1.42);
  Line(cr, WithAlpha(Hex("ffffff"), 0.8), 7);
}

// The legs go behind the body, and the keys are laid over its front. The strip drawn after the
// keys covers their upper ends, so they look as if they slide in under the lid.
void Piano(cairo_t* cr, Color c, Color c2) {
  (void)c2;
  const Color ink = Hex("4a3a52");
  Ground(cr, 150, 277, 116, 10);
  for (int e : {-1, 1}) {  // turned legs with brass feet
    RoundRect(cr, 150 + e * 92 - 8, 196, 16, 76, 6);
    Solid(cr, Darker(c, 0.12), 3.5);
    Ellipse(cr, 150 + e * 92, 272, 10, 5);
    Solid(cr, Hex("ffd36b"), 2);
  }
  RoundRect(cr, 36, 64, 228, 142, 22);
  Solid(cr, c, 5);
  RoundRect(cr, 52, 80, 196, 58, 12);  // the front panel, with a carved heart
  Solid(cr, Lighter(c, 0.14), 3);
  Heart(cr, 150, 108, 14);
  Solid(cr, Lighter(c, 0.45), 2);
  for (int e : {-1, 1}) {
    cairo_move_to(cr, 150 + e * 26, 108);
    cairo_curve_to(cr, 150 + e * 46, 92, 150 + e * 66, 124, 150 + e * 86, 104);
    Line(cr, WithAlpha(Lighter(c, 0.5), 0.9), 3);
  }
  cairo_move_to(cr, 106, 64);  // a music stand with a sheet
  cairo_line_to(cr, 194, 64);
  cairo_line_to(cr, 186, 28);
  cairo_line_to(cr, 114, 28);
  cairo_close_path(cr);
  Solid(cr, Hex("fffdf6"), 3);
  for (int k = 0; k < 4; ++k) {
    cairo_move_to(cr, 122, 36 + k * 7);
    cairo_line_to(cr, 178, 36 + k * 7);
  }
  Line(cr, WithAlpha(ink, 0.35), 1.2);
  for (int k = 0; k < 4; ++k) {
    // The remainder of k by 3 sets the height of the note, 54, 49, 44 and then 54 again. The stem
    // uses the same offset, so head and stem stay together.
    Dot(cr, 130 + k * 13, 54 - (k % 3) * 5, 3, ink);
    cairo_move_to(cr, 133 + k * 13, 54 - (k % 3) * 5);
    cairo_line_to(cr, 133 + k * 13, 40 - (k % 3) * 5);
    Line(cr, ink, 1.4);
  }
  RoundRect(cr, 44, 140, 212, 50, 8);  // keys
  Solid(cr, Hex("ffffff"), 3);
  for (int k = 1; k < 14; ++k) {
    // Fourteen white keys share 212 px, about 15.1 each, so there are 13 lines between them. The
    // divisor here and in the black keys below must stay the same.
    cairo_move_to(cr, 44 + k * 212.0 / 14, 142);
    cairo_line_to(cr, 44 + k * 212.0 / 14, 188);
  }
  Line(cr, WithAlpha(ink, 0.3), 1.5);
  for (int k = 0; k < 13; ++k) {
    // k counts the gaps between white keys, starting from C. There is no black key between E and F
    // (gap 2) or between B and C (gap 6), so gaps 2, 6 and 9 are skipped, and the 10 that remain
    // are the five of each octave.
    if (k % 7 == 2 || k % 7 == 6) continue;
    RoundRect(cr, 44 + (k + 1) * 212.0 / 14 - 5, 140, 10, 28, 2);
    SetColor(cr, ink);
    cairo_fill(cr);
  }
  RoundRect(cr, 40, 134, 220, 10, 4);
  Solid(cr, Darker(c, 0.08), 2.5);
  Streak(cr, 56, 74, 100, 66, 150, 68, 4, 0.5);
  for (auto [x, y] : {std::pair{36.0, 40.0}, {262.0, 30.0}}) {  // a note floating up
    Ellipse(cr, x, y + 16, 8, 6);
    Solid(cr, Darker(c, 0.1), 2);
    cairo_move_to(cr, x + 7, y + 16);
    cairo_line_to(cr, x + 7, y - 6);
    cairo_line_to(cr, x + 16, y);
    Line(cr, Darker(c, 0.3), 3);
  }
}

// A cat asleep on a round cushion, tail curled round its paws.
void Cat(cairo_t* cr, Color c, Color c2) {
  // Cushion, body, tail, paws, head and face are painted in that order. The tail therefore lies in
  // front of the body, and the head rests on the paws.
  const Color fur = Lighter(c, 0.22), pale = Lighter(c2, 0.55);
  Ground(cr, 150, 276, 124, 12);
  Ellipse(cr, 150, 250, 128, 28);  // the cushion
  Solid(cr, c2, 4);
  // The outer dots are raised by 2 px a step, 4 px at the ends, to follow the curve of the
  // cushion.
  for (int k = -2; k <= 2; ++k) Dot(cr, 150 + k * 44, 250 + std::abs(k) * -2, 3, Darker(c2, 0.3));
  cairo_move_to(cr, 30, 250);
  cairo_curve_to(cr, 80, 268, 220, 268, 270, 250);
  Line(cr, WithAlpha(Darker(c2, 0.3), 0.4), 2);
  Ellipse(cr, 170, 206, 92, 50);  // curled body
  Solid(cr, fur, 5);
  cairo_save(cr);
  // Solid has consumed the ellipse, so it is laid again as the clip. The stripes start at the very
  // top of the back, and their rounded shape would otherwise cross the outline.
  Ellipse(cr, 170, 206, 92, 50);
  cairo_clip(cr);
  for (int k = 0; k < 5; ++k) {  // tabby stripes over the back
    const double x = 128 + k * 24;
    cairo_move_to(cr, x, 156);
    cairo_curve_to(cr, x + 8, 170, x + 4, 182, x + 10, 190);
  }
  Line(cr, WithAlpha(Darker(c, 0.25), 0.55), 6);
  cairo_restore(cr);
  cairo_move_to(cr, 258, 214);  // the tail round the front
  cairo_curve_to(cr, 270, 250, 200, 262, 120, 248);
  cairo_curve_to(cr, 100, 244, 90, 236, 96, 228);
  Rod(cr, fur, 15, 3.5);
  for (int k = 0; k < 3; ++k) {
    // The marks go back along the tail in steps of 34 px from x 230, each one rising a pixel to
    // keep to its line.
    cairo_move_to(cr, 230 - k * 34, 248 - k * 1);
    cairo_line_to(cr, 226 - k * 34, 256 - k * 1);
  }
  Line(cr, WithAlpha(Darker(c, 0.25), 0.6), 4);
  for (int e : {0, 1}) {  // paws tucked under the chin
    Ellipse(cr, 120 + e * 26, 236, 16, 10);
    Solid(cr, pale, 3);
  }
  for (int e : {-1, 1}) {  // head resting on the paws
    // The ears are triangles whose feet lie inside the head. The head is painted next and covers
    // them, which leaves only the tips.
    cairo_move_to(cr, 98 + e * 30, 172);
    cairo_line_to(cr, 98 + e * 36, 134);
    cairo_line_to(cr, 98 + e * 8, 160);
    cairo_close_path(cr);
    Solid(cr, fur, 4);
    cairo_move_to(cr, 98 + e * 28, 166);
    cairo_line_to(cr, 98 + e * 32, 146);
    cairo_line_to(cr, 98 + e * 16, 160);
    cairo_close_path(cr);
    SetColor(cr, Hex("ffc2cf"));
    cairo_fill(cr);
  }
  Ellipse(cr, 98, 194, 50, 40);
  Solid(cr, fur, 5);
  Ellipse(cr, 98, 208, 24, 16);
  SetColor(cr, WithAlpha(pale, 0.9));
  cairo_fill(cr);
  for (int e : {-1, 1}) {
    cairo_new_sub_path(cr);
    // The lower part of a small circle stands for a shut eye. The new sub-path keeps a line from
    // being drawn to it from an earlier point.
    cairo_arc(cr, 98 + e * 20, 192, 8, 0.15 * M_PI, 0.85 * M_PI);
    Line(cr, Hex("4a2f45"), 3);
    Glow(cr, 98 + e * 32, 206, 10, 6, Hex("ff8fa8"), 0.6);
    for (int w = 0; w < 2; ++w) {  // whiskers
      cairo_move_to(cr, 98 + e * 14, 208 + w * 5);
      // The two whiskers start 5 px apart and end 9 px apart, so they spread away from the nose.
      cairo_line_to(cr, 98 + e * 40, 204 + w * 9);
    }
    Line(cr, WithAlpha(Darker(fur, 0.5), 0.6), 1.5);
  }
  cairo_move_to(cr, 94, 202);
  cairo_line_to(cr, 102, 202);
  cairo_line_to(cr, 98, 207);
  cairo_close_path(cr);
  SetColor(cr, Hex("e07a90"));
  cairo_fill(cr);
  Text(cr, "z", 160, 140, 26, Darker(c, 0.1));
  Text(cr, "z", 184, 116, 34, Darker(c, 0.1));
}

// The puppy has its own fixed colours, and the decoration's main colour is used for the collar.
// The collar and tag come last, over the join between head and body.
void Puppy(cairo_t* cr, Color c, Color c2) {
  (void)c2;
  const Color fur = Hex("f6e6cc"), spot = Hex("c9936b");
  Ground(cr, 150, 278, 92, 11);
  cairo_move_to(cr, 208, 232);  // a wagging tail
  cairo_curve_to(cr, 238, 226, 246, 200, 240, 182);
  Rod(cr, fur, 10, 3);
  for (int k = 0; k < 2; ++k) {
    cairo_new_sub_path(cr);
    // Two short arcs of radius 16 and 24 beside the tail suggest its wagging. Each starts its own
    // sub-path, or a line would link them.
    cairo_arc(cr, 246, 196, 16 + k * 8, -0.6, 0.3);
  }
  Line(cr, WithAlpha(Darker(spot, 0.2), 0.5), 2.5);
  Ellipse(cr, 150, 222, 68, 56);
  Solid(cr, fur, 5);
  Ellipse(cr, 184, 208, 20, 16);
  SetColor(cr, WithAlpha(spot, 0.7));
  cairo_fill(cr);
  for (int e : {-1, 1}) {  // front legs and paws
    RoundRect(cr, 150 + e * 26 - 15, 228, 30, 48, 14);
    Solid(cr, fur, 4);
    for (int k = -1; k <= 1; ++k) {
      cairo_move_to(cr, 150 + e * 26 + k * 7, 266);
      cairo_line_to(cr, 150 + e * 26 + k * 7, 274);
    }
    Line(cr, WithAlpha(Darker(fur, 0.4), 0.6), 2);
  }
  Ellipse(cr, 150, 116, 72, 62);
  Solid(cr, fur, 5);
  Ellipse(cr, 124, 98, 20, 18);  // a patch round one eye
  SetColor(cr, WithAlpha(spot, 0.65));
  cairo_fill(cr);
  for (int e : {-1, 1}) {  // floppy ears
    cairo_save(cr);
    cairo_translate(cr, 150 + e * 62, 100);
    cairo_rotate(cr, e * 0.35);
    // The ear is drawn hanging 24 px below the pivot, so turning it swings it from the side of the
    // head. The lower ends lean in towards the cheeks. It is painted after the head and so lies
    // over it.
    Ellipse(cr, 0, 24, 22, 42);
    Solid(cr, spot, 4);
    cairo_restore(cr);
    Eye(cr, 150 + e * 26, 106, 8);
    Glow(cr, 150 + e * 44, 130, 12, 7, Hex("ff8fa8"), 0.55);
  }
  Ellipse(cr, 150, 138, 28, 20);
  Solid(cr, Lighter(fur, 0.4), 2.5);
  Ellipse(cr, 150, 128, 11, 8);
  Solid(cr, Hex("4a2f45"), 2);
  Dot(cr, 147, 126, 2.5, Hex("ffffff"));
  // The tongue goes on before the mouth. The mouth's line then covers its straight upper edge, and
  // the tongue seems to come out from under it.
  cairo_move_to(cr, 142, 148);  // tongue
  cairo_curve_to(cr, 142, 164, 158, 164, 158, 148);
  cairo_close_path(cr);
  Solid(cr, Hex("ff8fa8"), 2);
  cairo_move_to(cr, 136, 142);
  cairo_curve_to(cr, 142, 150, 150, 148, 150, 136);
  cairo_curve_to(cr, 150, 148, 158, 150, 164, 142);
  Line(cr, Hex("4a2f45"), 2.5);
  RoundRect(cr, 104, 168, 92, 16, 8);  // collar and tag
  Solid(cr, c, 3);
  Ellipse(cr, 150, 190, 10, 10);
  Solid(cr, Hex("ffd36b"), 2.5);
  Heart(cr, 150, 190, 4);
  SetColor(cr, Darker(Hex("ffd36b"), 0.3));
  cairo_fill(cr);
}

// A stone fountain: a wide basin of rippling water, a bowl on a column, a
// jet falling in arcs, drops and mist.
void Fountain(cairo_t* cr, Color c, Color c2) {
  (void)c2;
  // The drawing works upwards from the basin, through its water and the column, to the bowl. The
  // falling water comes after the stone so that it runs in front of it.
  const Color stone = Hex("ece4f4"), water = Hex("9fd8f5");
  Ground(cr, 150, 274, 134, 12);
  cairo_move_to(cr, 24, 230);  // basin wall
  cairo_line_to(cr, 34, 262);
  cairo_curve_to(cr, 80, 280, 220, 280, 266, 262);
  cairo_line_to(cr, 276, 230);
  cairo_close_path(cr);
  Solid(cr, stone, 5);
  for (int k = 0; k < 7; ++k) {  // stone blocks
    // The joints follow the curve of the wall: the middle one runs from 240 to 268, the outermost
    // from 235.5 to 262.
    cairo_move_to(cr, 50 + k * 33, 240 + std::abs(k - 3) * -1.5);
    cairo_line_to(cr, 50 + k * 33, 268 - std::abs(k - 3) * 2);
  }
  Line(cr, WithAlpha(Darker(stone, 0.35), 0.45), 2);
  for (int k = 0; k < 6; ++k) Leaf(cr, 40 + k * 44, 268 - (k % 2) * 4, (k % 2 ? 0.5 : -0.5), 18, 7, c);  // ivy
  Ellipse(cr, 150, 230, 126, 26);
  Solid(cr, stone, 5);
  Ellipse(cr, 150, 230, 110, 18);
  FillVGrad(cr, Lighter(water, 0.2), Darker(water, 0.05), 212, 248);
  // The surface ellipse is cleared so that the ripples below are stroked alone, without a ring
  // round the edge of the water.
  cairo_new_path(cr);
  for (int k = 0; k < 3; ++k) {
    // The rings grow from 30 by 5 to 78 by 12 and stay inside the water's 110 by 18.
    Ellipse(cr, 150, 230, 30 + k * 24, 5 + k * 3.5);
  }
  Line(cr, WithAlpha(Hex("ffffff"), 0.55), 2);
  RoundRect(cr, 136, 126, 28, 104, 10);
  Solid(cr, stone, 4);
  for (int k = 0; k < 3; ++k) {
    Ellipse(cr, 150, 150 + k * 26, 16, 4);
    Line(cr, WithAlpha(Darker(stone, 0.3), 0.5), 2);
  }
  cairo_move_to(cr, 86, 118);  // the upper bowl
  cairo_curve_to(cr, 96, 146, 204, 146, 214, 118);
  cairo_close_path(cr);
  Solid(cr, stone, 4);
  Ellipse(cr, 150, 118, 64, 12);
  Solid(cr, Lighter(water, 0.1), 3);
  RoundRect(cr, 143, 84, 14, 34, 6);
  Solid(cr, stone, 3);
  Dot(cr, 150, 82, 9, stone);
  for (int e : {-1, 1}) {  // water falling from the bowl and the top
    for (int k = 0; k < 2; ++k) {
      // Two streams on each side leave the edge of the bowl and land in the basin at y 224. The
      // strand with k 1 starts further out and lands further out.
      cairo_move_to(cr, 150 + e * (58 + k * 6), 124);
      cairo_curve_to(cr, 150 + e * (78 + k * 10), 140, 150 + e * (86 + k * 10), 180, 150 + e * (84 + k * 14), 224);
    }
    cairo_move_to(cr, 150, 74);
    cairo_curve_to(cr, 150 + e * 20, 30, 150 + e * 46, 50, 150 + e * 52, 110);
  }
  // Both sides are stroked together, so where the two jets part at the top the translucent blue is
  // not laid on twice. The white core that follows is drawn for the jets alone.
  Line(cr, WithAlpha(water, 0.9), 6);
  for (int e : {-1, 1}) {
    cairo_move_to(cr, 150, 74);
    cairo_curve_to(cr, 150 + e * 20, 30, 150 + e * 46, 50, 150 + e * 52, 110);
  }
  Line(cr, WithAlpha(Hex("ffffff"), 0.8), 2);
  for (auto [x, y] : {std::pair{108.0, 44.0}, {196.0, 40.0}, {70.0, 190.0}, {232.0, 196.0}, {150.0, 30.0}}) {
    Ellipse(cr, x, y, 4, 5.5);
    Solid(cr, Lighter(water, 0.3), 1.5);
  }
  Glow(cr, 150, 226, 110, 22, Hex("ffffff"), 0.35);
  DrawTwinkle(cr, 206, 222, 16, Hex("ffffff"));
}

// The grass and trunk come first and the crown over the branch ends. The crown is built in two
// layers, a dark one behind and a light one in front, and the flowers are strewn on that.
void BlossomTree(cairo_t* cr, Color c, Color c2) {
  const Color bark = Hex("a8765a");
  Ground(cr, 150, 277, 96, 11);
  for (int k = 0; k < 5; ++k) Leaf(cr, 112 + k * 18, 278, (k - 2) * 0.35, 18, 6, Hex("8fd694"));
  cairo_move_to(cr, 130, 276);  // trunk parting into branches
  cairo_curve_to(cr, 140, 240, 138, 200, 126, 160);
  cairo_line_to(cr, 96, 124);
  cairo_line_to(cr, 108, 118);
  cairo_line_to(cr, 140, 150);
  cairo_line_to(cr, 152, 112);
  cairo_line_to(cr, 162, 114);
  cairo_line_to(cr, 160, 150);
  cairo_line_to(cr, 198, 122);
  cairo_line_to(cr, 206, 130);
  cairo_curve_to(cr, 170, 170, 162, 210, 172, 276);
  cairo_close_path(cr);
  Solid(cr, bark, 4);
  cairo_move_to(cr, 150, 270);
  cairo_curve_to(cr, 148, 240, 150, 214, 146, 190);
  cairo_move_to(cr, 160, 262);
  cairo_curve_to(cr, 158, 240, 160, 224, 158, 206);
  Line(cr, WithAlpha(Darker(bark, 0.4), 0.45), 2);
  Rand r(21);
  // the crown: soft clusters, darker behind, lit in front, scattered flowers
  struct Puff {
    // The centre and half width of one clump. The half height is taken from rx when it is drawn,
    // 0.82 of it behind and 0.8 in front.
    double x, y, rx;
  };
  const Puff back[] = {{84, 110, 52}, {150, 74, 66}, {218, 106, 54}, {120, 136, 44}, {186, 140, 46}};
  const Puff front[] = {{104, 90, 42}, {158, 62, 46}, {206, 84, 40}, {150, 118, 44}, {70, 130, 30}, {236, 132, 30}};
  // The clumps of a layer are gathered into one path, so UnionShape treats them as a single mass
  // and the layer is not cut up by outlines between its clumps.
  for (const Puff& p : back) Fluffy(cr, p.x, p.y, p.rx, p.rx * 0.82, 9);
  UnionShape(cr, Darker(c, 0.05), Darker(c, 0.15), Darker(c, 0.45), 4);
  for (const Puff& p : front) Fluffy(cr, p.x, p.y, p.rx, p.rx * 0.8, 9);
  UnionShape(cr, Lighter(c, 0.45), Lighter(c, 0.15), WithAlpha(Darker(c, 0.3), 0.5), 1.5);
  for (int k = 0; k < 22; ++k) {
    // Place and size come from one generator in a fixed order, three draws to a flower. An extra
    // draw inside the loop would move the flowers after it.
    const double x = r.Range(46, 254), y = r.Range(34, 160);
    // Every third flower takes the tree's own light tint, which is 8 of the 22, and the rest take
    // the second colour mixed with white.
    Flower(cr, x, y, r.Range(7, 11), k % 3 ? Mix(c2, Hex("ffffff"), 0.5) : Lighter(c, 0.3), Hex("ffd36b"), 5);
  }
  Gloss(cr, 120, 60, 40, 22, 0.45);
  for (auto [x, y, a] : {std::tuple{52.0, 200.0, 0.4}, {238.0, 224.0, -0.6}, {214.0, 258.0, 0.9}, {84.0, 250.0, -0.2}}) {
    cairo_save(cr);  // petals drifting down
    // Each petal is drawn at the origin and then moved and turned, with the state saved around it
    // so that the transforms do not add up from one petal to the next.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a);
    Ellipse(cr, 0, 0, 6, 3.5);
    Solid(cr, Lighter(c, 0.3), 1.5);
    cairo_restore(cr);
  }
}

// The frame stands at x 50 and 250, and the ropes hang at 100 and 200. The beam is painted over
// the tops of the legs, and the seat over the lower ends of the ropes.
void Swing(cairo_t* cr, Color c, Color c2) {
  (void)c2;
  const Color wood = Hex("c9936b");
  Ground(cr, 150, 276, 132, 10);
  for (int e : {-1, 1}) {
    for (int k : {-1, 1}) {  // A-frame legs
      cairo_move_to(cr, 150 + e * 100 + k * 18, 276);
      cairo_line_to(cr, 150 + e * 100 - k * 2, 26);
      cairo_line_to(cr, 150 + e * 100 - k * 2 + (k < 0 ? 12 : -12), 26);
      cairo_line_to(cr, 150 + e * 100 + k * 18 + (k < 0 ? 14 : -14), 276);
      cairo_close_path(cr);
      Solid(cr, k < 0 ? wood : Darker(wood, 0.1), 3);
    }
    RoundRect(cr, 150 + e * 100 - 22, 170, 44, 10, 4);
    Solid(cr, Darker(wood, 0.05), 2.5);
  }
  RoundRect(cr, 34, 14, 232, 22, 8);
  Solid(cr, wood, 4);
  cairo_save(cr);
  RoundRect(cr, 34, 14, 232, 22, 8);
  cairo_clip(cr);
  Grain(cr, 34, 14, 266, 36, wood, 3);
  cairo_restore(cr);
  for (int e : {-1, 1}) {  // twisted ropes wound with a flowering vine
    const double x = 150 + e * 50;
    cairo_move_to(cr, x, 36);
    cairo_line_to(cr, x, 206);
    Line(cr, Hex("c8a888"), 5);
    for (double y = 42; y < 204; y += 10) {
      // Short slanting marks every 10 px look like the strands of a twisted rope. They are
      // gathered for the whole rope and stroked once.
      cairo_move_to(cr, x - 2.5, y);
      cairo_line_to(cr, x + 2.5, y + 5);
    }
    Line(cr, WithAlpha(Hex("8d6e53"), 0.6), 1.5);
    for (int k = 0; k < 5; ++k) {
      // Leaf and flower take turns on the two sides of the rope, from y 56 to 184 in steps of 32.
      // The leaves are turned by e as well, so the two ropes mirror each other.
      const double y = 56 + k * 32;
      Leaf(cr, x, y, e * (k % 2 ? 1.2 : -1.2) + (k % 2 ? 0 : M_PI * 0), 14, 5, Hex("8fd694"));
      Flower(cr, x + (k % 2 ? 6 : -6), y + 8, 8, Lighter(c, 0.2), Hex("fff0a0"), 5);
    }
  }
  RoundRect(cr, 86, 200, 128, 18, 6);
  Solid(cr, c, 4);
  // The board's outline is laid again as a clip, since Solid used it up, so the grain stops at the
  // rounded ends.
  cairo_save(cr);
  RoundRect(cr, 86, 200, 128, 18, 6);
  cairo_clip(cr);
  Grain(cr, 86, 200, 214, 218, c, 2);
  cairo_restore(cr);
  Ellipse(cr, 150, 198, 40, 9);  // a little cushion on the seat
  Solid(cr, Lighter(c, 0.45), 2.5);
}

// The iron sides are drawn first, and the slats run across them. The armrests come after the slats
// because they pass in front of the back.
void Bench(cairo_t* cr, Color c, Color c2) {
  const Color wood = Mix(c2, Hex("c48b5c"), 0.55), iron = Mix(c, Hex("4a3a52"), 0.5);
  Ground(cr, 150, 276, 132, 10);
  for (int e : {-1, 1}) {  // cast iron sides with scrolls
    const double x = 150 + e * 96;
    cairo_move_to(cr, x - e * 6, 100);
    cairo_curve_to(cr, x + e * 6, 140, x - e * 2, 170, x, 192);
    cairo_curve_to(cr, x + e * 4, 220, x - e * 14, 250, x - e * 4, 274);
    // A second move_to begins the front leg in the same path, so both legs are drawn in one stroke
    // with the same width and colour.
    cairo_move_to(cr, x, 192);
    cairo_curve_to(cr, x + e * 30, 200, x + e * 20, 240, x + e * 30, 274);
    Line(cr, iron, 8);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + e * 22, 178, 10, 0, 1.7 * M_PI);
    Line(cr, iron, 5);
    Dot(cr, x - e * 4, 274, 6, iron);
    Dot(cr, x + e * 30, 274, 6, iron);
  }
  for (int k = 0; k < 3; ++k) {  // back slats
    // The back slats are 20 high and 26 apart, which leaves a gap of 6 px to see through.
    RoundRect(cr, 40, 98 + k * 26, 220, 20, 6);
    Solid(cr, k % 2 ? Darker(wood, 0.04) : wood, 3.5);
    cairo_save(cr);
    RoundRect(cr, 40, 98 + k * 26, 220, 20, 6);
    cairo_clip(cr);
    Grain(cr, 40, 98 + k * 26, 260, 118 + k * 26, wood, 2);
    cairo_restore(cr);
  }
  for (int k = 0; k < 2; ++k) {  // seat slats
    // The seat slats are 18 high but only 16 apart, so the second overlaps the first by 2 px. It
    // is also 8 px shorter and darker, and so looks like the front edge turning down.
    RoundRect(cr, 26 + k * 4, 180 + k * 16, 248 - k * 8, 18, 6);
    Solid(cr, k ? Darker(wood, 0.08) : Lighter(wood, 0.06), 3.5);
    cairo_save(cr);
    RoundRect(cr, 26 + k * 4, 180 + k * 16, 248 - k * 8, 18, 6);
    cairo_clip(cr);
    Grain(cr, 26, 180 + k * 16, 274, 198 + k * 16, wood, 2);
    cairo_restore(cr);
  }
  for (int e : {-1, 1}) {  // armrests
    cairo_move_to(cr, 150 + e * 118, 180);
    cairo_curve_to(cr, 150 + e * 122, 150, 150 + e * 104, 150, 150 + e * 90, 152);
    Line(cr, iron, 8);
  }
  for (int k = 0; k < 2; ++k) Leaf(cr, 48 + k * 12, 276, -0.3 + k * 0.5, 20, 7, Hex("8fd694"));
  Flower(cr, 252, 262, 10, Hex("ff9fc0"), Hex("fff0a0"), 5);
}

// The closed umbrella stands on its tip. The origin is placed at (x, bottom) and the rest is drawn
// upwards, so `lean` swings the handle while the tip stays where it is. With 152 px of height and
// a lean of -0.2 the top moves about 30 px to the left.
void Umbrella(cairo_t* cr, double x, double top, double bottom, double lean, Color col, bool dots) {
  cairo_save(cr);
  cairo_translate(cr, x, bottom);
  cairo_rotate(cr, lean);
  const double h = bottom - top;
  cairo_move_to(cr, 0, -h);  // the crook handle
  cairo_line_to(cr, 0, -h - 10);
  // Going the negative way from 0 to half a turn takes the arc over the top, so the handle bends
  // to the left and ends pointing down.
  cairo_arc_negative(cr, -10, -h - 10, 10, 0, M_PI);
  Line(cr, Hex("a8765a"), 6);
  auto canopy = [&] {
    cairo_move_to(cr, 0, -h + 6);
    cairo_curve_to(cr, 20, -h * 0.55, 18, -h * 0.2, 4, 0);
    cairo_line_to(cr, -4, 0);
    cairo_curve_to(cr, -18, -h * 0.2, -20, -h * 0.55, 0, -h + 6);
    cairo_close_path(cr);
  };
  canopy();
  Solid(cr, col, 3);
  cairo_save(cr);
  // The outline is laid a second time as a clip, so the dots near the narrow tip and top are cut
  // off at the edge of the cloth.
  canopy();
  cairo_clip(cr);
  if (dots)
    for (int k = 0; k < 6; ++k) Dot(cr, (k % 2 ? 6 : -6), -h * 0.2 - k * 14, 3.5, WithAlpha(Hex("ffffff"), 0.9));
  cairo_move_to(cr, 0, -h + 6);
  cairo_curve_to(cr, 6, -h * 0.5, 6, -h * 0.2, 2, 0);
  Line(cr, WithAlpha(Darker(col, 0.4), 0.5), 2);
  cairo_restore(cr);
  RoundRect(cr, -9, -h * 0.5, 18, 7, 3);  // the strap
  Solid(cr, Darker(col, 0.1), 2);
  cairo_restore(cr);
}

// The tips are at y 200, inside the stand, whose front starts at y 150 and is painted over them.
// The middle umbrella is drawn last and stands in front of the two that lean.
void UmbrellaStand(cairo_t* cr, Color c, Color c2) {
  Ground(cr, 150, 277, 74, 10);
  Umbrella(cr, 120, 48, 200, -0.2, Hex("ff9fc0"), true);
  Umbrella(cr, 180, 40, 200, 0.22, Hex("9fd0ff"), false);
  Umbrella(cr, 150, 34, 200, 0.02, Hex("b5e6a0"), true);
  cairo_move_to(cr, 92, 150);  // the stand, slightly waisted
  cairo_curve_to(cr, 100, 200, 96, 240, 98, 272);
  cairo_line_to(cr, 202, 272);
  cairo_curve_to(cr, 204, 240, 200, 200, 208, 150);
  cairo_close_path(cr);
  Solid(cr, c, 5);
  Ellipse(cr, 150, 150, 58, 12);
  Solid(cr, Lighter(c, 0.2), 4);
  Ellipse(cr, 150, 152, 46, 7);
  SetColor(cr, WithAlpha(Darker(c, 0.5), 0.6));
  cairo_fill(cr);
  for (double y : {176.0, 252.0}) {
    // The bands dip by the same kind of curve as the stand's round front, which makes it look like
    // a cylinder.
    cairo_move_to(cr, 98, y);
    cairo_curve_to(cr, 120, y + 8, 180, y + 8, 202, y);
    Line(cr, Mix(c2, c, 0.3), 6);
  }
  for (int k = 0; k < 3; ++k) Flower(cr, 122 + k * 28, 214 + (k % 2) * 6, 11, Mix(c2, Hex("ffffff"), 0.3), Darker(c, 0.05), 5);
  Streak(cr, 108, 240, 104, 210, 110, 180, 5, 0.6);
}

// The box comes first, then its ribbon, the lid with a wider piece of ribbon, the bow and the tag.
// The lid overlaps the box by 8 px, from 150 to 158.
void Gift(cairo_t* cr, Color c, Color c2) {
  const Color box = Lighter(c, 0.15), ribbon = Mix(c2, Hex("ff8fb1"), 0.6);
  Ground(cr, 150, 276, 108, 11);
  Glow(cr, 150, 160, 140, 120, Hex("fff0a0"), 0.45);
  RoundRect(cr, 60, 150, 180, 124, 10);
  Solid(cr, box, 5);
  cairo_save(cr);
  RoundRect(cr, 60, 150, 180, 124, 10);
  cairo_clip(cr);
  for (int row = 0; row < 4; ++row)
    for (int k = 0; k < 6; ++k) Dot(cr, 72 + k * 32 + (row % 2) * 16, 170 + row * 28, 6, WithAlpha(Lighter(c, 0.6), 0.8));
  // The strip goes from 150 to 164 and the lid later covers it down to 158, so about 6 px of
  // shadow stay visible below the lid.
  cairo_rectangle(cr, 60, 150, 180, 14);  // the lid's shadow
  SetColor(cr, WithAlpha(Darker(c, 0.5), 0.25));
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_rectangle(cr, 136, 150, 28, 124);
  Solid(cr, ribbon, 3);
  RoundRect(cr, 48, 118, 204, 40, 10);
  Solid(cr, Lighter(box, 0.06), 5);
  cairo_rectangle(cr, 134, 118, 32, 40);
  Solid(cr, ribbon, 3);
  for (int e : {-1, 1}) {  // loops and tails of the bow
    cairo_move_to(cr, 150, 112);
    cairo_curve_to(cr, 150 + e * 30, 60, 150 + e * 76, 74, 150 + e * 60, 104);
    cairo_curve_to(cr, 150 + e * 50, 120, 150 + e * 20, 118, 150, 112);
    cairo_close_path(cr);
    Solid(cr, ribbon, 3.5);
    cairo_move_to(cr, 150 + e * 12, 106);
    cairo_curve_to(cr, 150 + e * 30, 84, 150 + e * 50, 86, 150 + e * 52, 100);
    Line(cr, WithAlpha(Darker(ribbon, 0.4), 0.5), 2.5);
    cairo_move_to(cr, 150 + e * 4, 118);
    cairo_line_to(cr, 150 + e * 34, 150);
    cairo_line_to(cr, 150 + e * 24, 154);
    cairo_line_to(cr, 150 + e * 18, 146);
    cairo_line_to(cr, 150 - e * 2, 120);
    cairo_close_path(cr);
    Solid(cr, Darker(ribbon, 0.06), 2.5);
  }
  // The knot is drawn after both halves of the bow and covers the point near (150, 112) where the
  // loops and tails meet.
  Ellipse(cr, 150, 112, 14, 12);
  Solid(cr, Darker(ribbon, 0.08), 3);
  cairo_move_to(cr, 210, 158);  // a tag on a string
  cairo_curve_to(cr, 222, 170, 226, 180, 232, 190);
  Line(cr, Hex("b08aa0"), 1.5);
  cairo_save(cr);
  // The tag is drawn about its own centre and then tilted, so the heart on it tilts too. The
  // string ends at (232, 190), just where the tag's upper edge lies.
  cairo_translate(cr, 236, 204);
  cairo_rotate(cr, -0.3);
  RoundRect(cr, -14, -14, 28, 30, 5);
  Solid(cr, Hex("fffaf0"), 2.5);
  Heart(cr, 0, 2, 6);
  SetColor(cr, ribbon);
  cairo_fill(cr);
  cairo_restore(cr);
  Streak(cr, 64, 124, 90, 120, 120, 122, 4, 0.6);
  DrawTwinkle(cr, 70, 92, 22, Hex("fff6c0"));
  DrawTwinkle(cr, 234, 112, 16, Hex("fff6c0"));
}

// The wall and its battlements come first, then the flag and the roof, and door, window and rose
// are laid on the finished wall.
void CastleTower(cairo_t* cr, Color c, Color c2) {
  const Color stone = Hex("ece4f6");
  Ground(cr, 150, 277, 78, 10);
  auto body = [&] {
    cairo_move_to(cr, 94, 276);
    cairo_line_to(cr, 100, 116);
    cairo_line_to(cr, 200, 116);
    cairo_line_to(cr, 206, 276);
    cairo_close_path(cr);
  };
  body();
  Solid(cr, stone, 5);
  cairo_save(cr);
  body();
  cairo_clip(cr);
  for (int row = 0; row < 8; ++row) {  // stone courses
    const double y = 136 + row * 18;
    cairo_move_to(cr, 90, y);
    cairo_line_to(cr, 210, y);
    for (int k = 0; k < 4; ++k) {
      // Odd courses are shifted by 14 px, half the length of a stone, so the joints do not line up
      // from row to row. The clip trims the lines to the sloping sides of the tower.
      const double x = 110 + k * 28 + (row % 2) * 14;
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x, y + 18);
    }
  }
  Line(cr, WithAlpha(Darker(stone, 0.35), 0.4), 2);
  cairo_restore(cr);
  for (int k = 0; k < 5; ++k) {  // battlements
    RoundRect(cr, 88 + k * 26, 102, 20, 22, 4);
    Solid(cr, stone, 3.5);
  }
  RoundRect(cr, 84, 116, 132, 14, 5);
  Solid(cr, Lighter(stone, 0.2), 3.5);
  // The flagpole goes down to y 28, past the point of the roof at y 24. The roof is painted
  // afterwards and covers its foot.
  cairo_move_to(cr, 150, 6);  // flag
  cairo_line_to(cr, 150, 28);
  Line(cr, Hex("a8765a"), 3);
  cairo_move_to(cr, 152, 8);
  cairo_curve_to(cr, 166, 5, 172, 15, 184, 12);
  cairo_line_to(cr, 178, 19);
  cairo_line_to(cr, 186, 25);
  cairo_curve_to(cr, 172, 28, 166, 20, 152, 23);
  cairo_close_path(cr);
  Solid(cr, Lighter(c, 0.2), 2);
  cairo_move_to(cr, 76, 104);  // the pointed roof with shingles
  cairo_curve_to(cr, 110, 84, 140, 50, 150, 24);
  cairo_curve_to(cr, 160, 50, 190, 84, 224, 104);
  cairo_curve_to(cr, 180, 112, 120, 112, 76, 104);
  cairo_close_path(cr);
  Solid(cr, c, 5);
  cairo_save(cr);
  // The roof's outline is repeated because Solid consumed it. The two copies must stay alike or
  // the shingles will not fit the roof. No close is needed here, since cairo closes open sub-paths
  // when clipping.
  cairo_move_to(cr, 76, 104);
  cairo_curve_to(cr, 110, 84, 140, 50, 150, 24);
  cairo_curve_to(cr, 160, 50, 190, 84, 224, 104);
  cairo_curve_to(cr, 180, 112, 120, 112, 76, 104);
  cairo_clip(cr);
  for (int row = 0; row < 5; ++row)
    for (int k = -6; k <= 6; ++k) {
      const double y = 46 + row * 14, x = 150 + k * 16 + (row % 2) * 8;
      cairo_new_sub_path(cr);
      // Each shingle is the lower half of a circle of radius 8, set 16 px apart so that neighbours
      // touch. Odd rows move by 8 px, so the scales are staggered.
      cairo_arc(cr, x, y, 8, 0, M_PI);
    }
  Line(cr, WithAlpha(Darker(c, 0.35), 0.4), 2);
  cairo_restore(cr);
  // a lit window and an arched door
  cairo_move_to(cr, 136, 186);
  cairo_line_to(cr, 136, 162);
  cairo_arc(cr, 150, 162, 14, M_PI, 2 * M_PI);
  cairo_line_to(cr, 164, 186);
  cairo_close_path(cr);
  Glow(cr, 150, 172, 30, 26, Hex("fff3c4"), 0.6);
  // The window's outline is laid a second time because Glow ends in a fill, which clears the path
  // built above. The second copy is the one that gets the glass and the frame.
  cairo_move_to(cr, 136, 186);
  cairo_line_to(cr, 136, 162);
  cairo_arc(cr, 150, 162, 14, M_PI, 2 * M_PI);
  cairo_line_to(cr, 164, 186);
  cairo_close_path(cr);
  FillVGrad(cr, Hex("fff6c0"), Hex("ffd36b"), 148, 186);
  // This frames the window with the path FillVGrad was given, so nothing may clear it between the
  // two calls.
  Line(cr, Darker(stone, 0.45), 4);
  cairo_move_to(cr, 150, 148);
  cairo_line_to(cr, 150, 186);
  cairo_move_to(cr, 136, 170);
  cairo_line_to(cr, 164, 170);
  Line(cr, Darker(stone, 0.3), 2.5);
  cairo_move_to(cr, 126, 276);
  cairo_line_to(cr, 126, 232);
  cairo_arc(cr, 150, 232, 24, M_PI, 2 * M_PI);
  cairo_line_to(cr, 174, 276);
  cairo_close_path(cr);
  Solid(cr, Hex("c48b5c"), 4);
  for (int k = 1; k < 4; ++k) {
    // The middle board line starts 4 px higher, at 210, because the arch of the door is highest
    // there.
    cairo_move_to(cr, 126 + k * 12, 214 + (k == 2 ? -4 : 0));
    cairo_line_to(cr, 126 + k * 12, 274);
  }
  Line(cr, WithAlpha(Darker(Hex("c48b5c"), 0.4), 0.5), 2);
  Dot(cr, 166, 250, 3, Hex("ffd36b"));
  for (int k = 0; k < 5; ++k) {  // a climbing rose
    // The rose climbs in steps of 26 px and swings between x 100 and 108. Flowers sit on the even
    // steps, so three of the five leaves carry one.
    const double y = 262 - k * 26, x = 100 + (k % 2) * 8;
    Leaf(cr, x, y, -0.8 + (k % 2) * 1.4, 16, 6, Hex("8fd694"));
    if (k % 2 == 0) Flower(cr, x + 4, y - 6, 8, Mix(c2, c, 0.35), Hex("fff0a0"), 5);
  }
}

// Four ellipses, every second one raised, stand on a broad flat one. They are laid in one path and
// coloured together by UnionShape, so no lines show between them. s is the scale: with 38 the
// cloud is about 91 px wide.
void Puffs(cairo_t* cr, double x, double y, double s) {
  for (int k = 0; k < 4; ++k) Ellipse(cr, x + (k - 1.5) * s * 0.62, y - (k % 2) * s * 0.34, s * 0.5, s * 0.42);
  Ellipse(cr, x, y + s * 0.08, s * 1.2, s * 0.32);
  UnionShape(cr, Hex("ffffff"), Hex("e8eefa"), WithAlpha(Hex("b8b0d8"), 0.9), 2.5);
}

void Rainbow(cairo_t* cr, Color c, Color c2) {
  (void)c2;
  static const char* bands[] = {"ff8f9f", "ffb36b", "ffe27a", "a8e6a0", "8fc4f5", "c3a4ff"};
  for (int i = 0; i < 6; ++i) {
    // The middle radii go from 128 down to 48 in steps of 16, and each band takes 8 px to either
    // side. The bands therefore touch without gaps and together fill the radii from 136 down to
    // 40.
    const double r = 128 - i * 16;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 150, 232, r + 8, M_PI, 2 * M_PI);
    // The inner arc runs back the other way, so the two arcs and the closing line bound a half
    // ring. In the same direction the outline would cut across the middle.
    cairo_arc_negative(cr, 150, 232, r - 8, 2 * M_PI, M_PI);
    cairo_close_path(cr);
    const Color b = Mix(Hex(bands[i]), c, 0.1);
    FillRadial(cr, Lighter(b, 0.25), Darker(b, 0.08), 120, 200, 150);
    cairo_new_path(cr);
  }
  cairo_new_sub_path(cr);
  // One outline goes round the finished bow at its outermost and innermost radius, 136 and 40.
  // Changing the number or width of the bands means changing these as well.
  cairo_arc(cr, 150, 232, 136, M_PI, 2 * M_PI);
  cairo_arc_negative(cr, 150, 232, 40, 2 * M_PI, M_PI);
  cairo_close_path(cr);
  Line(cr, WithAlpha(Darker(c, 0.3), 0.7), 3);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 150, 232, 124, M_PI * 1.08, M_PI * 1.45);
  Line(cr, WithAlpha(Hex("ffffff"), 0.6), 5);
  Ground(cr, 150, 276, 120, 8);
  // The clouds are drawn last and hide the flat ends of the bands at y 232.
  Puffs(cr, 62, 246, 38);
  Puffs(cr, 238, 248, 36);
  for (auto [x, y, s] : {std::tuple{150.0, 64.0, 22.0}, {40.0, 120.0, 16.0}, {262.0, 110.0, 18.0}}) DrawTwinkle(cr, x, y, s, Hex("fff6c0"));
}

// A crescent moon night light: the moon asleep, a star hanging from its tip,
// on a stand.
void MoonLamp(cairo_t* cr, Color c, Color c2) {
  // The halo is laid first, then the stand, and the moon over the top of the pole.
  const Color moon = Hex("fff0a0");
  Glow(cr, 150, 110, 118, 104, Hex("fff6c0"), 0.55);
  Ground(cr, 150, 277, 62, 9);
  RoundRect(cr, 145, 170, 10, 90, 5);
  Solid(cr, c2, 3);
  cairo_move_to(cr, 104, 274);
  cairo_curve_to(cr, 104, 254, 130, 250, 150, 250);
  cairo_curve_to(cr, 170, 250, 196, 254, 196, 274);
  cairo_close_path(cr);
  Solid(cr, c, 4);
  for (int k = 0; k < 4; ++k) Dot(cr, 122 + k * 19, 264, 3, WithAlpha(Lighter(c2, 0.4), 0.9));
  auto crescent = [&] {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 150, 100, 76, M_PI * 0.36, M_PI * 1.64);
    // The outer arc goes round by the left side, and a second circle, moved to the right and up,
    // brings the outline back the other way. What lies between them is the crescent, with short
    // straight lines closing its horns.
    cairo_arc_negative(cr, 184, 88, 62, M_PI * 1.55, M_PI * 0.45);
    cairo_close_path(cr);
  };
  crescent();
  Solid(cr, moon, 5);
  cairo_save(cr);
  crescent();
  cairo_clip(cr);
  for (auto [x, y, r] : {std::tuple{96.0, 70.0, 8.0}, {88.0, 132.0, 6.0}, {118.0, 160.0, 5.0}}) {
    // The craters are clipped to the crescent, so one lying near the edge cannot show outside the
    // moon.
    Ellipse(cr, x, y, r, r * 0.8);
    SetColor(cr, WithAlpha(Darker(moon, 0.2), 0.5));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  cairo_new_sub_path(cr);  // asleep: a closed eye, a smile, a blush
  cairo_arc(cr, 112, 96, 9, 0.1 * M_PI, 0.9 * M_PI);
  Line(cr, Hex("8a5a4a"), 3);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 118, 128, 8, 0.2 * M_PI, 0.8 * M_PI);
  Line(cr, Hex("8a5a4a"), 2.5);
  Glow(cr, 100, 114, 10, 7, Hex("ff9fb0"), 0.6);
  // The thread starts at (196, 148), next to the end of the lower horn at about (194, 149), so the
  // star looks hung from it.
  cairo_move_to(cr, 196, 148);
  cairo_line_to(cr, 196, 168);
  Line(cr, WithAlpha(Darker(c, 0.2), 0.7), 1.5);
  Star(cr, 196, 180, 14, 6.5, 5);
  Solid(cr, Hex("ffd36b"), 2.5);
  DrawTwinkle(cr, 226, 64, 18, Hex("ffffff"));
  DrawTwinkle(cr, 60, 40, 14, Hex("ffffff"));
}

void StarLights(cairo_t* cr, Color c, Color c2) {
  for (int e : {-1, 1}) {  // hooks at either end
    Dot(cr, 150 + e * 138, 70, 6, Hex("c8b0c0"));
  }
  cairo_move_to(cr, 12, 70);
  cairo_curve_to(cr, 90, 170, 210, 170, 288, 70);
  Line(cr, Hex("8a7090"), 3);
  for (int i = 0; i < 7; ++i) {
    // y follows the cord. A curve whose ends are at 70 and whose control points are both at 170
    // sags by 300 t (1 - t), which is what this product comes to. The middle star has t 0.5 and
    // hangs from y 145. Moving the cord means changing both.
    const double t = (i + 0.5) / 7, x = 12 + 276 * t, y = 70 + 100 * 4 * t * (1 - t) * 0.75;
    const double hang = 18 + (i % 2) * 10;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y + hang);
    Line(cr, Hex("8a7090"), 2);
    const Color col = i % 2 ? Mix(c2, Hex("fff6f0"), 0.4) : c;
    Glow(cr, x, y + hang + 16, 28, 28, Hex("fff3b0"), 0.75);
    // The tilt goes through -0.15, 0 and 0.15 radians in turn, and the thread alternates between
    // 18 and 28 px, so the stars do not hang in a stiff row.
    Star(cr, x, y + hang + 16, 20, 9, 5, (i % 3 - 1) * 0.15);
    Solid(cr, col, 2.5);
    Gloss(cr, x - 5, y + hang + 10, 6, 5, 0.9);
  }
  for (int k = 0; k < 6; ++k) DrawTwinkle(cr, 30 + k * 48, 220 + (k % 2) * 26, 12, Hex("fff6c0"));
}

// The legs are behind, then the back with its buttons and heart, and the seat last, which covers
// the lower edge of the back.
void Chair(cairo_t* cr, Color c, Color c2) {
  Ground(cr, 150, 279, 86, 9);
  // curved legs behind, a padded back with buttons and a bow, a plump seat
  for (int e : {-1, 1}) {
    cairo_move_to(cr, 150 + e * 52, 210);
    cairo_curve_to(cr, 150 + e * 58, 240, 150 + e * 70, 258, 150 + e * 66, 278);
    Rod(cr, Hex("e0b08a"), 10, 3, 0.25);
    Ellipse(cr, 150 + e * 66, 280, 10, 6);
    SetColor(cr, Hex("ffd36b"));
    cairo_fill(cr);
  }
  RoundRect(cr, 80, 40, 140, 150, 56);
  Shape(cr, c, 5);
  RoundRect(cr, 94, 54, 112, 122, 46);
  Line(cr, WithAlpha(Lighter(c, 0.5), 0.9), 4);
  for (int row = 0; row < 2; ++row)
    for (int k = 0; k < 3 - row; ++k) {
      // Subtracting half the row's span centres it on x 150. The upper row has buttons at 116, 150
      // and 184, the lower one at 133 and 167, in the gaps of the first.
      const double bx = 150 + (k - (2 - row) / 2.0) * 34, by = 92 + row * 40;
      Ellipse(cr, bx, by, 5, 5);
      SetColor(cr, Darker(c, 0.35));
      cairo_fill(cr);
    }
  Heart(cr, 150, 48, 22);
  Shape(cr, c2, 3);
  RoundRect(cr, 64, 166, 172, 54, 24);
  Shape(cr, Lighter(c, 0.2), 5);
  cairo_move_to(cr, 84, 180);
  cairo_curve_to(cr, 120, 172, 180, 172, 216, 180);
  Line(cr, WithAlpha(Hex("ffffff"), 0.7), 5);
  cairo_move_to(cr, 70, 206);
  cairo_line_to(cr, 230, 206);
  Line(cr, WithAlpha(Darker(c, 0.3), 0.5), 3);
}

void Carousel(cairo_t* cr, Color c, Color c2) {
  Ground(cr, 150, 273, 128, 10);
  // poles, then a striped canopy with a flag and lights, a horse on each
  // of two poles, and a lit platform
  for (int i = 0; i < 3; ++i) {
    // The poles stand at 80, 150 and 220. They are painted first, so the canopy covers their tops,
    // the platform their feet, and the horses pass in front of them.
    cairo_move_to(cr, 80 + i * 70, 100);
    cairo_line_to(cr, 80 + i * 70, 250);
    Line(cr, Hex("ffd36b"), 7);
    for (double y = 112; y < 246; y += 18) {
      cairo_move_to(cr, 77 + i * 70, y);
      cairo_line_to(cr, 83 + i * 70, y + 8);
    }
    Line(cr, WithAlpha(Hex("ffffff"), 0.8), 2);
  }
  cairo_move_to(cr, 150, 20);
  cairo_line_to(cr, 150, 6);
  Line(cr, Hex("c9936b"), 4);
  cairo_move_to(cr, 152, 7);
  cairo_line_to(cr, 174, 12);
  cairo_line_to(cr, 152, 17);
  cairo_close_path(cr);
  Shape(cr, c2, 2);
  cairo_move_to(cr, 40, 90);
  cairo_line_to(cr, 150, 20);
  cairo_line_to(cr, 260, 90);
  cairo_close_path(cr);
  Shape(cr, c, 5);
  for (int k = 0; k < 4; ++k) {
    cairo_move_to(cr, 150, 22);
    // The white stripes fan out from the peak. They are 22 wide at the foot and 50 apart, so the
    // canopy's own colour shows between them.
    cairo_line_to(cr, 62 + k * 50, 88);
    cairo_line_to(cr, 84 + k * 50, 88);
    cairo_close_path(cr);
    SetColor(cr, WithAlpha(Hex("ffffff"), 0.55));
    cairo_fill(cr);
  }
  for (int i = 0; i < 5; ++i) {
    Ellipse(cr, 60 + i * 45, 92, 22, 14);
    Shape(cr, (i % 2) ? Hex("ffffff") : c2, 3);
    Ellipse(cr, 60 + i * 45, 104, 4, 4);
    SetColor(cr, Hex("fff0a0"));
    cairo_fill(cr);
  }
  // Everything in the horse is placed relative to its body's middle at (x, y), and it faces right.
  // Only the body colour is passed in; mane and tail take c2 and the saddle c.
  auto horse = [&](double x, double y, Color body) {
    Ellipse(cr, x, y, 36, 20);  // body
    Shape(cr, body, 4);
    cairo_move_to(cr, x + 22, y - 10);  // neck and head
    cairo_curve_to(cr, x + 30, y - 34, x + 40, y - 40, x + 52, y - 34);
    cairo_line_to(cr, x + 54, y - 22);
    cairo_curve_to(cr, x + 44, y - 24, x + 38, y - 14, x + 34, y + 2);
    cairo_close_path(cr);
    Shape(cr, body, 4);
    Ellipse(cr, x + 44, y - 32, 2.5, 2.5);
    SetColor(cr, Hex("4a2f45"));
    cairo_fill(cr);
    for (int m = 0; m < 3; ++m) {  // mane
      Ellipse(cr, x + 26 + m * 6, y - 28 + m * 4, 6, 8);
      SetColor(cr, c2);
      cairo_fill(cr);
    }
    cairo_move_to(cr, x - 34, y - 4);  // tail
    cairo_curve_to(cr, x - 50, y - 2, x - 52, y + 14, x - 44, y + 22);
    Line(cr, c2, 6);
    for (int l : {-1, 1}) {  // legs, one tucked
      cairo_move_to(cr, x + l * 20, y + 14);
      cairo_line_to(cr, x + l * 24, y + 34);
      Rod(cr, body, 4, 1.5, 0.3);
    }
    Ellipse(cr, x - 4, y - 16, 14, 7);  // saddle
    Shape(cr, c, 2);
  };
  // The two x positions are those of the outer poles. The different heights, 196 and 172, show the
  // horses at different points of their rise and fall.
  horse(80, 196, Hex("ffffff"));
  horse(220, 172, Lighter(c2, 0.5));
  RoundRect(cr, 30, 240, 240, 34, 14);
  Shape(cr, c, 5);
  for (int i = 0; i < 8; ++i) {
    Ellipse(cr, 48 + i * 29, 257, 5, 5);
    SetColor(cr, Hex("fff6c0"));
    cairo_fill(cr);
  }
}

void Cushion(cairo_t* cr, Color c, Color c2) {
  Ground(cr, 150, 270, 110, 10);
  // The corners are the far points and the four sides bow inwards, which gives the stuffed look.
  // The shape is used once for the fill and again for the light piping.
  auto pillow = [&] {
    cairo_move_to(cr, 56, 110);
    cairo_curve_to(cr, 110, 124, 190, 124, 244, 110);
    cairo_curve_to(cr, 232, 160, 232, 200, 244, 262);
    cairo_curve_to(cr, 190, 248, 110, 248, 56, 262);
    cairo_curve_to(cr, 68, 200, 68, 160, 56, 110);
    cairo_close_path(cr);
  };
  for (auto [x, y] : {std::pair{56.0, 110.0}, {244.0, 110.0}, {56.0, 262.0}, {244.0, 262.0}}) {  // tassels
    const double e = x < 150 ? -1 : 1;
    for (int k = -1; k <= 1; ++k) {
      // Three threads leave each corner, pointing away from the middle both ways. They are drawn
      // before the pillow, which covers their roots.
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + e * 16 + k * 4, y + (y < 150 ? -10 : 10) + k * 3);
    }
    Line(cr, Mix(c2, c, 0.4), 3);
    Dot(cr, x, y, 5, Mix(c2, c, 0.5));
  }
  pillow();
  Solid(cr, c, 5);
  pillow();
  Line(cr, WithAlpha(Lighter(c, 0.6), 0.7), 3);
  Heart(cr, 150, 186, 34);
  Solid(cr, Mix(c2, Hex("ffffff"), 0.3), 3);
  Heart(cr, 150, 186, 26);
  const double dash[] = {4, 4};
  cairo_set_dash(cr, dash, 2, 0);
  Line(cr, WithAlpha(Darker(c, 0.2), 0.6), 1.8);
  cairo_set_dash(cr, nullptr, 0, 0);
  Gloss(cr, 100, 140, 30, 14, 0.5);
}

// The wrapper comes first, then the frosting from the bottom ring up, each overlapping the last,
// and the cherry on top of its stalk.
void Cupcake(cairo_t* cr, Color c, Color c2) {
  Ground(cr, 150, 275, 70, 9);
  cairo_move_to(cr, 86, 176);  // pleated wrapper
  cairo_line_to(cr, 214, 176);
  cairo_line_to(cr, 194, 272);
  cairo_line_to(cr, 106, 272);
  cairo_close_path(cr);
  Solid(cr, c2, 5);
  for (int k = 1; k < 8; ++k) {
    // The pleats are 16 apart at the top and 11 at the foot, so they close up with the wrapper.
    // Carried on to k 8 they would meet its right side, at 214 and 194.
    cairo_move_to(cr, 86 + k * 16, 180);
    cairo_line_to(cr, 106 + k * 11, 270);
  }
  Line(cr, WithAlpha(Darker(c2, 0.35), 0.5), 2.5);
  // a swirl of frosting in three rings
  const double rings[][3] = {{178, 70, 26}, {146, 56, 24}, {116, 40, 22}};
  for (const auto& r : rings) {
    // A ring is its height on the canvas, half width and half height. Only the widest, at 70,
    // passes the test below and gets the full colour; the two above it are lighter.
    Fluffy(cr, 150, r[0], r[1], r[2], 7);
    Solid(cr, r[1] > 60 ? c : Lighter(c, 0.15), 4);
    cairo_move_to(cr, 150 - r[1] * 0.7, r[0] + 4);
    cairo_curve_to(cr, 150 - r[1] * 0.2, r[0] - r[2] * 0.6, 150 + r[1] * 0.3, r[0] - r[2] * 0.6, 150 + r[1] * 0.7, r[0] - 4);
    Line(cr, WithAlpha(Hex("ffffff"), 0.55), 3);
  }
  static const char* sprinkle[] = {"ff6f8f", "8fd0ff", "fff06a", "9fe0b0"};
  for (int k = 0; k < 10; ++k) {
    // Remainders spread the sprinkles in a fixed pattern within x 100 to 199 and y 140 to 185,
    // across the two lower rings.
    const double x = 100 + (k * 29) % 100, y = 140 + (k * 17) % 46;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 5, y + (k % 2 ? 3 : -3));
    Line(cr, Hex(sprinkle[k % 4]), 3.5);
  }
  cairo_move_to(cr, 150, 80);
  cairo_curve_to(cr, 154, 66, 164, 58, 172, 56);
  Line(cr, Hex("7fbf6a"), 3);
  Dot(cr, 150, 90, 15, Hex("ff4f6a"));
  Ellipse(cr, 150, 90, 15, 15);
  Solid(cr, Hex("ff4f6a"), 2.5);
  Gloss(cr, 145, 84, 5, 4, 0.9);
}

// The rabbit's own colours are fixed, and the decoration's colour goes into the bow. Tail, body,
// feet, ears and head follow one another, so the head covers the roots of the ears.
void Bunny(cairo_t* cr, Color c, Color c2) {
  (void)c2;
  const Color fur = Hex("fffafc"), pink = Hex("ffc2d8");
  Ground(cr, 150, 278, 84, 10);
  Fluffy(cr, 222, 246, 18, 16, 7);  // tail
  Solid(cr, fur, 3.5);
  Fluffy(cr, 150, 214, 68, 62, 26);
  Solid(cr, fur, 5);
  for (int e : {-1, 1}) {
    Ellipse(cr, 150 + e * 40, 266, 30, 13);  // feet
    Solid(cr, fur, 4);
    Ellipse(cr, 150 + e * 40, 268, 12, 6);
    SetColor(cr, WithAlpha(pink, 0.8));
    cairo_fill(cr);
    Ellipse(cr, 150 + e * 26, 226, 14, 20);  // front paws
    Solid(cr, fur, 3);
  }
  for (int e : {-1, 1}) {  // long ears, one flopped
    cairo_save(cr);
    cairo_translate(cr, 150 + e * 26, 84);
    // The ears turn about their roots, where the origin has been placed. The left one leans out a
    // little, and the right one tips over by half a radian.
    cairo_rotate(cr, e < 0 ? -0.15 : 0.5);
    Ellipse(cr, 0, -32, 19, 40);
    Solid(cr, fur, 4.5);
    Ellipse(cr, 0, -30, 8, 28);
    SetColor(cr, pink);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  Fluffy(cr, 150, 116, 66, 56, 24);
  Solid(cr, fur, 5);
  for (int e : {-1, 1}) {
    Eye(cr, 150 + e * 24, 112, 7);
    Glow(cr, 150 + e * 42, 132, 12, 7, Hex("ff8fa8"), 0.55);
  }
  Heart(cr, 150, 130, 6);
  SetColor(cr, Hex("ff8fa8"));
  cairo_fill(cr);
  cairo_move_to(cr, 142, 140);
  cairo_curve_to(cr, 146, 146, 150, 144, 150, 136);
  cairo_curve_to(cr, 150, 144, 154, 146, 158, 140);
  Line(cr, Hex("8a3e5a"), 2.5);
  for (int e : {-1, 1}) {  // a bow at the neck
    cairo_move_to(cr, 150, 168);
    cairo_line_to(cr, 150 + e * 26, 156);
    cairo_line_to(cr, 150 + e * 26, 182);
    cairo_close_path(cr);
    Solid(cr, c, 3);
  }
  Dot(cr, 150, 168, 7, Darker(c, 0.08));
}

// A smaller star is stitched inside the first, 108 against 126 at the points and 50 against 60 in
// the valleys. DrawDecoration also uses this drawing for a name it does not know.
void StarPlush(cairo_t* cr, Color c, Color c2) {
  (void)c2;
  Ground(cr, 150, 276, 86, 10);
  Star(cr, 150, 152, 126, 60, 5);
  Solid(cr, c, 6);
  Star(cr, 150, 152, 108, 50, 5);
  const double dash[] = {5, 5};
  cairo_set_dash(cr, dash, 2, 0);
  Line(cr, WithAlpha(Lighter(c, 0.6), 0.8), 2.5);
  cairo_set_dash(cr, nullptr, 0, 0);
  for (int e : {-1, 1}) {
    Eye(cr, 150 + e * 26, 150, 9);
    Glow(cr, 150 + e * 46, 172, 14, 8, Hex("ff8fa8"), 0.6);
  }
  cairo_move_to(cr, 136, 176);
  cairo_curve_to(cr, 144, 188, 156, 188, 164, 176);
  Line(cr, Hex("8a3e5a"), 4);
  Gloss(cr, 116, 110, 22, 14, 0.6);
  DrawTwinkle(cr, 240, 50, 24, Hex("ffffff"));
  DrawTwinkle(cr, 56, 230, 16, Hex("ffffff"));
}

// Every decoration kind with its drawing, in the order an unknown style
// falls back through them.
struct DecoKind {
  // The name is what a caller passes to DrawDecoration, compared letter for letter, so renaming an
  // entry breaks the callers that use it.
  const char* name;
  // Each drawing gets the main and second colour and works on a 300 x 300 canvas. It has to leave
  // no transform, clip or dash behind that its later strokes do not expect.
  void (*draw)(cairo_t*, Color, Color);
};
// The table is built on the first call and lives until the program ends, so references to it stay
// valid. Its order is also the order of the names in DecoKinds, so new entries in the middle shift
// the places of those after them.
const std::vector<DecoKind>& Kinds() {
  static const std::vector<DecoKind> k = {
      {"plant", Plant},       {"teddy", Teddy},       {"lamp", Lamp},           {"cake", Cake},
      {"balloons", Balloons}, {"cushion", Cushion},   {"vase", Vase},           {"gift", Gift},
      {"sofa", Sofa},         {"moonlamp", MoonLamp}, {"cat", Cat},             {"bunny", Bunny},
      {"cupcake", Cupcake},   {"chair", Chair},       {"bookshelf", Bookshelf}, {"star", StarPlush},
      {"bed", Bed},           {"rug", Rug},           {"table", Table},         {"mirror", Mirror},
      {"wardrobe", Wardrobe}, {"window", WindowDeco}, {"clock", WallClock},     {"piano", Piano},
      {"puppy", Puppy},       {"fountain", Fountain}, {"tree", BlossomTree},    {"swing", Swing},
      {"bench", Bench},       {"umbrellastand", UmbrellaStand}, {"castletower", CastleTower}, {"rainbow", Rainbow},
      {"starlights", StarLights}, {"carousel", Carousel}};
  return k;
}

// The crown bubble's points along its top, on the 420 x 300 design canvas:
// tips and the valleys between them, the valleys just above the words.
const std::pair<double, double> kCrownTop[] = {{13, 12}, {63, 29}, {112, 11}, {161, 29}, {210, 9},
                                               {259, 29}, {308, 11}, {357, 29}, {407, 12}};

// The crown bubble: a crown the whole width of the picture, its sides
// flaring out to the outer points.
void CrownBubblePath(cairo_t* cr, double sx, double sy) {
  // The nine points of the top edge are followed by the two lower corners, eleven in all,
  // clockwise from the top left. Even places in the top edge are tips and odd ones valleys.
  std::vector<std::pair<double, double>> p(std::begin(kCrownTop), std::end(kCrownTop));
  p.emplace_back(384, 268);
  p.emplace_back(36, 268);
  cairo_new_sub_path(cr);
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i) {
    // n is added before the subtraction because the index is unsigned: at i 0 this gives 10, the
    // last point, and not a huge number.
    const auto [px, py] = p[(i + n - 1) % n];
    const auto [vx, vy] = p[i];
    const auto [qx, qy] = p[(i + 1) % n];
    // t is the share of each edge given up to rounding. The lower corners, i 9 and 10, get 0.06,
    // valleys 0.2 and tips 0.1, so the valleys are soft and the points stay fairly sharp.
    const double t = i + 2 >= n ? 0.06 : i % 2 ? 0.2 : 0.1;
    auto at = [&](double x, double y) { return std::pair{x * sx, y * sy}; };
    // The rounding starts at a, on the edge coming in, and ends at b, on the edge going out. At
    // the tip (112, 11), with neighbours (63, 29) and (161, 29), they are (107.1, 12.8) and
    // (116.9, 12.8) before scaling.
    const auto [ax, ay] = at(vx + (px - vx) * t, vy + (py - vy) * t);
    const auto [bx, by] = at(vx + (qx - vx) * t, vy + (qy - vy) * t);
    if (i == 0) cairo_move_to(cr, ax, ay);
    else cairo_line_to(cr, ax, ay);
    // With both control points on the corner itself, the curve bends towards it and leaves both
    // edges smoothly. The points are scaled here and not through the context, so later strokes
    // keep an even width.
    cairo_curve_to(cr, vx * sx, vy * sy, vx * sx, vy * sy, bx, by);
  }
  cairo_close_path(cr);
}

// A plump five-pointed star with rounded tips, one point up (turned by `rot`).
void RoundedStar(cairo_t* cr, double cx, double cy, double outer, double inner, double rot) {
  // Ten points, 36 degrees apart, alternate between the outer and the inner radius, starting at
  // the top. They run clockwise on the screen. The result is only a sub-path, so several stars can
  // be filled together or joined to a bubble.
  std::vector<std::pair<double, double>> p;
  for (int i = 0; i < 10; ++i) {
    const double a = rot - M_PI / 2 + i * M_PI / 5, r = i % 2 ? inner : outer;
    p.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_new_sub_path(cr);
  for (size_t i = 0; i < p.size(); ++i) {
    const auto [px, py] = p[(i + 9) % 10];
    const auto [vx, vy] = p[i];
    const auto [qx, qy] = p[(i + 1) % 10];
    // Tips give up 22 percent of each edge to rounding and valleys 10, which makes the points
    // plump and leaves the notches clear.
    const double t = i % 2 ? 0.1 : 0.22;
    if (i == 0) cairo_move_to(cr, vx + (px - vx) * t, vy + (py - vy) * t);
    else cairo_line_to(cr, vx + (px - vx) * t, vy + (py - vy) * t);
    cairo_curve_to(cr, vx, vy, vx, vy, vx + (qx - vx) * t, vy + (qy - vy) * t);
  }
  cairo_close_path(cr);
}

// Points spaced evenly round a rounded rectangle, each with its outward
// normal: the base the star, the shout and the flower build their edges on,
// so the text box always lies inside their valleys.
struct RimPoint {
  // x and y lie on the rim. nx and ny have length 1 and point away from the box, so multiplying
  // them by a distance moves the point straight outwards by that much.
  double x, y, nx, ny;
};
std::vector<RimPoint> RoundRectRim(double x, double y, double w, double h, double r, int count, double phase) {
  // The straight parts are what is left between the corners, so w and h must be at least twice r.
  // For the shout at 420 x 300 they are 292 and 142, and a corner arc is 37.7.
  const double sw = w - 2 * r, sh = h - 2 * r, arc = M_PI / 2 * r;
  const double len = 2 * sw + 2 * sh + 4 * arc;
  std::vector<RimPoint> out;
  for (int i = 0; i < count; ++i) {
    // The points are len / count apart along the whole outline, corners included. For the shout
    // that is about 1018.8 / 56, or 18.2 px. `phase` moves them along by a fraction of one step,
    // and fmod wraps those that pass the start.
    double t = std::fmod((i + phase) * len / count, len);
    // clockwise from the top-left end of the top side
    const double seg[8] = {sw, arc, sh, arc, sw, arc, sh, arc};
    // The distance is used up side by side until what remains falls within segment k. Stopping at
    // 7 keeps the index inside the array if rounding leaves a trifle over at the end.
    int k = 0;
    while (k < 7 && t > seg[k]) t -= seg[k++];
    // f is how far along the segment the point lies, from 0 to 1; the corners turn it into an
    // angle. The test avoids dividing by zero when r is 0 and the arcs have no length.
    const double f = seg[k] > 0 ? t / seg[k] : 0;
    auto corner = [&](double cx, double cy, double a0) {
      // The same cosine and sine give the place on the arc and the normal, so the direction turns
      // smoothly from one side's normal to the next.
      const double a = a0 + f * M_PI / 2;
      out.push_back({cx + r * std::cos(a), cy + r * std::sin(a), std::cos(a), std::sin(a)});
    };
    switch (k) {
      case 0: out.push_back({x + r + t, y, 0, -1}); break;
      case 1: corner(x + w - r, y + r, -M_PI / 2); break;
      case 2: out.push_back({x + w, y + r + t, 1, 0}); break;
      case 3: corner(x + w - r, y + h - r, 0); break;
      case 4: out.push_back({x + w - r - t, y + h, 0, 1}); break;
      case 5: corner(x + r, y + h - r, M_PI / 2); break;
      case 6: out.push_back({x, y + h - r - t, -1, 0}); break;
      default: corner(x + r, y + r, M_PI); break;
    }
  }
  return out;
}

// Points pushed `depth` out along their normals, kept `m` inside the canvas.
std::pair<double, double> Pushed(const RimPoint& p, double depth, double W, double H, double m) {
  // The clamp shortens whatever would leave the canvas: a point at x 40 pushed 44 to the left
  // would land at -4 and is held at 14. std::clamp needs its lower bound not above the upper, so W
  // and H must be at least 2 m.
  return {std::clamp(p.x + depth * p.nx, m, W - m), std::clamp(p.y + depth * p.ny, m, H - m)};
}

// The outline of bubble shape `kind` on a W x H canvas: overlapping
// sub-paths, filled as one with the winding rule. Every shape holds the chat
// item's text box (320 x 170, 50 px in from the sides, 37 px down from the
// top of the 420 x 300 picture) with a few pixels to spare.
void BubblePath(cairo_t* cr, int kind, double W, double H) {
  // The margin leaves room for the outline. DrawBubble strokes it 14 wide, so 7 px fall outside
  // the path.
  const double m = 14;
  // Shapes given in design coordinates are scaled point by point. Scaling the context would
  // stretch the later outlines as well whenever W and H are not in the ratio 420 to 300.
  const double sx = W / 420, sy = H / 300;
  switch (kind) {
    case 0:  // rounded with a tail
      RoundRect(cr, m, m, W - 2 * m, H * 0.78, 60);
      // the tail runs the same way round as the box, or the winding rule
      // leaves a hole where they overlap
      cairo_move_to(cr, W * 0.28, H * 0.7);
      cairo_line_to(cr, W * 0.44, H * 0.74);
      cairo_line_to(cr, W * 0.18, H - m);
      cairo_close_path(cr);
      break;
    case 1:  // cloud: a body with puffs all round and two trailing puffs
      RoundRect(cr, 36 * sx, 26 * sy, 348 * sx, 196 * sy, 24);
      // The puffs overlap the box and one another, and alternate ones are flatter and set lower,
      // which makes the brow uneven. The last two ellipses of this case stand apart from the cloud
      // and form its tail.
      for (int i = 0; i < 5; ++i) Ellipse(cr, (80 + 65 * i) * sx, (44 + (i % 2) * 6) * sy, 50 * sx, (30 - (i % 2) * 6) * sy);
      for (int i = 0; i < 4; ++i) Ellipse(cr, (96 + 76 * i) * sx, (222 - (i % 2) * 6) * sy, 52 * sx, 34 * sy);
      Ellipse(cr, 44 * sx, 124 * sy, 30 * sx, 62 * sy);
      Ellipse(cr, 376 * sx, 124 * sy, 30 * sx, 62 * sy);
      Ellipse(cr, 62 * sx, 266 * sy, 16 * sx, 13 * sy);
      Ellipse(cr, 38 * sx, 280 * sy, 9 * sx, 6 * sy);
      break;
    case 2: {  // heart: broad lobes and full sides, so the text box fits inside it
      // drawn on a 420 x 300 design canvas: the left half from the tip up
      // round its lobe into the dip, then the right half back down
      auto to = [&](double x1, double y1, double x2, double y2, double x3, double y3) {
        cairo_curve_to(cr, x1 * sx, y1 * sy, x2 * sx, y2 * sy, x3 * sx, y3 * sy);
      };
      cairo_new_sub_path(cr);
      cairo_move_to(cr, 210 * sx, 286 * sy);
      // The curves go clockwise, and each right-hand curve is the mirror of a left-hand one about
      // x 210. The dip between the lobes is at y 35, and a change on one side needs its
      // counterpart on the other.
      to(118, 268, 13, 238, 12, 150);
      to(11, 40, 50, 9, 126, 9);
      to(176, 9, 205, 20, 210, 35);
      to(215, 20, 244, 9, 294, 9);
      to(370, 9, 409, 40, 408, 150);
      to(407, 238, 302, 268, 210, 286);
      cairo_close_path(cr);
      break;
    }
    case 3: {  // thought: a full squircle of a bubble and two trailing dots
      std::vector<std::pair<double, double>> p;
      for (int i = 0; i < 96; ++i) {
        // Taking the square root of |cos| and |sin| pushes an ellipse out towards the corners of
        // its box, and copysign puts the sign back. At 45 degrees the factor is 0.84 in place of
        // 0.71, so the point is about (373, 211) and the corners of the text have room.
        const double a = i * M_PI / 48, c = std::cos(a), s = std::sin(a);
        p.emplace_back((210 + 194 * std::copysign(std::sqrt(std::abs(c)), c)) * sx,
                       (122 + 106 * std::copysign(std::sqrt(std::abs(s)), s)) * sy);
      }
      cairo_new_sub_path(cr);
      // After cairo_new_sub_path there is no current point, so the first line_to acts as a
      // move_to. With 96 points the straight pieces are short enough to pass for a curve.
      for (auto& q : p) cairo_line_to(cr, q.first, q.second);
      cairo_close_path(cr);
      Ellipse(cr, 84 * sx, 259 * sy, 14 * sx, 11 * sy);
      Ellipse(cr, 50 * sx, 279 * sy, 8 * sx, 6 * sy);
      break;
    }
    case 5:  // star: a soft body with a big star for its tail and a little one after it
      RoundRect(cr, 28 * sx, 20 * sy, 364 * sx, 202 * sy, 40);
      // The centres of the stars move with the canvas, but their radii are plain pixels, so the
      // stars keep their shape when W and H are scaled differently.
      RoundedStar(cr, 104 * sx, 234 * sy, 56, 26, -0.14);
      RoundedStar(cr, 34 * sx, 270 * sy, 16, 7.5, 0.35);
      break;
    case 6:  // square with a tail
      RoundRect(cr, m, m, W - 2 * m, H * 0.76, 24);
      // The tail is laid clockwise on the screen like the one in case 0, so that the winding
      // numbers add up where it overlaps the box.
      cairo_move_to(cr, W * 0.66, H * 0.7);
      cairo_line_to(cr, W * 0.8, H - m);
      cairo_line_to(cr, W * 0.52, H * 0.72);
      cairo_close_path(cr);
      break;
    case 7:  // scroll: tall and slim rolled ends, clear of the text box
      // The sheet and its rolled ends both span from 0.075 to 0.885 of the height. The widths are
      // fixed pixels about the middle, 200 to either side, so the canvas has to be wider than 400.
      RoundRect(cr, W / 2 - 180, H * 0.075, 360, H * 0.81, 16);
      Ellipse(cr, W / 2 - 184, H * 0.48, 16, H * 0.405);
      Ellipse(cr, W / 2 + 184, H * 0.48, 16, H * 0.405);
      break;
    case 8:  // flower: a ring of round petals about a rounded heart
      RoundRect(cr, 40 * sx, 27 * sy, 340 * sx, 200 * sy, 28);
      // Sixteen points on this rim are about 59.7 px apart at 420 x 300, and the petals are 64
      // across. They just overlap and leave no gap, and the box drawn first fills the space inside
      // them.
      for (const RimPoint& q : RoundRectRim(46 * sx, 46 * sy, 328 * sx, 184 * sy, 40, 16, 0))
        Ellipse(cr, q.x, q.y, 32 * sx, 32 * sy);
      break;
    case 9:  // crown
      CrownBubblePath(cr, sx, sy);
      break;
    default: {  // shout: a jagged burst, its spikes longest below
      std::vector<std::pair<double, double>> p;
      // Even points are pushed out by 44 and odd ones stay on the rim. The count of 56 is even, so
      // the last valley meets the first spike. At 420 x 300 the clamp cuts the spikes to 13 px
      // above and 26 at the sides, and leaves the full 44 below.
      for (const RimPoint& q : RoundRectRim(40 * sx, 27 * sy, 340 * sx, 190 * sy, 24, 56, 0))
        p.push_back(Pushed(q, p.size() % 2 ? 0 : 44, W, H, m));
      cairo_new_sub_path(cr);
      cairo_move_to(cr, p[0].first, p[0].second);
      for (auto& q : p) cairo_line_to(cr, q.first, q.second);
      cairo_close_path(cr);
    }
  }
}

}  // namespace

// The list is made once from Kinds, in the same order, and handed out by reference, so callers can
// keep the reference without copying.
const std::vector<std::string>& DecoKinds() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const DecoKind& k : Kinds()) n.emplace_back(k.name);
    return n;
  }();
  return names;
}

void DrawDecoration(cairo_t* cr, const std::string& kind, double S, Color c, Color c2) {
  // The star is the fallback: when no name in the table matches, `draw` keeps this value and
  // something is still drawn.
  auto draw = StarPlush;
  for (const DecoKind& k : Kinds())
    if (kind == k.name) draw = k.draw;
  // every kind draws on a 300 x 300 design canvas, standing on its lower edge
  cairo_save(cr);
  // Line widths are scaled along with the shapes, so a 4 px outline becomes 2 px at S 150. S must
  // not be zero, since cairo refuses such a scale and the context would stop drawing.
  cairo_scale(cr, S / 300, S / 300);
  draw(cr, c, c2);
  cairo_restore(cr);
}

// A speech bubble: `fill` inside (room for the text), `rim` for the outline.
// The words sit in the middle (the chat item's text box keeps about 50 px
// from the sides and the top, 90 px from the bottom), so the ornaments stay
// on the rim and in the corners.
void DrawBubble(cairo_t* cr, int kind, double W, double H, Color fill, Color rim) {
  // Kinds repeat after ten, so 13 draws the same bubble as 3. The remainder of a negative number
  // stays negative, and such a kind gets the default outline of BubblePath.
  kind %= 10;
  const Color line = Darker(rim, 0.3), band = Lighter(rim, 0.1);
  const Color top = Mix(fill, Lighter(rim, 0.95), 0.5), bottom = Mix(fill, Lighter(rim, 0.72), 0.6);
  // The shapes are made of overlapping sub-paths laid in the same direction. With the even-odd
  // rule the overlaps would count as holes.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  BubblePath(cr, kind, W, H);
  cairo_path_t* path = cairo_copy_path(cr);
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  Shadow(cr, 8, 0.16);
  // a dark outline with a band of the rim's own colour inside it; the fill
  // covers the inner halves, so only the union's edge shows
  cairo_set_line_width(cr, 14);
  SetColor(cr, line);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 8);
  SetColor(cr, band);
  cairo_stroke_preserve(cr);
  FillVGrad(cr, top, bottom, y0, y1);
  // Light, tint and stars are clipped to the whole union, so they run over the tail and the puffs
  // too. The clip also consumes the outline, which is why the ornaments below start with a clean
  // path.
  cairo_save(cr);
  cairo_clip(cr);
  // light from the upper left, a tint gathering towards the foot
  Glow(cr, x0 + (x1 - x0) * 0.3, y0 + (y1 - y0) * 0.16, (x1 - x0) * 0.34, (y1 - y0) * 0.18, Hex("ffffff"), 0.95);
  cairo_pattern_t* foot = cairo_pattern_create_linear(0, y0, 0, y1);
  // The tint starts at 70 percent of the height, since cairo carries the first stop upwards at
  // zero opacity, and reaches 0.22 at the foot.
  cairo_pattern_add_color_stop_rgba(foot, 0.7, rim.r, rim.g, rim.b, 0);
  cairo_pattern_add_color_stop_rgba(foot, 1, rim.r, rim.g, rim.b, 0.22);
  cairo_set_source(cr, foot);
  cairo_paint(cr);
  cairo_pattern_destroy(foot);
  if (kind == 5) {
    // a faint scatter of stars in the rim's tint, light enough to write over
    const double at[][3] = {{0.16, 0.2, 0.3}, {0.34, 0.12, -0.4}, {0.62, 0.16, 0.2}, {0.84, 0.34, -0.2}, {0.12, 0.55, 0.5},
                            {0.47, 0.45, 0.1}, {0.74, 0.62, -0.5}, {0.3, 0.68, 0.35}, {0.9, 0.66, 0.4}, {0.58, 0.72, -0.1}};
    // The first two numbers are fractions of W and H and the third is the turn. The ten stars are
    // filled as one path in a faint tint.
    for (const auto& a : at) RoundedStar(cr, W * a[0], H * a[1], 11, 5, a[2]);
    SetColor(cr, WithAlpha(Lighter(rim, 0.55), 0.3));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_path_destroy(path);
  const double dash[] = {10, 8};
  switch (kind) {
    case 0:  // two little hearts in the lower corner
      Heart(cr, W - 72, H * 0.76, 11);
      Solid(cr, band, 2.5);
      Heart(cr, W - 48, H * 0.73, 7);
      Solid(cr, band, 2);
      break;
    case 1:  // puffs of light on the cloud's brow
      Gloss(cr, W * 0.22, H * 0.1, 22, 8, 0.9);
      Gloss(cr, W * 0.55, H * 0.08, 18, 7, 0.9);
      for (int k = 0; k < 3; ++k) Dot(cr, W * (0.18 + 0.06 * k), H * 0.8 - k * 6, 3, WithAlpha(band, 0.8));
      break;
    case 2:  // hearts floating off the big one, below the words
      Heart(cr, 36, H - 44, 14);
      Solid(cr, band, 2.5);
      Heart(cr, 68, H - 22, 8);
      Solid(cr, band, 2);
      DrawTwinkle(cr, W - 40, H - 40, 26, Hex("fff0a0"));
      // The heart has a twinkle of its own in the lower corner, so it leaves here and does not get
      // the one at the end of the function.
      return;
    case 6:  // stitching round the edge
      // The stitching lies 14 px inside the box of BubblePath's case 6, and its height is worked
      // out from the same 0.76 of H. The two have to be changed together.
      RoundRect(cr, 28, 28, W - 56, H * 0.76 - 28, 14);
      cairo_set_dash(cr, dash, 2, 0);
      Line(cr, WithAlpha(band, 0.8), 3);
      cairo_set_dash(cr, nullptr, 0, 0);
      break;
    case 7:  // the rolled ends of the scroll
      for (int e : {-1, 1}) {
        const double x = W / 2 + e * 184;
        // The ends have the same centre and size as in BubblePath. They are painted again as
        // separate parts, so that each shows a full outline where it meets the sheet.
        Ellipse(cr, x, H * 0.48, 16, H * 0.405);
        Solid(cr, Lighter(rim, 0.7), 4);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, H * 0.48, 6, 0, 1.6 * M_PI);
        Line(cr, WithAlpha(line, 0.7), 2.5);
        cairo_move_to(cr, x - e * 7, H * 0.16);
        cairo_line_to(cr, x - e * 7, H * 0.8);
        Line(cr, WithAlpha(Hex("ffffff"), 0.6), 4);
      }
      break;
    case 4:  // bursts of excitement at two corners
      for (auto [x, y, e] : {std::tuple{36.0, 40.0, -1.0}, {W - 36, H - 40, 1.0}})
        for (int k = -1; k <= 1; ++k) {
          // The middle ray points up and left at the first corner and down and right at the
          // second, and the others stand 0.6 radians to either side. The rays run from 12 to 26 px
          // away from the point.
          const double ang = (e < 0 ? -M_PI * 0.75 : M_PI * 0.25) + k * 0.6;
          cairo_move_to(cr, x + 12 * std::cos(ang), y + 12 * std::sin(ang));
          cairo_line_to(cr, x + 26 * std::cos(ang), y + 26 * std::sin(ang));
        }
      Line(cr, line, 5);
      break;
    case 5:  // a shine on the big star, gilt stars pinned on the corner
      // The gloss lies near the middle of the tail star that BubblePath puts at (104, 234) of 420
      // x 300. The gilt stars are measured from the right edge in plain pixels and so stay in
      // their corner at any width.
      Gloss(cr, W * 0.22, H * 0.74, 15, 9, 0.95);
      RoundedStar(cr, W - 28, 32, 22, 10.5, 0.25);
      Solid(cr, Hex("ffd36b"), 3);
      RoundedStar(cr, W - 70, 15, 9, 4.5, -0.3);
      Solid(cr, Hex("ffe08a"), 2.5);
      RoundedStar(cr, W - 12, 82, 6, 3, 0.5);
      Solid(cr, Hex("ffe08a"), 2.5);
      DrawTwinkle(cr, W * 0.25, H * 0.96, 14, Hex("fff0a0"));
      break;
    case 8:  // a little flower tucked in a corner
      Leaf(cr, 30, 44, -2.2, 22, 8, Hex("8fd694"));
      Flower(cr, 28, 30, 17, band, Hex("fff0a0"), 5);
      break;
    case 9: {  // a gilt band with jewels round the crown's foot, gilt balls on its points
      const double sx = W / 420, sy = H / 300;
      RoundRect(cr, 46 * sx, 222 * sy, 328 * sx, 34 * sy, 12);
      Solid(cr, Hex("ffd36b"), 3);
      for (int k = 0; k < 6; ++k) {
        // Six jewels, 49 apart from 88 to 333, lie along the middle of the band at y 239. Hearts
        // in the rim's colour alternate with blue ovals.
        const double x = (88 + 49 * k) * sx, y = 239 * sy;
        if (k % 2) Ellipse(cr, x, y, 9, 11);
        else Heart(cr, x, y + 1, 10);
        Solid(cr, k % 2 ? Hex("8fd3f4") : rim, 2);
        Dot(cr, x - 3, y - 4, 2, WithAlpha(Hex("ffffff"), 0.85));
      }
      // a gilt fillet just inside the points, a ball on every point (the
      // middle one a jewel in the rim's colour)
      for (size_t i = 0; i < std::size(kCrownTop); ++i) {
        // The line follows the crown's points from further in: tips are lowered by 12, valleys by
        // 7, and the two ends moved 8 towards the middle, so it does not touch the outline.
        const double x = kCrownTop[i].first + (i == 0 ? 8 : i + 1 == std::size(kCrownTop) ? -8 : 0);
        const double y = kCrownTop[i].second + (i % 2 ? 7 : 12);
        if (i == 0) cairo_move_to(cr, x * sx, y * sy);
        else cairo_line_to(cr, x * sx, y * sy);
      }
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      Line(cr, WithAlpha(Hex("f2b84b"), 0.9), 4);
      for (size_t i = 0; i < std::size(kCrownTop); i += 2) {
        // Stepping by two visits the five tips and leaves out the valleys. The balls on the outer
        // tips are moved 3 px inwards to keep them on the canvas, and the middle one, i 4, is a
        // little larger.
        const double x = kCrownTop[i].first * sx + (i == 0 ? 3 : i == 8 ? -3 : 0), y = (kCrownTop[i].second + 2) * sy;
        const double r = i == 4 ? 7.5 : 6.5;
        Ellipse(cr, x, y, r, r);
        Solid(cr, i == 4 ? rim : Hex("ffd36b"), 2.5);
        Dot(cr, x - 2, y - 2.5, 2, WithAlpha(Hex("ffffff"), 0.9));
      }
      break;
    }
    default:
      break;
  }
  // on the corner of the outline, clear of the words (the thought bubble's
  // corner lies further in, so its twinkle floats free of it; the flower
  // has its own corner flower)
  if (kind == 3) DrawTwinkle(cr, W - 24, 21, 22, Hex("fff0a0"));
  else if (kind == 9) DrawTwinkle(cr, W - 40, H * 0.86, 22, Hex("fff0a0"));
  else if (kind != 8 && kind != 5) DrawTwinkle(cr, W - 34, 28, 24, Hex("fff0a0"));
}

void DrawWordSticker(cairo_t* cr, const std::string& text, double W, double H, Color c) {
  const Color outline = Darker(c, 0.38), deep = Darker(c, 0.14), lit = Lighter(c, 0.35);
  // The lettering starts at 60 percent of the height and shrinks by 2 until the word fits in 78
  // percent of the width. It stops once the size is 20 or less, so a very long word may still be
  // wider than that.
  double size = H * 0.6;
  while (size > 20 && TextWidth(cr, text, size) > W * 0.78) size -= 2;
  const double tw = TextWidth(cr, text, size), cx = W / 2, cy = H * 0.48;
  cairo_save(cr);
  // Wide strokes round letters would grow long spikes at sharp corners with mitred joins. The
  // round join is set inside the save, so it does not outlast the lettering.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // a soft drop shadow below the outline: widening, fainter strokes
  for (int k = 0; k < 3; ++k) {
    // The text path is laid afresh in each pass because the stroke consumes it. The passes widen
    // from 0.26 to 0.38 of the size while the opacity falls from 0.16 to 0.08, so the shadow is
    // darkest near the letters.
    TextPath(cr, text, cx, cy + size * 0.09, size);
    cairo_set_line_width(cr, size * (0.26 + 0.06 * k));
    SetColor(cr, WithAlpha(Darker(c, 0.6), 0.16 - 0.04 * k));
    cairo_stroke(cr);
  }
  // a deep outline in the sticker's own colour with a white ring inside it
  TextPath(cr, text, cx, cy, size);
  // Half of each stroke falls outside the letters. At size 100 the coloured outline reaches 13 px
  // and the white one 6 px, which leaves 7 px of colour round a 6 px white ring. The letters are
  // filled last and cover the inner halves.
  cairo_set_line_width(cr, size * 0.26);
  SetColor(cr, outline);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, size * 0.12);
  SetColor(cr, Hex("ffffff"));
  cairo_stroke_preserve(cr);
  // the letters lit from above, deepening towards their feet
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, cy - size * 0.4, 0, cy + size * 0.34);
  cairo_pattern_add_color_stop_rgb(fill, 0, lit.r, lit.g, lit.b);
  cairo_pattern_add_color_stop_rgb(fill, 0.45, c.r, c.g, c.b);
  cairo_pattern_add_color_stop_rgb(fill, 1, deep.r, deep.g, deep.b);
  cairo_set_source(cr, fill);
  // The path is kept once more because it becomes the clip for the gloss. The gradient can be
  // released after the fill, as the context has its own reference.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fill);
  // a band of gloss across the letters' tops
  cairo_clip(cr);
  // The ellipse is wider than the word and lies over its upper part. Clipped to the letters, it
  // leaves a curved band of shine on them and nothing on the ring or the background.
  Ellipse(cr, cx, cy - size * 0.42, tw * 0.6, size * 0.16);
  SetColor(cr, WithAlpha(Hex("ffffff"), 0.45));
  cairo_fill(cr);
  cairo_restore(cr);
  // a twinkle off the end of the word, a heart by its foot, a glint
  const double tx = std::min(W - H * 0.14, cx + tw / 2 + size * 0.12), hx = std::max(H * 0.12, cx - tw / 2 - size * 0.08);
  // The twinkle follows the end of the word but is held at least 0.14 H from the right edge, and
  // the heart likewise at least 0.12 H from the left. With a word of full width both may therefore
  // lie over its first and last letters.
  DrawTwinkle(cr, tx, H * 0.2, H * 0.24, Hex("fff0a0"));
  Dot(cr, tx - H * 0.16, H * 0.09, H * 0.028, Hex("ffffff"));
  Heart(cr, hx, H * 0.8, H * 0.1);
  Solid(cr, Lighter(c, 0.3), 3.5);
  Gloss(cr, hx - H * 0.035, H * 0.76, H * 0.025, H * 0.018, 0.9);
}

}  // namespace artgen
