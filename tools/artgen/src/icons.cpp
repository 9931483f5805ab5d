/*
 * Draws small pictures, outlined lettering and button glyphs as vector paths on a cairo context
 * that the caller supplies. Each routine builds a path, fills or strokes it and goes on to the
 * next layer, so the order of the calls decides what covers what. Measures are fractions of the
 * size argument, apart from a few fixed insets and minimum line widths. Larger pictures reuse
 * smaller ones: the pile repeats the coin, and the ticket and gift box borrow the star, wheel,
 * lock and twinkle. The context is the only state they share; routines that rotate, scale or clip
 * wrap that in save and restore, while colour and line settings may stay changed after the others.
 */
#include "tools/artgen/src/icons.h"

#include <algorithm>
#include <cmath>

namespace artgen {

// Builds the coin from back to front: a darker disc shifted down as the rim, the gradient face, an
// inner ring, a star and a highlight. The radius loses a fixed 3 units, so size must be above 6
// for it to be positive; size 100 gives r = 47 and a rim shifted by 4.7.
void DrawCoin(cairo_t* cr, double cx, double cy, double size) {
  double r = size / 2 - 3;
  Ellipse(cr, cx, cy + r * 0.1, r, r);
  SetColor(cr, Hex("e08a20"));
  cairo_fill(cr);
  Ellipse(cr, cx, cy, r, r * 0.96);
  FillVGrad(cr, Hex("ffe58a"), Hex("f6b23c"), cy - r, cy + r);
  // The minimum widths here and on the ring and star all take over below size 50 (2 / 0.04, 1.5 /
  // 0.03, 1 / 0.02), which keeps small coins from getting hairline outlines.
  Line(cr, Hex("c9791c"), std::max(2.0, size * 0.04));
  Ellipse(cr, cx, cy, r * 0.72, r * 0.7);
  Line(cr, WithAlpha(Hex("d98a22"), 0.8), std::max(1.5, size * 0.03));
  Star(cr, cx, cy, r * 0.42, r * 0.2, 5);
  SetColor(cr, Hex("fff3c4"));
  // The star path has to survive the fill because the next call strokes the same outline.
  cairo_fill_preserve(cr);
  Line(cr, Hex("e09a30"), std::max(1.0, size * 0.02));
  // Starts the arc on its own, since cairo_arc otherwise joins any current point to the arc's
  // start with a straight line. With y pointing down, 1.1 pi to 1.45 pi runs from the left towards
  // the top, so the gloss sits at the upper left.
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r * 0.84, M_PI * 1.1, M_PI * 1.45);
  Line(cr, WithAlpha(Hex("ffffff"), 0.8), size * 0.05);
}

// Places up to seven coins from a fixed table, listed from the bottom row upwards so that later
// coins overlap earlier ones. A count above 7 is cut to 7, and zero or less draws nothing. At size
// 100, c is 42, each coin is 48.3 wide and the first one sits 23.1 left of and 17 below the
// centre.
void DrawCoinPile(cairo_t* cr, double cx, double cy, double size, int coins) {
  double c = size * 0.42;
  struct P {
    double x, y;
  };
  static const P layout[] = {{-0.55, 0.45}, {0.55, 0.45}, {0, 0.5}, {-0.28, 0.0}, {0.3, -0.02}, {0, -0.42}, {-0.62, -0.2}};
  // The bound of 7 must match the number of rows in layout; change both together.
  for (int i = 0; i < coins && i < 7; ++i) DrawCoin(cr, cx + layout[i].x * c, cy + layout[i].y * c * 0.9, c * 1.15);
}

void DrawTicket(cairo_t* cr, double cx, double cy, double size, Color color, bool wish) {
  double w = size, h = size * 0.62;
  double x = cx - w / 2, y = cy - h / 2;
  // Moving to the centre, rotating and moving back turns the ticket about its own middle, so
  // everything below can keep using absolute cx, cy coordinates. The angle of -0.12 radians is
  // about 7 degrees anticlockwise on screen.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, -0.12);
  cairo_translate(cr, -cx, -cy);
  RoundRect(cr, x, y, w, h, h * 0.2);
  // notches on both ends
  Ellipse(cr, x, cy, h * 0.16, h * 0.16);
  Ellipse(cr, x + w, cy, h * 0.16, h * 0.16);
  // Under even-odd, the parts of the end ellipses that lie over the ticket are covered twice and
  // stay unfilled, which lets the background show through. The rule has to be set before the
  // gradient fill below.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  Shadow(cr, size * 0.04, 0.18);
  FillVGrad(cr, Lighter(color, 0.35), color, y, y + h);
  Line(cr, Darker(color, 0.45), size * 0.035);
  // Back to the winding rule before the star, wheel and heart are drawn, so their fills do not
  // inherit even-odd.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // perforation
  for (int i = 0; i < 6; ++i) Ellipse(cr, x + w * 0.3, y + h * 0.14 + i * h * 0.145, size * 0.012, size * 0.03);
  // The six ovals form one path and are painted by a single fill. At size 100 they are 6 high and
  // about 9 apart, so they do not touch.
  SetColor(cr, WithAlpha(Hex("ffffff"), 0.9));
  cairo_fill(cr);
  // Either emblem is centred at 0.64 of the width, to the right of the perforation at 0.3; the
  // heart further down goes on the stub to the left of it.
  if (wish) {
    DrawBigStar(cr, x + w * 0.64, cy, h * 0.62, Hex("fff0a0"));
    DrawTwinkle(cr, x + w * 0.86, cy - h * 0.26, h * 0.2, Hex("ffffff"));
  } else {
    DrawWheelIcon(cr, x + w * 0.64, cy, h * 0.66);
  }
  Heart(cr, x + w * 0.15, cy, h * 0.12);
  SetColor(cr, WithAlpha(Hex("ffffff"), 0.9));
  cairo_fill(cr);
  cairo_restore(cr);
}

// Paints eight wedges of 45 degrees, then the rim over their outer edges and the hub over the
// point where they meet. The radius loses a fixed 2 units, so size must be above 4.
void DrawWheelIcon(cairo_t* cr, double cx, double cy, double size) {
  double r = size / 2 - 2;
  static const char* cols[] = {"ffb7cf", "fff0a0", "b5ecd4", "b3dcff", "d6c4ff", "ffcfae", "ff8fb1", "8ad6cc"};
  for (int i = 0; i < 8; ++i) {
    cairo_move_to(cr, cx, cy);
    // The arc draws a line from the centre to its start, and closing the path adds the other side
    // of the wedge. Taking off pi / 8 centres wedge 0 on the rightward axis: it spans -22.5 to
    // 22.5 degrees, and wedge 2 spans 67.5 to 112.5, straight down.
    cairo_arc(cr, cx, cy, r, i * M_PI / 4 - M_PI / 8, (i + 1) * M_PI / 4 - M_PI / 8);
    cairo_close_path(cr);
    SetColor(cr, Hex(cols[i]));
    cairo_fill(cr);
  }
  Ellipse(cr, cx, cy, r, r);
  Line(cr, Hex("e07aa0"), std::max(2.0, size * 0.07));
  Ellipse(cr, cx, cy, r * 0.22, r * 0.22);
  SetColor(cr, Hex("ffffff"));
  cairo_fill_preserve(cr);
  Line(cr, Hex("e07aa0"), std::max(1.0, size * 0.04));
}

void DrawLock(cairo_t* cr, double cx, double cy, double size) {
  double w = size * 0.7, h = size * 0.52;
  cairo_new_sub_path(cr);
  // The shackle is the upper half circle, and its ends lie exactly on the body's top edge at cy -
  // h * 0.2. It is drawn first so that the body hides the round caps that reach below that edge.
  cairo_arc(cr, cx, cy - h * 0.2, w * 0.3, M_PI, 2 * M_PI);
  Line(cr, Hex("8e8a99"), size * 0.12);
  RoundRect(cr, cx - w / 2, cy - h * 0.2, w, h, size * 0.1);
  FillVGrad(cr, Hex("fff0a0"), Hex("f0b848"), cy - h * 0.2, cy + h * 0.8);
  Line(cr, Hex("b07a28"), size * 0.05);
  Ellipse(cr, cx, cy + h * 0.22, size * 0.07, size * 0.08);
  SetColor(cr, Hex("8a5a2a"));
  cairo_fill(cr);
}

// Draws the box, then the lid with its bow, then the extras that belong to the state. A state
// other than 0, 1 or 2 gives a plain closed box without lock, glow or sparkles.
void DrawGiftBox(cairo_t* cr, double cx, double cy, double size, Color box, Color ribbon, int state) {
  double w = size * 0.7, h = size * 0.5;
  double x = cx - w / 2, y = cy - h * 0.2;
  if (state == 0) {
    // Only the by-value copies change, so every later use of box and ribbon in this call is muted
    // while the caller's colours stay as they were.
    box = Mix(box, Hex("d8d4dc"), 0.7);
    ribbon = Mix(ribbon, Hex("b8b4c0"), 0.7);
  }
  if (state == 1) {  // glow behind an openable box
    Ellipse(cr, cx, cy, size * 0.5, size * 0.48);
    FillRadial(cr, WithAlpha(Hex("fff0a0"), 0.9), WithAlpha(Hex("fff0a0"), 0), cx, cy, size * 0.5);
    // Drops the glow ellipse so that it cannot become part of the box path that follows.
    cairo_new_path(cr);
  }
  RoundRect(cr, x, y, w, h, size * 0.05);
  Shadow(cr, size * 0.03, 0.15);
  Shape(cr, box, size * 0.025);
  cairo_rectangle(cr, cx - w * 0.09, y, w * 0.18, h);
  Shape(cr, ribbon, size * 0.02);
  // The lid is 0.16 of size high and starts 0.14 above the box, so when closed it overlaps the box
  // by 0.02 and leaves no gap. It is also a tenth wider than the box.
  double lidY = y - size * 0.14, lidW = w * 1.1;
  double lift = state == 2 ? size * 0.2 : 0;
  cairo_save(cr);
  if (state == 2) {
    // Tilts the opened lid by about 26 degrees around a point right of the centre, which raises
    // its left end. The lift is applied separately in the coordinates below: at size 100 the lid
    // starts at cy - 44 instead of cy - 24 before the tilt.
    cairo_translate(cr, cx + w * 0.3, lidY);
    cairo_rotate(cr, 0.45);
    cairo_translate(cr, -(cx + w * 0.3), -lidY);
  }
  RoundRect(cr, cx - lidW / 2, lidY - lift, lidW, size * 0.16, size * 0.05);
  Shape(cr, box, size * 0.025);
  cairo_rectangle(cr, cx - w * 0.1, lidY - lift, w * 0.2, size * 0.16);
  Shape(cr, ribbon, size * 0.02);
  // bow
  for (int side : {-1, 1}) {
    Ellipse(cr, cx + side * size * 0.1, lidY - lift - size * 0.06, size * 0.1, size * 0.07);
    Shape(cr, ribbon, size * 0.02);
  }
  // The knot comes after both loops so that it covers their inner ends.
  Ellipse(cr, cx, lidY - lift - size * 0.04, size * 0.045, size * 0.045);
  Shape(cr, Darker(ribbon, 0.1), size * 0.015);
  // Ends the tilt here, which keeps the lock and the sparkles upright in every state.
  cairo_restore(cr);
  if (state == 0) DrawLock(cr, cx, cy + h * 0.1, size * 0.34);
  if (state == 2) {
    // The odd sparkles sit higher, which makes a zigzag. At size 100 they are 15.4 apart,
    // alternating between 12 and 24 above the top of the box.
    for (int i = 0; i < 4; ++i) DrawTwinkle(cr, cx - w * 0.3 + i * w * 0.22, y - size * 0.12 - (i % 2) * size * 0.12, size * 0.1, Hex("fff0a0"));
  }
  if (state == 1) {
    DrawTwinkle(cr, cx + w * 0.55, y - size * 0.1, size * 0.12, Hex("ffffff"));
    DrawTwinkle(cr, cx - w * 0.55, y + h * 0.2, size * 0.09, Hex("ffffff"));
  }
}

// Joins the top, right, bottom and left tips with four curves. Both control points of a curve
// share one spot near the centre, which pulls the sides inward and leaves sharp points; at size
// 100 the tips are 50 from the centre and the control points 6 off on each axis.
void DrawTwinkle(cairo_t* cr, double cx, double cy, double size, Color color) {
  double r = size / 2;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy - r);
  cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
  cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
  cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
  cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
  cairo_close_path(cr);
  SetColor(cr, color);
  cairo_fill_preserve(cr);
  Line(cr, WithAlpha(Hex("f0b040"), 0.6), std::max(1.0, size * 0.04));
}

void DrawBigStar(cairo_t* cr, double cx, double cy, double size, Color color) {
  Star(cr, cx, cy, size / 2, size * 0.22, 5);
  Shadow(cr, size * 0.04, 0.15);
  FillVGrad(cr, Lighter(color, 0.4), Mix(color, Hex("f6b23c"), 0.4), cy - size / 2, cy + size / 2);
  // Rounds the star's corners for the stroke. The function has no save and restore, so it does not
  // put the earlier join setting back.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Line(cr, Hex("d98a22"), std::max(1.5, size * 0.05));
  Ellipse(cr, cx - size * 0.1, cy - size * 0.1, size * 0.06, size * 0.09);
  SetColor(cr, WithAlpha(Hex("ffffff"), 0.85));
  cairo_fill(cr);
}

// Coordinates are in hundredths of size. The outline runs clockwise from the left shoulder over
// the neckline, down the right side, along the hem and up the left side, whose points mirror the
// right; change both sides together to keep the dress symmetrical.
void DrawDressIcon(cairo_t* cr, double cx, double cy, double size, Color color) {
  double s = size / 100;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx - 14 * s, cy - 40 * s);
  cairo_curve_to(cr, cx - 6 * s, cy - 32 * s, cx + 6 * s, cy - 32 * s, cx + 14 * s, cy - 40 * s);
  cairo_line_to(cr, cx + 26 * s, cy - 30 * s);
  cairo_line_to(cr, cx + 18 * s, cy - 10 * s);
  cairo_curve_to(cr, cx + 30 * s, cy + 10 * s, cx + 44 * s, cy + 30 * s, cx + 46 * s, cy + 42 * s);
  cairo_curve_to(cr, cx + 20 * s, cy + 50 * s, cx - 20 * s, cy + 50 * s, cx - 46 * s, cy + 42 * s);
  cairo_curve_to(cr, cx - 44 * s, cy + 30 * s, cx - 30 * s, cy + 10 * s, cx - 18 * s, cy - 10 * s);
  cairo_line_to(cr, cx - 26 * s, cy - 30 * s);
  cairo_close_path(cr);
  Shadow(cr, 3 * s, 0.15);
  Shape(cr, color, std::max(1.5, 3 * s));
  // The sash reaches 20 units to each side while the waist is 18 wide on each side at its
  // narrowest point, so it covers the waist from edge to edge.
  cairo_rectangle(cr, cx - 20 * s, cy - 12 * s, 40 * s, 8 * s);
  SetColor(cr, Lighter(color, 0.6));
  cairo_fill(cr);
  Heart(cr, cx, cy + 18 * s, 8 * s);
  SetColor(cr, Hex("ffffff"));
  cairo_fill(cr);
}

void DrawHand(cairo_t* cr, double cx, double cy, double size) {
  // A pointing hand (index finger up), cartoon glove white with pink outline.
  double s = size / 100;
  Color fill = Hex("fff8f4"), line = Hex("d26a8e");
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // The hand leans about 17 degrees to the left around its centre, so the fingertip is not
  // straight above (cx, cy). At size 100 the tip lands about 13 left and 46 up, which matters when
  // placing the hand so that it points at something.
  cairo_rotate(cr, -0.3);
  RoundRect(cr, -8 * s, -48 * s, 18 * s, 54 * s, 9 * s);  // index finger
  Shape(cr, fill, 3.5 * s);
  cairo_new_sub_path(cr);
  // Painted after the finger and overlapping its lower 12 units, so the finger's rounded base
  // disappears behind the palm.
  RoundRect(cr, -26 * s, -6 * s, 56 * s, 48 * s, 20 * s);  // palm and folded fingers
  Shape(cr, fill, 3.5 * s);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, (10 + i * 0) * s, (6 + i * 11) * s);
    cairo_line_to(cr, 24 * s, (6 + i * 11) * s);
    Line(cr, WithAlpha(line, 0.7), 2.5 * s);
  }
  RoundRect(cr, -36 * s, 0, 18 * s, 30 * s, 9 * s);  // thumb
  Shape(cr, fill, 3.5 * s);
  RoundRect(cr, -24 * s, 40 * s, 52 * s, 16 * s, 6 * s);  // cuff
  Shape(cr, Hex("ffb7cf"), 3 * s);
  cairo_restore(cr);
}

// Draws the die around a local origin, from the shifted underside to the face, the pips and a
// corner gloss. The angle is in radians. The squash must not be 0, because cairo rejects a scale
// that cannot be inverted and puts the context in an error state.
void DrawDie(cairo_t* cr, double cx, double cy, double size, int face, double angle, double squash) {
  double h = size * 0.84;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  // Set after the rotation, the scale acts first on the coordinates, so the die is flattened along
  // its own vertical axis, whatever its angle.
  cairo_scale(cr, 1, squash);
  RoundRect(cr, -h / 2, -h / 2 + h * 0.06, h, h, h * 0.22);
  SetColor(cr, Hex("f2a7c3"));
  cairo_fill(cr);
  RoundRect(cr, -h / 2, -h / 2, h, h, h * 0.22);
  FillVGrad(cr, Hex("ffffff"), Hex("ffe6ef"), -h / 2, h / 2);
  Line(cr, Hex("d8799e"), size * 0.035);
  // Indexed directly by face value, which is why row 0 is empty. Entries are grid positions from
  // -1 to 1 that get multiplied by step.
  static const int pips[7][6][2] = {
      {}, {{0, 0}}, {{-1, -1}, {1, 1}}, {{-1, -1}, {0, 0}, {1, 1}}, {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}},
      {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}}, {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}}};
  // Keeps the table index in range: a face of 0 is drawn as 1, and 9 as 6.
  int n = std::clamp(face, 1, 6);
  // At size 100 the face is 84 wide and step is 21.84, so an outer pip of radius 7.14 ends about
  // 29 from the centre, well inside the half width of 42.
  double step = h * 0.26;
  for (int i = 0; i < n; ++i) {
    double px = pips[n][i][0] * step, py = pips[n][i][1] * step;
    // Face one shows a larger heart in place of a round pip; the loop runs only once in this case.
    if (n == 1) {
      Heart(cr, 0, 0, h * 0.2);
      FillVGrad(cr, Hex("ff8fb1"), Hex("f0507a"), -h * 0.2, h * 0.2);
      cairo_new_path(cr);
      continue;
    }
    Ellipse(cr, px, py, h * 0.085, h * 0.085);
    FillVGrad(cr, Hex("ff8fb1"), Hex("d84a78"), py - h * 0.085, py + h * 0.085);
    // FillVGrad keeps its path, so without this each following pip would also refill the earlier
    // ones with its own gradient.
    cairo_new_path(cr);
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, -h * 0.2, -h * 0.2, h * 0.16, M_PI, M_PI * 1.5);
  Line(cr, WithAlpha(Hex("ffffff"), 0.9), size * 0.04);
  cairo_restore(cr);
}

void DrawVideoBadge(cairo_t* cr, double cx, double cy, double size) {
  double w = size * 0.8, h = size * 0.58;
  RoundRect(cr, cx - w / 2, cy - h / 2, w, h, h * 0.28);
  Shadow(cr, size * 0.04, 0.2);
  FillVGrad(cr, Hex("ff9fb8"), Hex("ff6f8f"), cy - h / 2, cy + h / 2);
  Line(cr, Hex("c84a6c"), std::max(1.5, size * 0.05));
  // The triangle reaches further right than left so that its visual weight is nearly centred. At
  // size 100 its corners are at -9.6 and 16, and their average is about 1 left of cx.
  cairo_move_to(cr, cx - w * 0.12, cy - h * 0.24);
  cairo_line_to(cr, cx + w * 0.2, cy);
  cairo_line_to(cr, cx - w * 0.12, cy + h * 0.24);
  cairo_close_path(cr);
  SetColor(cr, Hex("ffffff"));
  cairo_fill(cr);
}

// Stacks four passes of the same text: a soft shadow slightly lower, the thick coloured outline,
// the fill with a thin white edge, and the gloss. Each outline is narrower than the one beneath
// (0.22, 0.2, then 0.06 of size), so the lower layers stay visible as bands around the letters.
void BubbleText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Color fill, Color outline) {
  Text(cr, text, cx, cy + size * 0.06, size, WithAlpha(Darker(outline, 0.2), 0.35), Align::Center, true,
       WithAlpha(Darker(outline, 0.2), 0.35), size * 0.22);
  Text(cr, text, cx, cy, size, Hex("ffffff"), Align::Center, true, outline, size * 0.2);
  Text(cr, text, cx, cy, size, fill, Align::Center, true, Hex("ffffff"), size * 0.06);
  // gloss on the upper half of the letters
  cairo_save(cr);
  // The clip ends at cy - 0.28 * size, so at size 100 the gloss covers from 100 to 28 above cy.
  // The 4000 width only has to exceed the text; letters more than 2000 from cx would get no gloss.
  cairo_rectangle(cr, cx - 2000, cy - size, 4000, size * 0.72);
  cairo_clip(cr);
  Text(cr, text, cx, cy, size, WithAlpha(Hex("ffffff"), 0.35), Align::Center, true);
  cairo_restore(cr);
}

// Picks the glyph by comparing the name down a chain of cases, with coordinates in hundredths of
// size. The save and restore around the chain contain the rotations and line settings, so a case
// must not return early.
void DrawGlyph(cairo_t* cr, const std::string& g, double cx, double cy, double size, Color c) {
  double s = size / 100, lw = 9 * s;
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Captures lw by reference, so the width is read when stroke is called. A case must therefore
  // set lw before its stroke, and a later stroke in the same case reuses it unless lw is changed.
  auto stroke = [&] { Line(cr, c, lw); };
  auto fill = [&] {
    SetColor(cr, c);
    cairo_fill(cr);
  };
  if (g == "close") {
    cairo_move_to(cr, cx - 22 * s, cy - 22 * s);
    cairo_line_to(cr, cx + 22 * s, cy + 22 * s);
    cairo_move_to(cr, cx + 22 * s, cy - 22 * s);
    cairo_line_to(cr, cx - 22 * s, cy + 22 * s);
    lw = 12 * s;
    stroke();
  } else if (g == "check") {
    cairo_move_to(cr, cx - 26 * s, cy);
    cairo_line_to(cr, cx - 6 * s, cy + 20 * s);
    cairo_line_to(cr, cx + 28 * s, cy - 20 * s);
    lw = 12 * s;
    stroke();
  } else if (g == "plus") {
    cairo_move_to(cr, cx - 26 * s, cy);
    cairo_line_to(cr, cx + 26 * s, cy);
    cairo_move_to(cr, cx, cy - 26 * s);
    cairo_line_to(cr, cx, cy + 26 * s);
    lw = 12 * s;
    stroke();
  } else if (g == "left" || g == "right" || g == "up" || g == "down") {
    // The arrow is drawn pointing right and then turned. As y points down, -pi / 2 turns it up and
    // pi / 2 turns it down.
    double a = g == "left" ? M_PI : g == "right" ? 0 : g == "up" ? -M_PI / 2 : M_PI / 2;
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    cairo_move_to(cr, -12 * s, -26 * s);
    cairo_line_to(cr, 16 * s, 0);
    cairo_line_to(cr, -12 * s, 26 * s);
    lw = 12 * s;
    stroke();
  } else if (g == "music" || g == "musicoff") {
    Ellipse(cr, cx - 14 * s, cy + 22 * s, 12 * s, 9 * s);
    Ellipse(cr, cx + 20 * s, cy + 14 * s, 12 * s, 9 * s);
    fill();
    // The stems stand one unit inside the right edges of the note heads (-14 + 12 = -2 and 20 + 12
    // = 32), so they join without a gap.
    cairo_move_to(cr, cx - 3 * s, cy + 22 * s);
    cairo_line_to(cr, cx - 3 * s, cy - 28 * s);
    cairo_line_to(cr, cx + 31 * s, cy - 36 * s);
    cairo_line_to(cr, cx + 31 * s, cy + 14 * s);
    lw = 7 * s;
    stroke();
    if (g == "musicoff") {
      cairo_move_to(cr, cx - 34 * s, cy - 34 * s);
      cairo_line_to(cr, cx + 34 * s, cy + 34 * s);
      // Strokes directly because the slash has its own colour and width, while the stroke helper
      // would use c.
      SetColor(cr, Hex("ff6f7d"));
      cairo_set_line_width(cr, 10 * s);
      cairo_stroke(cr);
    }
  } else if (g == "book") {
    cairo_move_to(cr, cx, cy - 22 * s);
    cairo_curve_to(cr, cx - 14 * s, cy - 32 * s, cx - 30 * s, cy - 32 * s, cx - 38 * s, cy - 26 * s);
    cairo_line_to(cr, cx - 38 * s, cy + 28 * s);
    cairo_curve_to(cr, cx - 30 * s, cy + 22 * s, cx - 14 * s, cy + 22 * s, cx, cy + 32 * s);
    cairo_curve_to(cr, cx + 14 * s, cy + 22 * s, cx + 30 * s, cy + 22 * s, cx + 38 * s, cy + 28 * s);
    cairo_line_to(cr, cx + 38 * s, cy - 26 * s);
    cairo_curve_to(cr, cx + 30 * s, cy - 32 * s, cx + 14 * s, cy - 32 * s, cx, cy - 22 * s);
    cairo_close_path(cr);
    cairo_move_to(cr, cx, cy - 22 * s);
    cairo_line_to(cr, cx, cy + 32 * s);
    lw = 7 * s;
    stroke();
  } else if (g == "calendar") {
    RoundRect(cr, cx - 34 * s, cy - 26 * s, 68 * s, 60 * s, 10 * s);
    lw = 7 * s;
    stroke();
    cairo_move_to(cr, cx - 34 * s, cy - 8 * s);
    cairo_line_to(cr, cx + 34 * s, cy - 8 * s);
    cairo_move_to(cr, cx - 16 * s, cy - 36 * s);
    cairo_line_to(cr, cx - 16 * s, cy - 18 * s);
    cairo_move_to(cr, cx + 16 * s, cy - 36 * s);
    cairo_line_to(cr, cx + 16 * s, cy - 18 * s);
    stroke();
    Heart(cr, cx, cy + 12 * s, 10 * s);
    fill();
  } else if (g == "camera") {
    RoundRect(cr, cx - 38 * s, cy - 20 * s, 76 * s, 52 * s, 12 * s);
    lw = 7 * s;
    stroke();
    RoundRect(cr, cx - 14 * s, cy - 32 * s, 28 * s, 14 * s, 5 * s);
    fill();
    Ellipse(cr, cx, cy + 6 * s, 15 * s, 15 * s);
    stroke();
  } else if (g == "share") {
    for (auto [x, y] : {std::pair{-22.0, 0.0}, {22.0, -22.0}, {22.0, 22.0}}) Ellipse(cr, cx + x * s, cy + y * s, 11 * s, 11 * s);
    fill();
    // One bent line from the upper dot through the left one to the lower dot supplies both
    // connections.
    cairo_move_to(cr, cx + 22 * s, cy - 22 * s);
    cairo_line_to(cr, cx - 22 * s, cy);
    cairo_line_to(cr, cx + 22 * s, cy + 22 * s);
    lw = 6 * s;
    stroke();
  } else if (g == "trash") {
    RoundRect(cr, cx - 24 * s, cy - 18 * s, 48 * s, 54 * s, 8 * s);
    lw = 7 * s;
    stroke();
    cairo_move_to(cr, cx - 34 * s, cy - 24 * s);
    cairo_line_to(cr, cx + 34 * s, cy - 24 * s);
    cairo_move_to(cr, cx - 10 * s, cy - 32 * s);
    cairo_line_to(cr, cx + 10 * s, cy - 32 * s);
    cairo_move_to(cr, cx - 8 * s, cy - 6 * s);
    cairo_line_to(cr, cx - 8 * s, cy + 24 * s);
    cairo_move_to(cr, cx + 8 * s, cy - 6 * s);
    cairo_line_to(cr, cx + 8 * s, cy + 24 * s);
    stroke();
  } else if (g == "edit") {
    cairo_translate(cr, cx, cy);
    // The pencil is laid out upright with its tip at the bottom; the 45 degree turn swings the tip
    // to the lower left.
    cairo_rotate(cr, M_PI / 4);
    RoundRect(cr, -10 * s, -38 * s, 20 * s, 62 * s, 5 * s);
    lw = 7 * s;
    stroke();
    cairo_move_to(cr, -10 * s, 24 * s);
    cairo_line_to(cr, 0, 40 * s);
    cairo_line_to(cr, 10 * s, 24 * s);
    stroke();
  } else if (g == "flip") {
    cairo_move_to(cr, cx, cy - 36 * s);
    cairo_line_to(cr, cx, cy + 36 * s);
    lw = 5 * s;
    stroke();
    // The left triangle is filled and its mirror image on the right is only outlined, so the two
    // halves can be told apart.
    cairo_move_to(cr, cx - 8 * s, cy - 24 * s);
    cairo_line_to(cr, cx - 36 * s, cy + 24 * s);
    cairo_line_to(cr, cx - 8 * s, cy + 24 * s);
    cairo_close_path(cr);
    fill();
    cairo_move_to(cr, cx + 8 * s, cy - 24 * s);
    cairo_line_to(cr, cx + 36 * s, cy + 24 * s);
    cairo_line_to(cr, cx + 8 * s, cy + 24 * s);
    cairo_close_path(cr);
    lw = 6 * s;
    stroke();
  } else if (g == "scale") {
    cairo_move_to(cr, cx - 26 * s, cy - 26 * s);
    cairo_line_to(cr, cx + 26 * s, cy + 26 * s);
    cairo_move_to(cr, cx - 26 * s, cy - 4 * s);
    cairo_line_to(cr, cx - 26 * s, cy - 26 * s);
    cairo_line_to(cr, cx - 4 * s, cy - 26 * s);
    cairo_move_to(cr, cx + 26 * s, cy + 4 * s);
    cairo_line_to(cr, cx + 26 * s, cy + 26 * s);
    cairo_line_to(cr, cx + 4 * s, cy + 26 * s);
    lw = 8 * s;
    stroke();
  } else if (g == "front") {
    RoundRect(cr, cx - 30 * s, cy - 10 * s, 40 * s, 40 * s, 6 * s);
    lw = 6 * s;
    stroke();
    // Filled after the outlined square, so it hides the corner where the two overlap and appears
    // in front.
    RoundRect(cr, cx - 10 * s, cy - 30 * s, 40 * s, 40 * s, 6 * s);
    fill();
  } else if (g == "more") {
    for (int i = -1; i <= 1; ++i) Ellipse(cr, cx + i * 24 * s, cy, 9 * s, 9 * s);
    fill();
  } else if (g == "dice") {
    RoundRect(cr, cx - 30 * s, cy - 30 * s, 60 * s, 60 * s, 14 * s);
    lw = 7 * s;
    stroke();
    for (auto [x, y] : {std::pair{-14.0, -14.0}, {0.0, 0.0}, {14.0, 14.0}}) Ellipse(cr, cx + x * s, cy + y * s, 6 * s, 6 * s);
    fill();
  } else if (g == "crown") {
    cairo_move_to(cr, cx - 34 * s, cy + 22 * s);
    cairo_line_to(cr, cx - 38 * s, cy - 22 * s);
    cairo_line_to(cr, cx - 14 * s, cy);
    cairo_line_to(cr, cx, cy - 30 * s);
    cairo_line_to(cr, cx + 14 * s, cy);
    cairo_line_to(cr, cx + 38 * s, cy - 22 * s);
    cairo_line_to(cr, cx + 34 * s, cy + 22 * s);
    cairo_close_path(cr);
    fill();
  } else if (g == "letter") {
    RoundRect(cr, cx - 36 * s, cy - 24 * s, 72 * s, 50 * s, 8 * s);
    lw = 7 * s;
    stroke();
    cairo_move_to(cr, cx - 36 * s, cy - 20 * s);
    cairo_line_to(cr, cx, cy + 6 * s);
    cairo_line_to(cr, cx + 36 * s, cy - 20 * s);
    stroke();
  } else if (g == "wish") {
    Star(cr, cx, cy, 36 * s, 15 * s, 5);
    fill();
  } else if (g == "wheel") {
    Ellipse(cr, cx, cy, 34 * s, 34 * s);
    lw = 7 * s;
    stroke();
    // Four full diameters at 45 degree steps give eight spokes.
    for (int i = 0; i < 4; ++i) {
      double a = i * M_PI / 4;
      cairo_move_to(cr, cx - 34 * s * std::cos(a), cy - 34 * s * std::sin(a));
      cairo_line_to(cr, cx + 34 * s * std::cos(a), cy + 34 * s * std::sin(a));
    }
    lw = 5 * s;
    stroke();
  } else if (g == "home") {
    cairo_move_to(cr, cx - 36 * s, cy - 2 * s);
    cairo_line_to(cr, cx, cy - 34 * s);
    cairo_line_to(cr, cx + 36 * s, cy - 2 * s);
    // The walls start at -8, just below the roof line, which is at about -10.9 above them; the 7
    // unit stroke closes that difference.
    cairo_move_to(cr, cx - 26 * s, cy - 8 * s);
    cairo_line_to(cr, cx - 26 * s, cy + 30 * s);
    cairo_line_to(cr, cx + 26 * s, cy + 30 * s);
    cairo_line_to(cr, cx + 26 * s, cy - 8 * s);
    lw = 7 * s;
    stroke();
  } else if (g == "gift") {
    RoundRect(cr, cx - 30 * s, cy - 8 * s, 60 * s, 40 * s, 6 * s);
    RoundRect(cr, cx - 36 * s, cy - 22 * s, 72 * s, 16 * s, 5 * s);
    lw = 6 * s;
    stroke();
    cairo_move_to(cr, cx, cy - 22 * s);
    cairo_line_to(cr, cx, cy + 32 * s);
    stroke();
  } else if (g == "chat") {
    RoundRect(cr, cx - 36 * s, cy - 28 * s, 72 * s, 48 * s, 18 * s);
    lw = 7 * s;
    stroke();
    cairo_move_to(cr, cx - 12 * s, cy + 20 * s);
    cairo_line_to(cr, cx - 20 * s, cy + 36 * s);
    cairo_line_to(cr, cx + 2 * s, cy + 20 * s);
    stroke();
  } else if (g == "contact") {
    Ellipse(cr, cx, cy - 12 * s, 16 * s, 16 * s);
    lw = 7 * s;
    stroke();
    // Keeps the shoulder arc from being joined to an earlier point by a straight line. Its top is
    // at 36 - 30 = 6 units below cy, close under the head, which ends at 4.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy + 36 * s, 30 * s, M_PI * 1.1, M_PI * 1.9);
    stroke();
  } else if (g == "random") {
    // Two arrows crossing over: a shuffle.
    lw = 8 * s;
    cairo_move_to(cr, cx - 34 * s, cy - 20 * s);
    cairo_curve_to(cr, cx - 6 * s, cy - 20 * s, cx + 2 * s, cy + 20 * s, cx + 30 * s, cy + 20 * s);
    cairo_move_to(cr, cx - 34 * s, cy + 20 * s);
    cairo_curve_to(cr, cx - 6 * s, cy + 20 * s, cx + 2 * s, cy - 20 * s, cx + 30 * s, cy - 20 * s);
    stroke();
    // Adds an arrowhead at the right end of each curve, with its tip at 32, two units past the
    // curve's end, so that the curve does not poke through.
    for (double y : {-20.0, 20.0}) {
      cairo_move_to(cr, cx + 18 * s, cy + (y - 12) * s);
      cairo_line_to(cr, cx + 32 * s, cy + y * s);
      cairo_line_to(cr, cx + 18 * s, cy + (y + 12) * s);
    }
    stroke();
  } else {  // heart
    // Catches every name that matches no case above, including an empty or misspelled one, so a
    // wrong name shows up as a heart and not as an error.
    Heart(cr, cx, cy, 32 * s);
    fill();
  }
  cairo_restore(cr);
}

}  // namespace artgen
