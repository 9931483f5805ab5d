/*
 * Draws a paper doll and the things it can wear as vector shapes. ResolveLook turns an item into a
 * kind, at least three colours and a pattern; DrawDressItem then reads the measurements into a Geo
 * and hands the look to the routine for the item's slot. Clothes are mostly built by Cloth, which
 * fills, patterns, shades and outlines one path, while hair goes through HairPainter and stays
 * light and neutral so that it can be tinted afterwards. Pieces share one set of canvas
 * coordinates, so separately drawn pictures line up when stacked. DrawOutfit runs these steps for
 * a list of items in layer order.
 */
#include "tools/artgen/src/doll.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace artgen {
namespace {

using Pts = std::vector<std::pair<double, double>>;

// Deterministic pseudo-random numbers from a seed (splitmix64).
struct Rng {
  // The whole state. Next adds an odd constant to it and scrambles a copy, so the sequence is
  // fixed by the seed and the number of calls made so far. Adding, removing or reordering draws in
  // ResolveLook or Twinkle therefore changes what items get from that point on.
  uint64_t s;
  explicit Rng(uint64_t seed) : s(seed) {}
  uint64_t Next() {
    uint64_t z = (s += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // The top 53 bits divided by 2^53 fit a double exactly, so the result can be 0 but stays below
  // 1. Range inherits this.
  double Uniform() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
  double Range(double a, double b) { return a + (b - a) * Uniform(); }
  // Takes the remainder of the unsigned 64-bit draw, so the result lies in 0..n-1 without a sign
  // problem. n must be positive: with 0 the remainder divides by zero, which matters where n is
  // the size of a list from the style data.
  int Int(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
};

// Smoothstep: 0 at 0, 1 at 1 and level at both ends, so widths that meet at a landmark join
// without a corner. At t = 0.25 it gives 0.0625 * 2.5 = 0.156. It does not clamp; the callers keep
// t within 0..1 themselves.
double Smooth(double t) { return t * t * (3 - 2 * t); }

// The doll's measurements, read once per drawing from doll.json.
struct Geo {
  // Canvas units with y growing downwards. Fields ending in Hw are half widths measured from the
  // centre line, those ending in Dx, like armSx, armWx, legHx and legAx, are offsets that the
  // drawing code mirrors with a side of -1 or 1. Arm and leg widths are full widths, halved by the
  // path builders.
  double cx, headCx, headCy, headRx, headRy;
  double neckY0, neckY1, neckHw;
  double shY, shHw, chY, chHw, waY, waHw, hiY, hiHw, crY;
  double armSx, armSy, armWx, armWy, armUw, armWw;
  double handDx, handY, handRx, handRy;
  double legHx, legHy, legKy, legAx, legAy, legTw, legKw, legAw;
  double footDx, footY, footRx, footRy;
  double eyeY, eyeDx, browY, mouthY, noseY, blushY, blushDx;

  explicit Geo(const Style& s) {
    cx = s.D("centerX", nullptr, 300);
    headCx = s.D("head", "cx", 300), headCy = s.D("head", "cy", 272);
    headRx = s.D("head", "rx", 128), headRy = s.D("head", "ry", 136);
    neckY0 = s.D("neck", "y0", 392), neckY1 = s.D("neck", "y1", 452), neckHw = s.D("neck", "halfWidth", 19);
    shY = s.D("shoulder", "y", 446), shHw = s.D("shoulder", "halfWidth", 70);
    chY = s.D("chest", "y", 512), chHw = s.D("chest", "halfWidth", 60);
    waY = s.D("waist", "y", 588), waHw = s.D("waist", "halfWidth", 48);
    hiY = s.D("hip", "y", 668), hiHw = s.D("hip", "halfWidth", 64);
    crY = s.D("crotch", "y", 712);
    armSx = s.D("arm", "shoulderX", 64), armSy = s.D("arm", "shoulderY", 462);
    armWx = s.D("arm", "wristX", 94), armWy = s.D("arm", "wristY", 690);
    armUw = s.D("arm", "upperWidth", 36), armWw = s.D("arm", "wristWidth", 26);
    handDx = s.D("hand", "dx", 96), handY = s.D("hand", "y", 716);
    handRx = s.D("hand", "rx", 21), handRy = s.D("hand", "ry", 25);
    legHx = s.D("leg", "hipX", 33), legHy = s.D("leg", "hipY", 690), legKy = s.D("leg", "kneeY", 846);
    legAx = s.D("leg", "ankleX", 31), legAy = s.D("leg", "ankleY", 986);
    legTw = s.D("leg", "thighWidth", 54), legKw = s.D("leg", "kneeWidth", 40), legAw = s.D("leg", "ankleWidth", 28);
    footDx = s.D("foot", "dx", 35), footY = s.D("foot", "y", 1008);
    footRx = s.D("foot", "rx", 31), footRy = s.D("foot", "ry", 17);
    eyeY = s.D("face", "eyeY", 300), eyeDx = s.D("face", "eyeDx", 52), browY = s.D("face", "browY", 240);
    mouthY = s.D("face", "mouthY", 360), noseY = s.D("face", "noseY", 330);
    blushY = s.D("face", "blushY", 342), blushDx = s.D("face", "blushDx", 74);
  }

  // Half width of the torso at height y (smooth between the landmarks).
  double TorsoHw(double y) const {
    // Six landmarks from the base of the neck to the crotch. Their heights must rise strictly,
    // because the search takes the first landmark at or below y and divides by the gap to the one
    // before. Between a chest of 60 at 512 and a waist of 48 at 588, y = 550 is halfway and gives
    // 54. Heights beyond either end keep the end value, so paths may run past the torso.
    const double ys[] = {neckY1 - 10, shY, chY, waY, hiY, crY};
    const double hw[] = {neckHw + 20, shHw, chHw, waHw, hiHw, hiHw - 4};
    if (y <= ys[0]) return hw[0];
    for (int i = 0; i < 5; ++i)
      if (y <= ys[i + 1]) return hw[i] + (hw[i + 1] - hw[i]) * Smooth((y - ys[i]) / (ys[i + 1] - ys[i]));
    return hw[5];
  }
  // Leg centre x offset (from cx) and width at height y.
  double LegCx(double y) const { return legHx + (legAx - legHx) * std::clamp((y - legHy) / (legAy - legHy), 0.0, 1.0); }
  // Full width of the leg. Above the hip height it stays at the thigh width, which lets trousers
  // and the bare leg start higher than the hip without growing. Down to the knee it eases to the
  // knee width, and the calf formula takes over from there.
  double LegW(double y) const {
    if (y <= legHy) return legTw;
    if (y <= legKy) return legTw + (legKw - legTw) * Smooth((y - legHy) / (legKy - legHy));
    // calf swells a little below the knee, then narrows to the ankle
    double t = std::clamp((y - legKy) / (legAy - legKy), 0.0, 1.0);
    // At the knee the sine is 0, so the calf joins the thigh curve without a step. It peaks at 6
    // extra units where t * 0.8 = 0.5, at t = 0.625. At the ankle it still adds 6 * sin(0.8 pi),
    // about 3.5, so the leg ends a little wider than legAw.
    return legKw + 6 * std::sin(t * M_PI * 0.8) + (legAw - legKw) * Smooth(t);
  }
};

// ---- Paths -------------------------------------------------------------

// Torso from y0 to y1, widened by pad; the top edge dips as a neckline of
// depth `neck` (0: straight), the bottom edge is straight.
void TorsoPath(cairo_t* cr, const Geo& g, double pad, double y0, double y1, double neck = 0, double flare = 0) {
  // The outline goes down the left side in steps of 4, across the bottom, up the right side and
  // closes over the top. The points at y1 and y0 are added on their own because the steps need not
  // land on them: from 440 to 450 the loop stops at 448, and without the extra point the hem would
  // be 2 units short.
  cairo_new_sub_path(cr);
  const double step = 4;
  auto hw = [&](double y) { return g.TorsoHw(y) + pad + flare * std::max(0.0, (y - g.waY) / std::max(1.0, y1 - g.waY)); };
  cairo_move_to(cr, g.cx - hw(y0), y0);
  for (double y = y0; y <= y1; y += step) cairo_line_to(cr, g.cx - hw(y), y);
  cairo_line_to(cr, g.cx - hw(y1), y1);
  cairo_line_to(cr, g.cx + hw(y1), y1);
  for (double y = y1; y >= y0; y -= step) cairo_line_to(cr, g.cx + hw(y), y);
  cairo_line_to(cr, g.cx + hw(y0), y0);
  if (neck > 0) {
    // The neckline is one curve from right to left with both handles `neck` below y0. Such a curve
    // reaches three quarters of its handles' depth in the middle, so a neck of 22 dips about 16.5
    // units. Its half width follows the neck plus half the pad, which keeps the opening in step
    // with thicker clothes.
    double nx = g.neckHw + 14 + pad * 0.5;
    cairo_line_to(cr, g.cx + nx, y0);
    cairo_curve_to(cr, g.cx + nx * 0.6, y0 + neck, g.cx - nx * 0.6, y0 + neck, g.cx - nx, y0);
  }
  cairo_close_path(cr);
}

// A capsule from (x0,y0) to (x1,y1) with end widths w0 and w1.
void Limb(cairo_t* cr, double x0, double y0, double w0, double x1, double y1, double w1) {
  // Each end is a half circle centred on the end point, the first facing back along the limb and
  // the second forward, so the shape reaches half a width beyond both points. Cairo joins the end
  // of the first arc to the start of the second with a straight edge, and closing the path adds
  // the other edge. A limb without length has no direction, so nothing is added to the path.
  double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
  if (len < 1e-6) return;
  double ang = std::atan2(dy, dx);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x0, y0, w0 / 2, ang + M_PI / 2, ang + 3 * M_PI / 2);
  cairo_arc(cr, x1, y1, w1 / 2, ang - M_PI / 2, ang + M_PI / 2);
  cairo_close_path(cr);
}

// One arm (side -1 viewer's left, +1 right) from the shoulder to fraction t
// of its length, widened by pad.
void ArmPath(cairo_t* cr, const Geo& g, int side, double t, double pad) {
  // The end point and the width there come from the same t, so a short sleeve is as wide at its
  // hem as the arm is at that spot. With widths 36 and 26, t = 0.33 gives 32.7, and the pad is
  // added on both sides. The arm is one straight capsule, without an elbow.
  double x0 = g.cx + side * g.armSx, y0 = g.armSy;
  double x1 = g.cx + side * g.armWx, y1 = g.armWy;
  double xe = x0 + (x1 - x0) * t, ye = y0 + (y1 - y0) * t;
  double we = g.armUw + (g.armWw - g.armUw) * t;
  Limb(cr, x0, y0, g.armUw + 2 * pad, xe, ye, we + 2 * pad);
}

// One leg from y0 to y1 (y1 at most the ankle), widened by pad.
void LegPath(cairo_t* cr, const Geo& g, int side, double y0, double y1, double pad, bool roundTop = false) {
  // Both edges are collected first because the outline visits them in opposite directions: down
  // the outer one and back up the inner one. y1 must not lie above y0, or the lists stay empty and
  // front() has nothing to return.
  const double step = 6;
  Pts outer, inner;
  for (double y = y0; y <= y1 + 0.01; y += step) {
    // `side` mirrors the centre of the leg and also its two edges, so "outer" means away from the
    // body on either leg.
    double c = g.cx + side * g.LegCx(y), w = g.LegW(y) / 2 + pad;
    outer.emplace_back(c + side * w, y);
    inner.emplace_back(c - side * w, y);
  }
  cairo_new_sub_path(cr);
  cairo_move_to(cr, inner.front().first, inner.front().second);
  if (roundTop) {
    double c = g.cx + side * g.LegCx(y0);
    cairo_curve_to(cr, inner.front().first, y0 - 16, outer.front().first, y0 - 16, outer.front().first, y0);
    (void)c;
  } else {
    cairo_line_to(cr, outer.front().first, outer.front().second);
  }
  for (auto& p : outer) cairo_line_to(cr, p.first, p.second);
  // rounded bottom
  double bc = g.cx + side * g.LegCx(y1), bw = g.LegW(y1) / 2 + pad;
  // The samples every 6 units may stop short of y1, so the bottom is measured at y1 itself. Both
  // handles lie 0.7 half widths lower, which rounds the end by about half a half width: with a
  // half width of 14 it reaches roughly 7 units below y1. Cuffs and shoes drawn later have to
  // cover that bulge.
  cairo_curve_to(cr, bc + side * bw, y1 + bw * 0.7, bc - side * bw, y1 + bw * 0.7, inner.back().first,
                 inner.back().second);
  for (auto it = inner.rbegin(); it != inner.rend(); ++it) cairo_line_to(cr, it->first, it->second);
  cairo_close_path(cr);
}

// Takes 24 points round an ellipse, 15 degrees apart from the top, and lets SmoothClosed join
// them. Below the centre the width shrinks with the cube of the sine, so cheek height is hardly
// touched: 45 degrees down the factor is 1 - 0.16 * 0.354 = 0.943. The pad widens both radii, so a
// padded head keeps the same shape.
void HeadPath(cairo_t* cr, const Geo& g, double pad) {
  // Round forehead, full cheeks, a soft small chin.
  double cx = g.headCx, cy = g.headCy, rx = g.headRx + pad, ry = g.headRy + pad;
  Pts p;
  for (int i = 0; i < 24; ++i) {
    double a = -M_PI / 2 + i * 2 * M_PI / 24;
    double s = std::sin(a);
    double k = s > 0 ? 1.0 - 0.16 * s * s * s : 1.0;  // narrower towards the chin
    p.emplace_back(cx + rx * std::cos(a) * k, cy + ry * s * (s > 0 ? 0.98 : 1.0));
  }
  SmoothClosed(cr, p);
}

// ---- Fill helpers --------------------------------------------------------

void Sparkle(cairo_t* cr, double x, double y, double r, double alpha) {
  // One star path serves both the white fill and the gold edge, so the fill has to preserve it.
  // `alpha` applies to both, which lets animated items fade the whole sparkle with one number.
  Star(cr, x, y, r, r * 0.28, 4);
  SetColor(cr, WithAlpha(Hex("ffffff"), alpha));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.5);
  SetColor(cr, WithAlpha(Hex("ffd36b"), alpha));
  cairo_stroke(cr);
}


// Repeats a motif over the given box and does not clip, so the caller must: Cloth sets the garment
// as the clip first. The loops generally start at the top left corner and run about a step past
// the far edges, so that cut motifs show at the border. Staggered patterns shift odd rows by half
// a step. A name that matches no branch draws nothing, so unknown pattern names in item data
// simply leave plain cloth.
void Pattern(cairo_t* cr, const std::string& pattern, Color base, Color accent, double x0, double y0, double x1,
             double y1, double scale = 1) {
  Color ink = WithAlpha(accent, 0.75);
  if (pattern == "dots") {
    double s = 30 * scale;
    int row = 0;
    for (double y = y0; y < y1 + s; y += s, ++row)
      for (double x = x0 + (row % 2) * s / 2; x < x1 + s; x += s) {
        Ellipse(cr, x, y, 5.5 * scale, 5.5 * scale);
      }
    // The whole grid is gathered into one path and filled once. The ink is translucent, so filling
    // motif by motif would darken the places where two of them touch.
    SetColor(cr, ink);
    cairo_fill(cr);
  } else if (pattern == "stripes") {
    double s = 28 * scale;
    for (double y = y0; y < y1 + s; y += s) cairo_rectangle(cr, x0 - 10, y, x1 - x0 + 20, s * 0.42);
    SetColor(cr, WithAlpha(accent, 0.55));
    cairo_fill(cr);
  } else if (pattern == "checks" || pattern == "plaid") {
    double s = 36 * scale;
    for (double y = y0; y < y1 + s; y += s) cairo_rectangle(cr, x0 - 10, y, x1 - x0 + 20, s * 0.35);
    for (double x = x0; x < x1 + s; x += s) cairo_rectangle(cr, x, y0 - 10, s * 0.35, y1 - y0 + 20);
    // Both sets of bars share this one fill, so a crossing is no darker than the bars themselves.
    // Gingham below fills its two sets separately to get the opposite effect.
    SetColor(cr, WithAlpha(accent, 0.35));
    cairo_fill(cr);
  } else if (pattern == "hearts") {
    double s = 44 * scale;
    int row = 0;
    for (double y = y0; y < y1 + s; y += s, ++row)
      for (double x = x0 + (row % 2) * s / 2; x < x1 + s; x += s) Heart(cr, x, y, 8 * scale);
    SetColor(cr, ink);
    cairo_fill(cr);
  } else if (pattern == "stars") {
    double s = 46 * scale;
    int row = 0;
    for (double y = y0; y < y1 + s; y += s, ++row)
      for (double x = x0 + (row % 2) * s / 2; x < x1 + s; x += s) Star(cr, x, y, 9 * scale, 4 * scale, 5);
    SetColor(cr, ink);
    cairo_fill(cr);
  } else if (pattern == "gingham") {
    double sz = 30 * scale;
    for (double y = y0; y < y1 + sz; y += sz * 2) cairo_rectangle(cr, x0 - 10, y, x1 - x0 + 20, sz);
    SetColor(cr, WithAlpha(accent, 0.3));
    cairo_fill(cr);
    // A second fill over the first gives the darker squares where the bands cross: 0.3 over 0.3
    // covers 1 - 0.7 * 0.7 = 0.51 of the cloth.
    for (double x = x0; x < x1 + sz; x += sz * 2) cairo_rectangle(cr, x, y0 - 10, sz, y1 - y0 + 20);
    SetColor(cr, WithAlpha(accent, 0.3));
    cairo_fill(cr);
  } else if (pattern == "pleats" || pattern == "stitch") {
    bool stitch = pattern == "stitch";
    double sz = (stitch ? 46 : 26) * scale;
    // Starting half a step in keeps the first line off the garment's own outline. The lines run
    // straight down the box and do not follow a flared side; the clip ends them at the edge.
    for (double x = x0 + sz / 2; x < x1; x += sz) {
      cairo_move_to(cr, x, y0);
      cairo_line_to(cr, x, y1);
    }
    if (stitch) {
      const double dash[] = {8 * scale, 7 * scale};
      cairo_set_dash(cr, dash, 2, 0);
      Line(cr, WithAlpha(Lighter(accent, 0.5), 0.9), 2.5 * scale);
      // Dashes are part of the context's state, so they are switched off again as soon as the
      // stitches are stroked.
      cairo_set_dash(cr, nullptr, 0, 0);
    } else {
      Line(cr, WithAlpha(Darker(base, 0.3), 0.35), 3 * scale);
    }
  } else if (pattern == "sunbeams") {
    double cx = (x0 + x1) / 2, cy = y0 - 40;
    // Fourteen thin wedges fan out from a point 40 above the box. With y growing downwards, the
    // angles from 0.1 pi to 0.9 pi all point down, 18 to 162 degrees. The 2000 units of length
    // only have to pass the far edge; the clip cuts the rest.
    for (int i = 0; i < 14; ++i) {
      double a = M_PI * (0.1 + 0.8 * i / 13.0);
      cairo_move_to(cr, cx, cy);
      cairo_line_to(cr, cx + 2000 * std::cos(a - 0.03), cy + 2000 * std::sin(a - 0.03));
      cairo_line_to(cr, cx + 2000 * std::cos(a + 0.03), cy + 2000 * std::sin(a + 0.03));
      cairo_close_path(cr);
    }
    SetColor(cr, WithAlpha(Hex("fff6c0"), 0.45));
    cairo_fill(cr);
  } else if (pattern == "petals" || pattern == "leaves" || pattern == "feathers") {
    double sz = 46 * scale;
    int row = 0;
    for (double y = y0; y < y1 + sz; y += sz * 0.8, ++row)
      for (double x = x0 + (row % 2) * sz / 2; x < x1 + sz; x += sz) {
        // The turn is needed just while the ellipse is added. Cairo stores path points already
        // transformed, so they keep their slant after the restore, and the grid can still be
        // filled in one go below.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, pattern == "feathers" ? 0.3 : (row % 2 ? 0.6 : -0.6));
        Ellipse(cr, 0, 0, pattern == "feathers" ? 6 * scale : 8 * scale, 15 * scale);
        cairo_restore(cr);
      }
    SetColor(cr, WithAlpha(pattern == "leaves" ? Hex("7fcf88") : accent, 0.55));
    cairo_fill(cr);
  } else if (pattern == "crystal" || pattern == "sequins" || pattern == "confetti" || pattern == "sparkles") {
    double sz = (pattern == "sequins" ? 18 : 40) * scale;
    uint64_t h = 1469598103934665603ULL;
    int row = 0;
    for (double y = y0; y < y1 + sz; y += sz, ++row)
      for (double x = x0 + (row % 2) * sz / 2; x < x1 + sz; x += sz) {
        // A running hash takes the place of a random generator: it mixes in the motif's position,
        // so the same box and scale give the same picture on each run. Since it carries over from
        // motif to motif, a change in the grid changes the choices at the later spots too.
        h = (h ^ static_cast<uint64_t>(x * 7 + y * 13)) * 1099511628211ULL;
        if (pattern == "crystal") {
          cairo_move_to(cr, x, y - 9 * scale);
          cairo_line_to(cr, x + 6 * scale, y);
          cairo_line_to(cr, x, y + 9 * scale);
          cairo_line_to(cr, x - 6 * scale, y);
          cairo_close_path(cr);
          SetColor(cr, WithAlpha(Hex("ffffff"), 0.6));
          cairo_fill(cr);
        } else if (pattern == "sequins") {
          Ellipse(cr, x, y, 3.5 * scale, 3.5 * scale);
          SetColor(cr, WithAlpha((h >> 8) % 2 ? Hex("ffffff") : accent, 0.75));
          cairo_fill(cr);
        } else if (pattern == "confetti") {
          static const char* cs[] = {"ff8fb1", "ffd36b", "8fbaf5", "9fdc8f", "b79cf2"};
          cairo_save(cr);
          // Different bits of the hash set the shift, the turn and the colour, so these do not
          // move together. The sum is worked out in double, so subtracting 5 gives a shift of -5
          // to 5 although the hash is unsigned.
          cairo_translate(cr, x + (h % 11) - 5, y + ((h >> 4) % 11) - 5);
          cairo_rotate(cr, static_cast<double>(h % 628) / 100);
          cairo_rectangle(cr, -5 * scale, -2.5 * scale, 10 * scale, 5 * scale);
          cairo_restore(cr);
          SetColor(cr, WithAlpha(Hex(cs[(h >> 12) % 5]), 0.9));
          cairo_fill(cr);
        } else if ((h >> 6) % 3 == 0) {
          // Reached for "sparkles"; roughly one grid spot in three gets one, so the even grid does
          // not show.
          Sparkle(cr, x, y, 8 * scale, 0.9);
        }
      }
  } else if (pattern == "damask") {
    double sz = 56 * scale;
    int row = 0;
    for (double y = y0; y < y1 + sz; y += sz, ++row)
      for (double x = x0 + (row % 2) * sz / 2; x < x1 + sz; x += sz) {
        for (int k = 0; k < 4; ++k) {
          double a = k * M_PI / 2;
          Ellipse(cr, x + 7 * scale * std::cos(a), y + 7 * scale * std::sin(a), 4.5 * scale, 4.5 * scale);
        }
        Ellipse(cr, x, y - 14 * scale, 2.5 * scale, 4 * scale);
        Ellipse(cr, x, y + 14 * scale, 2.5 * scale, 4 * scale);
      }
    SetColor(cr, WithAlpha(Lighter(accent, 0.3), 0.6));
    cairo_fill(cr);
  } else if (pattern == "clouds") {
    double sz = 60 * scale;
    int row = 0;
    for (double y = y0; y < y1 + sz; y += sz, ++row)
      for (double x = x0 + (row % 2) * sz / 2; x < x1 + sz; x += sz)
        for (int k = 0; k < 3; ++k) Ellipse(cr, x + (k - 1) * 8 * scale, y - (k % 2) * 5 * scale, 8 * scale, 6 * scale);
    SetColor(cr, WithAlpha(Hex("ffffff"), 0.7));
    cairo_fill(cr);
  } else if (pattern == "scales") {
    double sz = 26 * scale;
    int row = 0;
    for (double y = y0; y < y1 + sz; y += sz * 0.6, ++row)
      for (double x = x0 + (row % 2) * sz / 2; x < x1 + sz; x += sz) {
        // Without a new sub-path cairo would draw a straight line from the end of the previous arc
        // to the start of this one. Rows are 0.6 of a scale's width apart, less than the arcs'
        // full size, so the scales sit close together like roof tiles.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, sz / 2, 0, M_PI);
      }
    Line(cr, WithAlpha(Lighter(accent, 0.4), 0.7), 2.5 * scale);
  } else if (pattern == "waves") {
    double sz = 30 * scale;
    for (double y = y0; y < y1 + sz; y += sz) {
      cairo_move_to(cr, x0 - 20, y);
      for (double x = x0 - 20; x < x1 + 20; x += 20 * scale)
        cairo_curve_to(cr, x + 5 * scale, y - 7 * scale, x + 15 * scale, y - 7 * scale, x + 20 * scale, y);
    }
    Line(cr, WithAlpha(Lighter(accent, 0.4), 0.75), 3.5 * scale);
  } else if (pattern == "satin") {
    // A diagonal gradient with two white bands, the stronger at 35 percent of the way and a weaker
    // one at 70. It is laid on with cairo_paint, which covers the whole clip region rather than
    // the box, so this branch depends on the caller's clip more than the others.
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.35, 1, 1, 1, 0.4);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 1, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
  } else if (pattern == "snowflakes") {
    double sz = 48 * scale;
    int row = 0;
    for (double y = y0; y < y1 + sz; y += sz, ++row)
      for (double x = x0 + (row % 2) * sz / 2; x < x1 + sz; x += sz)
        for (int k = 0; k < 3; ++k) {
          double a = k * M_PI / 3;
          cairo_move_to(cr, x - 8 * scale * std::cos(a), y - 8 * scale * std::sin(a));
          cairo_line_to(cr, x + 8 * scale * std::cos(a), y + 8 * scale * std::sin(a));
        }
    Line(cr, WithAlpha(Hex("ffffff"), 0.85), 2.5 * scale);
  } else if (pattern == "raindrops") {
    double sz = 40 * scale;
    int row = 0;
    for (double y = y0; y < y1 + sz; y += sz, ++row)
      for (double x = x0 + (row % 2) * sz / 2; x < x1 + sz; x += sz) {
        cairo_move_to(cr, x, y - 8 * scale);
        cairo_curve_to(cr, x + 6 * scale, y, x + 6 * scale, y + 6 * scale, x, y + 6 * scale);
        cairo_curve_to(cr, x - 6 * scale, y + 6 * scale, x - 6 * scale, y, x, y - 8 * scale);
        cairo_close_path(cr);
      }
    SetColor(cr, WithAlpha(Hex("8fbaf5"), 0.6));
    cairo_fill(cr);
  } else if (pattern == "lace") {
    double sz = 34 * scale;
    for (double y = y0 + sz; y < y1 + sz; y += sz * 1.6)
      for (double x = x0; x < x1 + sz; x += sz) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, sz / 2, 0, M_PI);
        Ellipse(cr, x, y + sz * 0.2, 3 * scale, 3 * scale);
      }
    Line(cr, WithAlpha(Hex("ffffff"), 0.75), 2.5 * scale);
  } else if (pattern == "planets") {
    double sz = 64 * scale;
    int row = 0;
    for (double y = y0; y < y1 + sz; y += sz, ++row)
      for (double x = x0 + (row % 2) * sz / 2; x < x1 + sz; x += sz) {
        Ellipse(cr, x, y, 9 * scale, 9 * scale);
        // The disc is filled before the ring is added, so the ring crosses in front of it. That is
        // why this pattern paints motif by motif.
        SetColor(cr, WithAlpha(Lighter(accent, 0.2), 0.8));
        cairo_fill(cr);
        Ellipse(cr, x, y, 16 * scale, 4.5 * scale);
        Line(cr, WithAlpha(Hex("ffffff"), 0.8), 2 * scale);
      }
  } else if (pattern == "candy") {
    double sz = 34 * scale;
    // Each band moves right by the full height of the box on its way down, a slope of 45 degrees.
    // Starting one box height left of x0 lets the first band arrive at the lower left corner;
    // starting at x0 would leave a bare triangle there.
    for (double x = x0 - (y1 - y0); x < x1 + sz; x += sz) {
      cairo_move_to(cr, x, y0);
      cairo_line_to(cr, x + sz * 0.45, y0);
      cairo_line_to(cr, x + sz * 0.45 + (y1 - y0), y1);
      cairo_line_to(cr, x + (y1 - y0), y1);
      cairo_close_path(cr);
    }
    SetColor(cr, WithAlpha(Hex("ffffff"), 0.5));
    cairo_fill(cr);
  } else if (pattern == "flowers") {
    double s = 52 * scale;
    int row = 0;
    for (double y = y0; y < y1 + s; y += s, ++row)
      for (double x = x0 + (row % 2) * s / 2; x < x1 + s; x += s) {
        for (int k = 0; k < 5; ++k) {
          double a = k * 2 * M_PI / 5;
          Ellipse(cr, x + 6 * scale * std::cos(a), y + 6 * scale * std::sin(a), 5 * scale, 5 * scale);
        }
        // The petals are filled flower by flower, because the yellow centre has to go on top of
        // them in another colour.
        SetColor(cr, WithAlpha(Lighter(accent, 0.2), 0.8));
        cairo_fill(cr);
        Ellipse(cr, x, y, 3.5 * scale, 3.5 * scale);
        SetColor(cr, WithAlpha(Hex("fff0a0"), 0.95));
        cairo_fill(cr);
      }
  }
  (void)base;
}

// Soft light from the upper left over the clip: a shadow down the right and
// along the hem, a highlight down the left, so a flat shape reads as round.
void SoftShade(cairo_t* cr, Color fill, double x0, double y0, double x1, double y1) {
  // Lays two gradients over the whole box and relies on the clip to shape them. Across, white
  // rises to 0.30 at 16 percent of the width and is gone at 34; the dark tone begins at 62 and
  // reaches 0.30 at the right edge. Downwards, the last 30 percent darkens to 0.18. A box without
  // width or height has nothing to shade and returns before any pattern is made.
  const double w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return;
  const Color dark = Darker(fill, 0.5);
  cairo_pattern_t* side = cairo_pattern_create_linear(x0, 0, x1, 0);
  cairo_pattern_add_color_stop_rgba(side, 0.0, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(side, 0.16, 1, 1, 1, 0.30);
  cairo_pattern_add_color_stop_rgba(side, 0.34, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(side, 0.62, dark.r, dark.g, dark.b, 0.0);
  cairo_pattern_add_color_stop_rgba(side, 1.0, dark.r, dark.g, dark.b, 0.30);
  cairo_rectangle(cr, x0, y0, w, h);
  cairo_set_source(cr, side);
  cairo_fill(cr);
  // The context holds a reference of its own while the pattern is its source, so ours has to be
  // dropped here or the pattern would leak.
  cairo_pattern_destroy(side);
  cairo_pattern_t* hem = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(hem, 0.7, dark.r, dark.g, dark.b, 0.0);
  cairo_pattern_add_color_stop_rgba(hem, 1.0, dark.r, dark.g, dark.b, 0.18);
  cairo_rectangle(cr, x0, y0, w, h);
  cairo_set_source(cr, hem);
  cairo_fill(cr);
  cairo_pattern_destroy(hem);
}

// Fills `path` in the house style with an optional pattern, soft shading and outline.
template <typename F>
void Cloth(cairo_t* cr, F path, Color fill, const std::string& pattern = "", Color accent = {}, double lw = 4) {
  // `path` runs twice, once for the fill and clip and once for the outline, because clipping
  // consumes the path. It must therefore add the same closed shape both times and restore any
  // transform it sets. The fill comes first, then pattern and shade inside the clip, and the
  // outline last and unclipped, so that its full width shows and covers the cut edges of the
  // pattern.
  path();
  double x0, y0, x1, y1;
  // The extents place the colour gradient, the pattern grid and the shading. A pattern thus starts
  // at each piece's own corner, and a sleeve and the body beside it do not share one grid.
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  FillVGrad(cr, Lighter(fill, 0.22), Darker(fill, 0.07), y0, y1);
  cairo_save(cr);
  // The clip is made from the path that was just filled, so FillVGrad has to leave it in place.
  // The save before it is what lets the clip be lifted again for the outline.
  cairo_clip(cr);
  if (!pattern.empty() && pattern != "plain") Pattern(cr, pattern, fill, accent, x0, y0, x1, y1);
  SoftShade(cr, fill, x0, y0, x1, y1);
  cairo_restore(cr);
  // A path is not part of what save and restore cover, so anything left over from the pattern is
  // dropped before the outline is built.
  cairo_new_path(cr);
  path();
  cairo_set_line_width(cr, lw);
  SetColor(cr, WithAlpha(Darker(fill, 0.45), 0.9));
  cairo_stroke(cr);
}

// Strokes one soft crease through the points. The tone is half transparent and taken from the
// cloth's own colour, so it reads as shadow over a pattern as well. It is not clipped: the points
// have to stay inside the garment.
void Fold(cairo_t* cr, Color fill, const Pts& pts, double w = 3) {
  SmoothOpen(cr, pts);
  Line(cr, WithAlpha(Darker(fill, 0.35), 0.5), w);
}


// ---- Body -----------------------------------------------------------------

// A hanging hand seen from the front: palm and fingers as one rounded
// shape, the thumb towards the body (`side` is -1 left, 1 right).
void HandPath(cairo_t* cr, double x, double y, double rx, double ry, int side) {
  // The sign of `side` mirrors the x offsets, so points with +s form the outer edge and those with
  // -s the thumb, which faces the body on both hands. The thumb side reaches 1.2 rx against 1.02
  // rx outside, so the hand is not centred on x. The points go round the shape in order; swapping
  // two would fold the outline over itself.
  const double s = side;
  SmoothClosed(cr, {{x, y - ry},
                    {x + s * rx * 0.95, y - ry * 0.5},
                    {x + s * rx * 1.02, y + ry * 0.35},
                    {x + s * rx * 0.6, y + ry * 1.0},
                    {x, y + ry * 1.12},
                    {x - s * rx * 0.5, y + ry * 0.98},
                    {x - s * rx * 0.82, y + ry * 0.4},
                    {x - s * rx * 1.16, y + ry * 0.12},
                    {x - s * rx * 1.2, y - ry * 0.2},
                    {x - s * rx * 0.92, y - ry * 0.48},
                    {x - s * rx * 0.5, y - ry * 0.92}});
}

// Paints from back to front, and each fill hides the outlines of earlier pieces where they join:
// the torso covers the tops of arms and legs, the head covers the neck's upper end and the inner
// halves of the ears. Moving a shape in this order changes which seams show. The face holds blush
// and nose alone; eyes, brows and mouth are items in their own slots.
void DrawBody(cairo_t* cr, const Geo& g, Color skin, const Look& look) {
  Color line = Darker(skin, 0.42);
  // Fills and outlines one skin piece. The gradient spans the piece's own extents, so an arm and a
  // foot each run from light to slightly darker. The stroke reuses the path that FillVGrad leaves
  // behind.
  auto skinShape = [&](auto path) {
    path();
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    FillVGrad(cr, Lighter(skin, 0.12), Darker(skin, 0.05), y0, y1);
    cairo_set_line_width(cr, 4);
    SetColor(cr, line);
    cairo_stroke(cr);
  };
  // Arms behind the torso, legs, torso, neck, head.
  for (int side : {-1, 1}) {
    skinShape([&] { ArmPath(cr, g, side, 1.0, 0); });
    const double hx = g.cx + side * g.handDx;
    skinShape([&] { HandPath(cr, hx, g.handY, g.handRx, g.handRy, side); });
    // the fingers' gaps and the thumb's crease
    for (double fx : {-0.15, 0.3}) {
      cairo_move_to(cr, hx + side * g.handRx * fx, g.handY + g.handRy * 1.0);
      cairo_line_to(cr, hx + side * g.handRx * (fx + 0.04), g.handY + g.handRy * 0.5);
    }
    cairo_move_to(cr, hx - side * g.handRx * 0.62, g.handY - g.handRy * 0.3);
    cairo_curve_to(cr, hx - side * g.handRx * 0.45, g.handY, hx - side * g.handRx * 0.5, g.handY + g.handRy * 0.2,
                   hx - side * g.handRx * 0.58, g.handY + g.handRy * 0.35);
    // One stroke draws the two finger gaps and the thumb's crease together. The ink is
    // translucent, so it stays lighter than the hand's outline.
    Line(cr, WithAlpha(line, 0.55), 2.2);
  }
  for (int side : {-1, 1}) {
    // The leg starts 30 above the hip height, so that its open upper end lies behind the torso
    // painted afterwards. The foot follows the leg and covers its rounded end.
    skinShape([&] { LegPath(cr, g, side, g.legHy - 30, g.legAy, 0); });
    skinShape([&] { Ellipse(cr, g.cx + side * g.footDx, g.footY, g.footRx, g.footRy); });
  }
  skinShape([&] { TorsoPath(cr, g, 0, g.shY - 8, g.crY); });
  // Runs from 20 above neckY0 to 6 below neckY1. The upper part disappears behind the head and the
  // lower part overlaps the torso, which hides the torso's top edge at the throat.
  skinShape([&] { RoundRect(cr, g.cx - g.neckHw, g.neckY0 - 20, 2 * g.neckHw, g.neckY1 - g.neckY0 + 26, g.neckHw); });
  // Ears, then the head over them.
  for (int side : {-1, 1})
    skinShape([&] { Ellipse(cr, g.headCx + side * (g.headRx - 4), g.headCy + 22, 20, 27); });
  skinShape([&] { HeadPath(cr, g, 0); });
  // A soft shade under the chin.
  Ellipse(cr, g.cx, g.neckY0 + 8, g.neckHw + 2, 9);
  SetColor(cr, WithAlpha(Darker(skin, 0.3), 0.25));
  cairo_fill(cr);
  // Blush and a tiny nose.
  for (int side : {-1, 1}) {
    double bx = g.cx + side * g.blushDx;
    Ellipse(cr, bx, g.blushY, 26, 15);
    // The glow fades to nothing at radius 26 in all directions, while the ellipse that bounds it
    // is 15 high, so the blush comes out wider than tall.
    FillRadial(cr, WithAlpha(Hex("ff8fa8"), 0.45), WithAlpha(Hex("ff8fa8"), 0), bx, g.blushY, 26);
    // Drops the ellipse so that it cannot become part of the nose stroke that follows.
    cairo_new_path(cr);
  }
  cairo_move_to(cr, g.cx - 5, g.noseY);
  cairo_curve_to(cr, g.cx - 2, g.noseY + 5, g.cx + 2, g.noseY + 5, g.cx + 5, g.noseY);
  Line(cr, WithAlpha(line, 0.7), 3);
  // Simple underwear so the bare doll is dressed.
  Color under = look.colors.size() > 1 ? Lighter(look.colors[1], 0.55) : Hex("fff4f8");
  // A pad of 1.5 beyond the skin is enough to cover the body's outline at the sides. The colour is
  // a light tint of the look's second colour, with a fixed pale pink for a look that has fewer
  // than two.
  Cloth(cr, [&] { TorsoPath(cr, g, 1.5, g.chY - 32, g.chY + 40, 10); }, under);
  Cloth(cr, [&] {
    cairo_new_sub_path(cr);
    double y0 = g.hiY - 22;
    // The upper corners use the torso's own half width at that height plus the same 1.5 as the
    // top, so the sides meet the hip outline. The lower edge then dips to 28 below the crotch
    // height to cover the space between the legs.
    double hw0 = g.TorsoHw(y0) + 1.5;
    cairo_move_to(cr, g.cx - hw0, y0);
    cairo_line_to(cr, g.cx + hw0, y0);
    cairo_line_to(cr, g.cx + g.TorsoHw(g.crY) + 1.5, g.crY);
    cairo_curve_to(cr, g.cx + 22, g.crY + 10, g.cx + 8, g.crY + 26, g.cx, g.crY + 28);
    cairo_curve_to(cr, g.cx - 8, g.crY + 26, g.cx - 22, g.crY + 10, g.cx - g.TorsoHw(g.crY) - 1.5, g.crY);
    cairo_close_path(cr);
  }, under);
  // little bow on the top
  Color bow = look.colors.empty() ? Hex("ff8fb1") : look.colors[0];
  Cloth(cr, [&] {
    cairo_new_sub_path(cr);
    double y = g.chY - 26;
    cairo_move_to(cr, g.cx, y);
    cairo_curve_to(cr, g.cx - 10, y - 12, g.cx - 20, y - 6, g.cx - 18, y + 4);
    cairo_curve_to(cr, g.cx - 14, y + 12, g.cx - 6, y + 6, g.cx, y);
    cairo_curve_to(cr, g.cx + 6, y + 6, g.cx + 14, y + 12, g.cx + 18, y + 4);
    cairo_curve_to(cr, g.cx + 20, y - 6, g.cx + 10, y - 12, g.cx, y);
    cairo_close_path(cr);
  }, bow, "", {}, 2.5);
}

// ---- Hair (drawn light and neutral; the game multiplies the hair colour) --
//
// Hair is built from locks: tapered shapes along a curved spine, each with
// its own outline, rounded shading and strand lines, over a base mass that
// fills the gaps. The highlight lives in the untinted "light" layer: a sheen
// drawn into the tinted picture would vanish as soon as the colour is dark.

using Pt = std::pair<double, double>;

// These three tones are meant to be multiplied by a hair colour. The base is nearly white and so
// becomes nearly the colour itself, while line and shade become darker versions of it: a hair red
// of 0.6 gives about 0.59 for the base and 0.40 for a line. Darker tones here would dull light
// hair colours.
const Color kHairBase = {0.985, 0.975, 0.97, 1};
const Color kHairLine = {0.66, 0.59, 0.61, 1};
const Color kHairShade = {0.45, 0.4, 0.42, 1};

// The point at t (0..1) along the Catmull-Rom curve through p.
Pt CurveAt(const Pts& p, double t) {
  // Spreads t evenly over the spans between points and not by distance, so t = 0.5 on a spine of
  // five points is the third point, however far apart they lie. Positions for shine, outline and
  // strands are all given in this measure. No points give the origin, one point gives that point
  // for any t.
  const int n = static_cast<int>(p.size());
  if (n == 0) return {0, 0};
  if (n == 1) return p[0];
  const double u = std::clamp(t, 0.0, 1.0) * (n - 1);
  // Stops at the last span, so t = 1 is the end of that span and does not read past the list. At
  // either end the missing neighbour is replaced by the end point itself.
  const int i = std::min(static_cast<int>(u), n - 2);
  const double s = u - i;
  const Pt& p0 = p[static_cast<size_t>(std::max(i - 1, 0))];
  const Pt& p1 = p[static_cast<size_t>(i)];
  const Pt& p2 = p[static_cast<size_t>(i + 1)];
  const Pt& p3 = p[static_cast<size_t>(std::min(i + 2, n - 1))];
  auto f = [s](double a, double b, double c, double d) {
    // With s = 0 the terms leave b and with s = 1 they leave c, so the curve runs through each
    // spine point. Points a and d shape just the bend in between.
    return 0.5 * (2 * b + (c - a) * s + (2 * a - 5 * b + 4 * c - d) * s * s + (3 * b - a - 3 * c + d) * s * s * s);
  };
  return {f(p0.first, p1.first, p2.first, p3.first), f(p0.second, p1.second, p2.second, p3.second)};
}

// Where along the curve it first reaches height y (-1 when it never does).
double CurveTAtY(const Pts& p, double y) {
  // Tests 100 short steps and returns the end of the first whose two ends lie on different sides
  // of y, or on it. The result is therefore rounded up to hundredths: a crossing at 0.234 gives
  // 0.24. A spine that crosses twice reports the crossing nearer its start. The -1 for no crossing
  // can go straight into Lock::shine, where it means no highlight.
  Pt prev = CurveAt(p, 0);
  for (int i = 1; i <= 100; ++i) {
    Pt cur = CurveAt(p, i / 100.0);
    if ((prev.second - y) * (cur.second - y) <= 0) return i / 100.0;
    prev = cur;
  }
  return -1;
}

// One tapered strand of hair, drawn by HairPainter::Add. The positions shine and linesFrom run
// from 0 at the root to 1 at the tip in CurveAt's measure, so unevenly spaced spine points stretch
// the taper along with them.
struct Lock {
  Pts spine;          // root to tip
  double width = 40;  // across the root
  double tip = 0;     // width left at the tip, as a part of the root's (0: a point)
  double shine = -1;  // where along the lock the highlight band crosses it (-1: none)
  double linesFrom = 0;  // outline and strands start this far down (under other hair)
  double gloss = 1;      // how bright its highlight is
};

// The power 2.2 keeps the lock broad for most of its length and closes it quickly near the tip.
// The sine adds a swell of up to 14 percent at t = 0.3125, gone from t = 0.625 on. For a pointed
// lock 40 wide, t = 0.5 gives 40 * 0.782 * 1.082, about 34. With tip = 0.45 the end keeps 45
// percent of the root width.
double LockWidth(const Lock& l, double t) {
  const double taper = (1 - std::pow(t, 2.2)) * (1 - l.tip) + l.tip;
  return l.width * taper * (1 + 0.14 * std::sin(M_PI * std::min(t * 1.6, 1.0)));
}

// The two edges of a band along the spine from t0 to t1: half width hw(t),
// its middle moved by shift(t) to the spine's left (the lit side of a lock
// that falls downwards).
template <typename HW, typename SH>
void Band(const Pts& spine, double t0, double t1, HW hw, SH shift, Pts& left, Pts& right) {
  // Forty steps give 41 points on each edge, and Add relies on both lists having the same length
  // and matching positions when it picks where the outline starts. The lists are cleared first, so
  // a caller may reuse them.
  const int n = 40;
  left.clear(), right.clear();
  for (int i = 0; i <= n; ++i) {
    const double t = t0 + (t1 - t0) * i / n;
    // The direction at t is taken from two curve points 0.01 to either side, held inside 0..1 so
    // that the ends use a one-sided difference.
    const Pt a = CurveAt(spine, std::max(0.0, t - 0.01)), b = CurveAt(spine, std::min(1.0, t + 0.01));
    double dx = b.first - a.first, dy = b.second - a.second, len = std::hypot(dx, dy);
    // Points that coincide give no direction. Straight down is assumed then, which keeps the
    // division below from producing NaN coordinates that would spoil the whole path.
    if (len < 1e-9) dx = 0, dy = 1, len = 1;
    const double nx = dy / len, ny = -dx / len;  // the spine's left, for a spine running down
    const Pt c = CurveAt(spine, t);
    const double w = hw(t), m = shift(t);
    left.emplace_back(c.first + nx * (m + w), c.second + ny * (m + w));
    right.emplace_back(c.first + nx * (m - w), c.second + ny * (m - w));
  }
}

// Follows one edge forwards and the other backwards, so that the closed shape does not cross
// itself. Both lists must hold at least one point; Band and ShineArc provide 41 and 31.
void BandPath(cairo_t* cr, const Pts& left, const Pts& right) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, left.front().first, left.front().second);
  for (const auto& p : left) cairo_line_to(cr, p.first, p.second);
  for (auto it = right.rbegin(); it != right.rend(); ++it) cairo_line_to(cr, it->first, it->second);
  cairo_close_path(cr);
}

void PolyLine(cairo_t* cr, const Pts& p) {
  if (p.empty()) return;
  cairo_move_to(cr, p.front().first, p.front().second);
  for (const auto& q : p) cairo_line_to(cr, q.first, q.second);
}

// Draws hair piece by piece in order. On the main layer each piece is filled,
// shaded and outlined; on the light layer each piece first hides the shine of
// the pieces under it, then adds its own, so highlights stay on the piece
// they belong to.
class HairPainter {
 public:
  // On the light layer the drawing goes into a group, a transparent surface of its own. Cover
  // erases what lies under a piece, and done directly on the target it would also punch holes into
  // whatever the caller had drawn there before.
  HairPainter(cairo_t* cr, Layer layer) : cr_(cr), layer_(layer) {
    if (layer_ == Layer::Light) cairo_push_group(cr_);
  }
  // Puts the finished group onto the target in one go. The painter therefore has to go out of
  // scope before the caller restores its own cairo state, since a group must nest inside save and
  // restore. An early return, as in BackHair, is fine because this still runs.
  ~HairPainter() {
    if (layer_ != Layer::Light) return;
    cairo_pop_group_to_source(cr_);
    cairo_paint(cr_);
  }
  // A copy would end the same group a second time.
  HairPainter(const HairPainter&) = delete;
  HairPainter& operator=(const HairPainter&) = delete;

  // There is also a line layer, for which neither this nor the light test holds. The drawing
  // methods then do nothing, so hair asked for that layer comes out empty.
  bool Main() const { return layer_ == Layer::Main; }

  // A shape given by `path` (a closed path): shaded over its extents, with an
  // optional highlight drawn by `shine`.
  template <typename P, typename S>
  void Mass(P path, S shine) {
    // On the light layer a piece is handled in two steps: first the highlights of hair beneath it
    // are wiped, then its own is drawn inside its shape. Calls must therefore come in the same
    // back-to-front order on both layers, which they do as long as the callers do not branch on
    // the layer.
    if (layer_ == Layer::Light) {
      Cover(path);
      Clipped(path, shine);
      return;
    }
    if (!Main()) return;
    path();
    double x0, y0, x1, y1;
    cairo_path_extents(cr_, &x0, &y0, &x1, &y1);
    FillVGrad(cr_, kHairBase, Hex("ebe2e2"), y0, y1);
    cairo_save(cr_);
    cairo_clip(cr_);
    if (x1 > x0 && y1 > y0) {
      // volume: darker down the right and towards the ends
      cairo_pattern_t* side = cairo_pattern_create_linear(x0, 0, x1, 0);
      // The left edge is darkened by 0.12, the stretch from 30 to 65 percent stays clear and the
      // right edge gets 0.24. This is the shading of the body of hair as a whole; the locks drawn
      // over it by Add carry their own.
      Stop(side, 0.0, 0.12), Stop(side, 0.3, 0.0), Stop(side, 0.65, 0.0), Stop(side, 1.0, 0.24);
      Paint(side, x0, y0, x1, y1);
      cairo_pattern_t* ends = cairo_pattern_create_linear(0, y0, 0, y1);
      Stop(ends, 0.55, 0.0), Stop(ends, 1.0, 0.18);
      Paint(ends, x0, y0, x1, y1);
    }
    cairo_restore(cr_);
    cairo_new_path(cr_);
    // Clipping used up the path, so it is added again for the outline, which is stroked without
    // the clip and so keeps its full width.
    path();
    cairo_set_line_width(cr_, 4.5);
    SetColor(cr_, kHairLine);
    cairo_stroke(cr_);
  }
  template <typename P>
  void Mass(P path) {
    // An empty highlight is not the same as leaving the piece out of the light layer: Cover still
    // erases the shine of the hair behind it.
    Mass(path, [] {});
  }

  // A piece with its own drawing: `path` adds its closed outline, `draw`
  // paints it on the main layer, `shine` its highlight on the light layer.
  template <typename P, typename D, typename S>
  void Piece(P path, D draw, S shine) {
    // Unlike Mass, this leaves the whole main picture to `draw`. `path` must describe the same
    // outline that `draw` fills, or the highlight would be clipped to a different shape from the
    // one that is seen.
    if (layer_ == Layer::Light) {
      Cover(path);
      Clipped(path, shine);
    } else if (Main()) {
      draw();
    }
  }

  void Add(const Lock& l) {
    Pts left, right;
    // The edges are worked out once and serve both layers, so the highlight is cut to exactly the
    // shape that is filled and outlined on the main layer. LockWidth is a full width, hence the
    // half here.
    Band(l.spine, 0, 1, [&](double t) { return LockWidth(l, t) / 2; }, [](double) { return 0.0; }, left, right);
    if (layer_ == Layer::Light) {
      Cover([&] { BandPath(cr_, left, right); });
      if (l.shine >= 0) {
        // a soft lens a little to the lit side, brighter in its core
        // about 90 px of the lock, whatever its length
        double length = 0;
        // Adds up straight distances between spine points, which is slightly short of the curve
        // but close enough to size the highlight.
        for (size_t i = 1; i < l.spine.size(); ++i)
          length += std::hypot(l.spine[i].first - l.spine[i - 1].first, l.spine[i].second - l.spine[i - 1].second);
        // Turns about 90 units into a share of the lock: 450 long gives 0.2, and a lock of 100 is
        // held at 0.32 so that the shine does not fill it. With shine = 0.2 and a span of 0.2 the
        // lens then runs from 0.112 to 0.312, a little more of it below the crossing than above.
        const double span = std::min(0.32, 90 / std::max(length, 1.0));
        const double t0 = std::max(0.02, l.shine - 0.44 * span), t1 = std::min(0.92, l.shine + 0.56 * span);
        for (auto [scale, alpha] : {std::pair{0.34, 0.26 * l.gloss}, std::pair{0.18, 0.36 * l.gloss}}) {
          Pts a, b;
          // The sine is 0 at t0 and t1, so the lens ends in points. The second pass is about half
          // as wide and lies over the first; at full gloss the two together cover 1 - 0.74 * 0.64,
          // about 0.53, in the core. The shift of a tenth of the width takes it off the middle
          // line.
          Band(l.spine, t0, t1, [&](double t) { return LockWidth(l, t) * scale * std::sin(M_PI * (t - t0) / (t1 - t0)); },
               [&](double t) { return LockWidth(l, t) * 0.1; }, a, b);
          BandPath(cr_, a, b);
          SetColor(cr_, WithAlpha(Hex("ffffff"), alpha));
          cairo_fill(cr_);
        }
      }
      return;
    }
    if (!Main()) return;
    BandPath(cr_, left, right);
    double x0, y0, x1, y1;
    cairo_path_extents(cr_, &x0, &y0, &x1, &y1);
    FillVGrad(cr_, kHairBase, Hex("ece4e4"), y0, y1);
    cairo_save(cr_);
    cairo_clip(cr_);
    // rounded: both sides darker than the middle, the right one more
    PolyLine(cr_, right);
    Line(cr_, WithAlpha(kHairShade, 0.2), l.width * 0.45);
    PolyLine(cr_, left);
    Line(cr_, WithAlpha(kHairShade, 0.08), l.width * 0.3);
    // strands running along the lock
    for (double off : {-0.22, 0.2}) {
      Pts a, b;
      const double t1 = 0.74 + 0.1 * off;
      // With a half width of 0 both edges of the band fall on one line, moved sideways by the
      // shift, so either list is the strand. The strands end at about 0.72 and 0.76 of the lock,
      // before it narrows to its tip, and they start no higher than linesFrom.
      Band(l.spine, std::max(0.06, l.linesFrom), t1, [](double) { return 0.0; }, [&](double t) { return LockWidth(l, t) * off; }, a, b);
      PolyLine(cr_, a);
      Line(cr_, WithAlpha(kHairLine, 0.42), 2);
    }
    cairo_restore(cr_);
    // the outline runs down the sides and round the tip; the root lies under
    // the hair above it
    cairo_new_path(cr_);
    // Turns linesFrom into an index into the 41 edge points: 0.2 gives 8. The outline goes down
    // one edge from there, round the tip and up the other edge to the same index, and it is left
    // open, so no line crosses the lock at its root.
    const size_t from = static_cast<size_t>(std::clamp(l.linesFrom, 0.0, 1.0) * (left.size() - 1));
    cairo_move_to(cr_, left[from].first, left[from].second);
    for (size_t i = from; i < left.size(); ++i) cairo_line_to(cr_, left[i].first, left[i].second);
    // The comparison comes before the decrement, so the loop visits `from` itself and then stops
    // without the unsigned index wrapping below 0.
    for (size_t i = right.size(); i-- > from;) cairo_line_to(cr_, right[i].first, right[i].second);
    cairo_set_line_width(cr_, 3);
    SetColor(cr_, kHairLine);
    cairo_stroke(cr_);
  }

  // Strand lines over what is drawn so far (main layer only).
  void Strands(const std::vector<Pts>& strands, double width = 2.5, double alpha = 0.55) {
    // These lines are not clipped and belong to no piece, so they go over whatever has been drawn
    // so far, and later pieces cover them. The light layer has no use for them.
    if (!Main()) return;
    for (const auto& s : strands) {
      SmoothOpen(cr_, s);
      Line(cr_, WithAlpha(kHairLine, alpha), width);
    }
  }

  // A highlight arc round (cx, cy): radius r, from angle a0 to a1, thickest
  // in the middle (light layer only; call it inside a Mass's shine).
  void ShineArc(double cx, double cy, double rx, double ry, double a0, double a1, double thick) {
    if (layer_ != Layer::Light) return;
    // Works like the lens in Add: a wide faint pass and a half as thick, stronger one on top. The
    // sine brings the thickness to 0 at both ends, and rx and ry are the radii of the arc's middle
    // line. Since y grows downwards, angles from pi to 2 pi run over the top from left to right.
    for (auto [k, alpha] : {std::pair{1.0, 0.26}, std::pair{0.5, 0.36}}) {
      Pts outer, inner;
      for (int i = 0; i <= 30; ++i) {
        const double s = i / 30.0, a = a0 + (a1 - a0) * s, h = thick * k * std::sin(M_PI * s) / 2;
        outer.emplace_back(cx + (rx + h) * std::cos(a), cy + (ry + h) * std::sin(a));
        inner.emplace_back(cx + (rx - h) * std::cos(a), cy + (ry - h) * std::sin(a));
      }
      BandPath(cr_, outer, inner);
      SetColor(cr_, WithAlpha(Hex("ffffff"), alpha));
      cairo_fill(cr_);
    }
  }

 private:
  // Runs `shine` clipped to the piece, so no highlight spills past its hair.
  template <typename P, typename S>
  void Clipped(P path, S shine) {
    // The clip is undone at the end, so a highlight cannot affect the pieces after it. A fresh
    // path is started before `path` runs, or leftovers of an earlier shape would widen the clip.
    cairo_save(cr_);
    cairo_new_path(cr_);
    path();
    cairo_clip(cr_);
    shine();
    cairo_restore(cr_);
  }
  // Hides the highlights already drawn where this piece lies over them.
  template <typename P>
  void Cover(P path) {
    cairo_new_path(cr_);
    path();
    // This operator takes away from the group as much as the source's alpha covers, so the opaque
    // black below clears the shape fully and leaves no black behind. The usual operator is set
    // back at once, because the highlights drawn next rely on it.
    cairo_set_operator(cr_, CAIRO_OPERATOR_DEST_OUT);
    cairo_set_source_rgba(cr_, 0, 0, 0, 1);
    cairo_fill(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  }
  static void Stop(cairo_pattern_t* p, double at, double alpha) {
    cairo_pattern_add_color_stop_rgba(p, at, kHairShade.r, kHairShade.g, kHairShade.b, alpha);
  }
  void Paint(cairo_pattern_t* p, double x0, double y0, double x1, double y1) {
    cairo_rectangle(cr_, x0, y0, x1 - x0, y1 - y0);
    cairo_set_source(cr_, p);
    cairo_fill(cr_);
    // Paint takes over the pattern it is given and releases it here. Callers make one for each
    // call and must not touch it afterwards.
    cairo_pattern_destroy(p);
  }

  cairo_t* cr_;
  Layer layer_;
};

// A round knot of hair (a bun, a ringlet): strands wound round it and a
// highlight on its upper left.
void HairKnot(HairPainter& hp, cairo_t* cr, double x, double y, double rx, double ry) {
  // The knot itself goes through the painter, so it hides the shine of hair behind it. Its
  // highlight arc lies at 0.62 of the radius between 1.05 pi and 1.55 pi, which is the upper left
  // quarter.
  hp.Mass([&] { Ellipse(cr, x, y, rx, ry); },
          [&] { hp.ShineArc(x, y, rx * 0.62, ry * 0.62, M_PI * 1.05, M_PI * 1.55, std::min(rx, ry) * 0.34); });
  // The wound strands are drawn straight on the context, past the painter, so the layer has to be
  // checked by hand. Without this they would end up as lines in the light overlay.
  if (!hp.Main()) return;
  cairo_save(cr);
  Ellipse(cr, x, y, rx, ry);
  cairo_clip(cr);
  for (double k : {0.35, 0.62, 0.86}) {
    cairo_new_sub_path(cr);
    cairo_save(cr);
    // A unit circle scaled to the ellipse gives the strand its shape. The transform is undone
    // before the stroke, otherwise the line would be thick and uneven by the same scale.
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx * k, ry * k);
    // The three strands start at 0.55, 0.82 and 1.06 pi and each covers 1.3 pi, so their open ends
    // are spread round the knot like a spiral.
    cairo_arc(cr, 0, 0, 1, M_PI * (0.2 + k), M_PI * (1.5 + k));
    cairo_restore(cr);
    Line(cr, WithAlpha(kHairLine, 0.55), 2.5);
  }
  cairo_restore(cr);
}

// Draws the hair that lies behind the body: either loose hair, made of a mass with locks over it,
// or a tied style with a cap and tails, plaits or knots. `sway` moves points sideways, more the
// nearer they are to the tips, so the roots stay on the head.
void BackHair(cairo_t* cr, const Geo& g, const Look& look, Layer layer, double sway) {
  const std::string& k = look.kind;
  HairPainter hp(cr, layer);
  const double cx = g.headCx, top = g.headCy - g.headRy - 16, rx = g.headRx + 20;
  // Length class of the loose styles; later lines override earlier ones, so "short" ends at 380
  // and not 430, and 0 marks a tied style. Loose hair reaches headCy + len - 300: with a head
  // centre at 272, the 430 of a bob ends at 402 and the 760 of long hair at 732. Kinds not listed
  // keep 700.
  double len = 700;
  if (k == "bob" || k == "short") len = 430;
  if (k == "short") len = 380;
  if (k == "long" || k == "wavy") len = 760;
  if (k == "rapunzel") len = 900;
  if (k == "ponytail" || k == "bun" || k == "twintails" || k == "braids" || k == "spacebuns") len = 0;
  // The round cap behind the head.
  auto cap = [&] {
    Pts p;
    // Seventeen points over the top of the head from the left side to the right. Callers carry on
    // from the right end, down and round to the left, so points added after the cap have to follow
    // that order or the closed curve would cross itself.
    for (int i = 0; i <= 16; ++i) {
      const double a = M_PI + i * M_PI / 16;
      p.emplace_back(cx + rx * std::cos(a), g.headCy - 10 + (g.headRy + 26) * std::sin(a));
    }
    return p;
  };
  const double bandY = g.headCy + 40;  // the highlight crosses the locks beside the cheeks
  auto shineAt = [&](Lock& l, double y) {
    // Sets the highlight where the lock's own spine passes the given height, so neighbouring locks
    // of different length shine at one level, as one band.
    l.shine = CurveTAtY(l.spine, y);
    return l;
  };
  if (len > 0) {
    const bool shortCut = k == "bob" || k == "short";
    const double bottom = g.headCy + len - 300;
    const double w = shortCut ? rx + 6 : rx + 18;
    // Long hair falls behind the shoulders and narrows towards its ends, so
    // it does not hang round the arms like a cape.
    const double fall = shortCut ? w - 10 : std::min(w, g.shHw + 44);
    // Half width of the hair on its way down: w at the head, easing to `fall` at the ends. With w
    // = 166 and fall = 114 it is 140 halfway. The mass and the locks both use it, which keeps the
    // locks on the edge of the mass.
    auto width = [&](double t) { return w + (fall - w) * Smooth(std::clamp(t, 0.0, 1.0)); };
    // the mass under the locks, ending above their tips
    const double massEnd = bottom - (shortCut ? 50 : 90);
    hp.Mass([&] {
      Pts p = cap();
      p.emplace_back(cx + w, g.headCy + 60);
      p.emplace_back(cx + width(0.5) - 4 + sway * 0.5, (g.headCy + massEnd) / 2);
      p.emplace_back(cx + fall - 12 + sway, massEnd);
      p.emplace_back(cx + sway, massEnd + 20);
      p.emplace_back(cx - fall + 12 + sway, massEnd);
      p.emplace_back(cx - width(0.5) + 4 + sway * 0.5, (g.headCy + massEnd) / 2);
      p.emplace_back(cx - w, g.headCy + 60);
      SmoothClosed(cr, p);
    });
    // Locks from the back of the head to tapered ends, the middle ones first
    // so the outer ones lie over them.
    const int n = shortCut ? 7 : 9;
    // Locks are spaced evenly over the full width and made 1.3 times as wide as the spacing, so
    // neighbours overlap and the gaps stay closed. For w = 166 and nine locks the spacing is 41.5
    // and the width about 54.
    const double lw = 2 * w / (n - 1) * 1.3;
    std::vector<int> order;
    // Lists the pairs from the outside in and is then reversed, so that the middle lock is drawn
    // first. For nine locks the final order is 4, 5, 3, 6, 2, 7, 1, 8, 0.
    for (int d = n / 2; d >= 0; --d) {
      if (d == 0) {
        order.push_back(n / 2);
      } else {
        order.push_back(n / 2 - d), order.push_back(n / 2 + d);
      }
    }
    std::reverse(order.begin(), order.end());
    for (int i : order) {
      // sx runs from -1 for the leftmost lock to 1 for the rightmost, and ax is the distance from
      // the middle. Tips in the middle hang 20 lower than at the sides, and odd locks end 22
      // higher than their neighbours, which gives the lower edge its uneven line.
      const double sx = 2.0 * i / (n - 1) - 1, ax = std::abs(sx);
      const double tipY = bottom + 20 * (1 - ax) - ((i % 2) ? 22 : 0);
      Lock l;
      l.width = lw;
      if (shortCut) {
        // a bob curls in under the jaw
        l.spine = {{cx + sx * (w - 40), g.headCy - 30},
                   {cx + sx * (w - lw / 2 + 6) + sway * 0.4, g.headCy + 60},
                   {cx + sx * (fall - lw / 2 + 2) + sway * 0.8, tipY - 40},
                   {cx + sx * (fall - lw / 2 - 14) + sway, tipY - 4},
                   {cx + sx * (fall - lw / 2 - 34) + sway, tipY - 10}};
      } else {
        // The first two points lead from under the cap to beside the head; the loop adds the rest
        // down to tipY. Straight styles need two more points and wavy ones five, since each wave
        // takes a point of its own.
        l.spine = {{cx + sx * (w - 40), g.headCy - 30}, {cx + sx * (w - lw / 2 + 4) + sway * 0.3, g.headCy + 110}};
        const int steps = k == "wavy" ? 5 : 2;
        for (int s = 1; s <= steps; ++s) {
          const double t = static_cast<double>(s) / steps;
          const double y = g.headCy + 110 + (tipY - g.headCy - 110) * t;
          double x = cx + sx * (width(0.25 + 0.75 * t) - lw / 2 - 4) + sway * (0.3 + 0.7 * t);
          // Moves the points sideways in turn: +16, -14, +16, -14, and the tip by 0.4 * 16 = 6.4,
          // so that the wave dies out. The shift has the same sign in all locks, so the waves run
          // side by side and do not open gaps.
          if (k == "wavy") x += (s % 2 ? 16 : -14) * (s < steps ? 1 : 0.4);
          l.spine.emplace_back(x, y);
        }
      }
      // only the outer locks show beside the face; their gloss stays soft
      if (ax > 0.6) {
        // With nine locks ax is 1 and 0.75 for the two outermost on each side, with seven it is 1
        // and 0.67, so in both cases two locks a side get a highlight. The others keep shine at
        // -1.
        l.gloss = 0.75;
        shineAt(l, bandY);
      }
      hp.Add(l);
    }
    hp.Strands({{{cx - 60, g.headCy - 20}, {cx - 70, g.headCy + 100}}, {{cx + 60, g.headCy - 20}, {cx + 70, g.headCy + 100}}});
    return;
  }
  // Tied styles: the cap drawn towards the tie, then the tails or buns.
  hp.Mass([&] {
    Pts p = cap();
    p.emplace_back(cx + rx, g.headCy + 40);
    p.emplace_back(cx, g.headCy + 70);
    p.emplace_back(cx - rx, g.headCy + 40);
    SmoothClosed(cr, p);
  }, [&] { hp.ShineArc(cx, g.headCy - 10, rx - 30, g.headRy - 4, M_PI * 1.12, M_PI * 1.5, 26); });
  // Draws one tail from its root at (x0, y0). `dir` is -1 or 1 and points away from the head, so
  // that one set of offsets serves both sides; `length` is measured down from the root.
  auto tail = [&](double x0, double y0, double dir, double length, bool braid) {
    if (braid) {
      // a plait: lobes from the left and the right in turn, each slanting in
      // and down over the one before, a tuft at the end
      const int n = 14;
      // Each lobe is a piece of its own and is filled over the one before, which gives the plait
      // its woven look; drawing them in another order would reverse the overlap. Lobes stand a
      // third of their radius left and right of a middle line that drifts outward from 20 to about
      // 29 units.
      for (int j = 0; j < n; ++j) {
        const double t = static_cast<double>(j) / n;
        const int s = (j % 2) ? 1 : -1;
        const double r = 25 - 8 * t, h = 26 - 6 * t;
        const double lx = x0 + dir * (20 + 10 * t) + sway * t + s * r * 0.34, ly = y0 + 36 + t * length;
        hp.Mass([&] {
          cairo_save(cr);
          // The translation and turn apply just while the ellipse is added, and are undone inside
          // the path function because Mass runs it several times. The slant changes sign with the
          // side, so left and right lobes point inwards alike.
          cairo_translate(cr, lx, ly);
          cairo_rotate(cr, -s * 0.75);
          Ellipse(cr, 0, 0, r * 0.5, h);
          cairo_restore(cr);
        }, [&] { hp.ShineArc(lx, ly, r * 0.22, h * 0.55, M_PI * 1.15, M_PI * 1.5, 6); });
      }
      const double ex = x0 + dir * 30 + sway, ey = y0 + 30 + length;
      for (int s : {-1, 1}) {
        Lock l;
        // Two short locks that part at the end of the plait. They start 14 above it, so the last
        // lobes and the tuft overlap.
        l.spine = {{ex, ey - 14}, {ex + s * 10, ey + 20}, {ex + s * 16, ey + 48}};
        l.width = 24;
        hp.Add(l);
      }
      return;
    }
    // Three overlapping strands make a loose tail. The middle and tip offsets are multiplied by
    // `dir` below, while rootDx is used as it stands, which is why the third row already carries
    // the sign. A negative tipDy lets a strand end higher than the first.
    const struct { double rootDx, midDx, tipDx, tipDy, width; } strands[] = {
        {0, 72, 48, 0, 58}, {0, 40, 18, -34, 44}, {-dir * 6, 58, 32, -12, 50}};
    for (const auto& s : strands) {
      Lock l;
      l.spine = {{x0 + s.rootDx, y0 - 14},
                 {x0 + dir * s.midDx * 0.75, y0 + 30},
                 {x0 + dir * s.midDx + sway * 0.6, y0 + length * 0.45},
                 {x0 + dir * s.tipDx + sway, y0 + length + s.tipDy}};
      l.width = s.width;
      l.shine = 0.2;
      hp.Add(l);
    }
    // the tie, a darker band round the root
    hp.Mass([&] { Ellipse(cr, x0 + dir * 6, y0 - 8, 22, 17); });
    if (hp.Main()) {
      // The tie is the same ellipse again with a translucent shade, since Mass can only fill in
      // the hair tone. On the light layer the Mass call alone is enough: it clears the shine under
      // the tie.
      Ellipse(cr, x0 + dir * 6, y0 - 8, 22, 17);
      SetColor(cr, WithAlpha(kHairShade, 0.35));
      cairo_fill(cr);
    }
  };
  if (k == "twintails") {
    // The roots lie inside the cap's edge, 10 from its side, so the tails seem to grow out of the
    // hair. Plaits start lower and further in, a ponytail on one side alone.
    tail(cx - rx + 10, g.headCy - 40, -1, 420, false);
    tail(cx + rx - 10, g.headCy - 40, 1, 420, false);
  } else if (k == "braids") {
    tail(cx - rx + 30, g.headCy + 40, -1, 360, true);
    tail(cx + rx - 30, g.headCy + 40, 1, 360, true);
  } else if (k == "ponytail") {
    tail(cx + rx - 40, g.headCy - 90, 1, 460, false);
  } else if (k == "spacebuns") {
    for (int side : {-1, 1}) HairKnot(hp, cr, cx + side * 92, top + 40, 50, 46);
  } else {  // bun
    HairKnot(hp, cr, cx, top + 10, 62, 54);
  }
}

// Draws the hair in front of the face from back to front: the dome, spikes for that kind, the side
// locks, then the fringe, which covers the roots of the locks. On the main layer a shade round the
// crown follows, and a plait for "braided". "bangs" has no branch of its own and takes the default
// values. `sway` moves the side locks and their ringlets.
void FrontHair(cairo_t* cr, const Geo& g, const Look& look, Layer layer, double sway) {
  const std::string& k = look.kind;
  HairPainter hp(cr, layer);
  const double cx = g.headCx, cy = g.headCy;
  // The crown: a dome with volume over the head.
  const double dcy = cy - 4, drx = g.headRx + 18, dry = g.headRy + 26;
  const double top = dcy - dry;
  // Gives a point of the crown by angle and by share of its radius: 1 is the outline, less lies
  // inside, more stands out. Angles are measured with y downwards, so pi is the left temple, 1.5
  // pi the top and 2 pi the right temple.
  auto dome = [&](double a, double f) { return Pt{cx + drx * f * std::cos(a), dcy + dry * f * std::sin(a)}; };
  double fringeY = g.browY - 6;
  if (k == "short" || k == "spiky") fringeY = g.browY - 20;
  double sideLen = 130;
  if (k == "princess" || k == "straight" || k == "curtain") sideLen = 210;
  if (k == "spiky") sideLen = 60;
  if (k == "short") sideLen = 30;
  if (k == "braided") sideLen = 110;
  const double sideTop = cy + 10;
  double part = 34;  // the parting, from the middle
  if (k == "curtain" || k == "bob-fringe" || k == "braided") part = 0;
  if (k == "side-swept") part = 74;
  const double px = cx + part;
  // The angle at which the crown's outline stands right above the parting. Sideways distance from
  // the middle is drx times the sine of the angle past the top, so the arcsine recovers it: 34 of
  // 146 gives 0.235, about 13 degrees to the right. The clamp keeps asin defined if the parting
  // were moved beyond the dome.
  const double partA = M_PI * 1.5 + std::asin(std::clamp(part / drx, -1.0, 1.0));
  const double bandY = top + 60;  // the highlight ring across the crown
  auto shineAt = [&](Lock& l) {
    l.shine = CurveTAtY(l.spine, bandY);
    return l;
  };
  // the crown's outline from the left temple to the right one (curls bump it)
  auto crownLine = [&] {
    Pts p;
    for (int i = 0; i <= 14; ++i) {
      // Fifteen points from 0.97 pi to 2.03 pi, so the line starts and ends slightly below the
      // middle of the dome. For curls each odd point is pushed out by 5 percent. Base, fringe and
      // final outline all use this one function and so stay on the same edge.
      const double a = M_PI * (0.97 + 1.06 * i / 14);
      const double bump = (k == "curly" && i % 2 == 1) ? 1.05 : 1.0;
      p.push_back(dome(a, bump));
    }
    return p;
  };
  // base: the dome down to the temples, its lower edge hidden under the fringe
  hp.Mass([&] {
    Pts p = crownLine();
    p.emplace_back(cx + drx - 44, cy - 30);
    // The middle of the lower edge lies 34 above the fringe line, out of sight behind the fringe.
    // A curtain opens at the parting, so there the edge is raised to 84 above, or the base would
    // show in the gap.
    p.emplace_back(cx, k == "curtain" ? fringeY - 84 : fringeY - 34);
    p.emplace_back(cx - drx + 44, cy - 30);
    SmoothClosed(cr, p);
  });
  hp.Strands({{dome(partA, 0.97), dome(partA - 0.3, 0.7), dome(partA - 0.55, 0.55)},
              {dome(partA, 0.97), dome(partA + 0.3, 0.7), dome(partA + 0.55, 0.55)}},
             2, 0.45);
  if (k == "spiky")  // spikes standing out of the crown
    for (double a : {1.22, 1.4, 1.6, 1.78}) {
      Lock l;
      // Root inside the dome, then the outline, then a tip at 1.2 times the radius. `a` counts in
      // units of pi; tips left of the top lean 0.03 pi further left and the others further right,
      // so the spikes spread. The fringe drawn later hides their roots.
      l.spine = {dome(M_PI * a, 0.55), dome(M_PI * a, 0.9), dome(M_PI * (a + (a < 1.5 ? -0.03 : 0.03)), 1.2)};
      l.width = 64;
      hp.Add(shineAt(l));
    }
  // Side locks framing the face, the outer one over the ear, the inner one
  // along the cheek.
  for (int side : {-1, 1}) {
    const double s = side;
    Lock outer;
    // The root lies inside the dome at 0.78 of its radius, where the fringe piece will cover it.
    // From there the lock passes the temple and hangs to sideTop + sideLen, so sideLen alone
    // decides how far down the face is framed.
    outer.spine = {dome(side < 0 ? M_PI * 1.2 : M_PI * 1.8, 0.78),
                   {cx + s * (drx - 18), cy - 40},
                   {cx + s * (drx - 18) + sway * 0.3, sideTop + sideLen * 0.55},
                   {cx + s * (drx - 26) + sway * 0.6, sideTop + sideLen}};
    outer.width = 46;
    if (k == "princess") outer.tip = 0.45;  // it ends in a ringlet
    // The side locks shine at a height of their own, 24 above the head's centre, and not in the
    // band of the crown, which lies above most of what stays visible of them.
    outer.shine = CurveTAtY(outer.spine, cy - 24);
    outer.gloss = 0.65;
    hp.Add(outer);
    Lock inner;
    inner.spine = {dome(side < 0 ? M_PI * 1.28 : M_PI * 1.72, 0.7),
                   {cx + s * (drx - 40), cy - 34},
                   {cx + s * (drx - 44) + sway * 0.3, sideTop + sideLen * 0.6},
                   {cx + s * (drx - 50) + sway * 0.6, sideTop + sideLen - 26}};
    inner.width = 32;
    inner.linesFrom = 0.2;
    inner.shine = CurveTAtY(inner.spine, cy - 24);
    inner.gloss = 0.65;
    hp.Add(inner);
    // The ringlet sits on the end of the outer lock, at the same x as its last spine point, and
    // hides the blunt end that the wider tip leaves. It comes after the inner lock so that it lies
    // over both.
    if (k == "princess") HairKnot(hp, cr, cx + s * (drx - 26) + sway * 0.6, sideTop + sideLen - 4, 26, 30);
  }
  // The fringe: one piece over the forehead whose lower edge runs from lock
  // tip to lock tip; the parting lines between the locks rise from the
  // notches towards the parting and fade out.
  struct Tip {
    double x, y;
  };
  std::vector<Tip> tips;
  std::vector<double> notch;  // how far each notch between two tips rises
  double round = 0.15;        // 0: pointed tips, 1: blunt
  const double fw = drx - 38;  // half the fringe's width
  // Divides the fringe into n equal parts and puts a tip in the middle of each: five tips over a
  // half width of 108 are 43.2 apart, the first 86.4 left of the centre. Odd tips end 0.35 of the
  // depth higher, even notches are cut 8 deeper, so the row looks less regular. `lean` moves all
  // tips sideways and `slope` tilts the row.
  auto evenTips = [&](int n, double depth, double lean, double slope) {
    for (int i = 0; i < n; ++i) {
      const double u = (i + 0.5) / n;
      tips.push_back({cx - fw + 2 * fw * u + lean, fringeY + 6 + slope * (u - 0.5) - ((i % 2) ? depth * 0.35 : 0)});
      if (i + 1 < n) notch.push_back(depth + ((i % 2) ? 0 : 8));
    }
  };
  if (k == "curtain") {
    // Tips must go from left to right, and `notch` needs one entry fewer than there are tips,
    // because the loop below reads one for each neighbouring pair. The 70 in the middle opens the
    // curtain over the forehead.
    tips = {{cx - 112, fringeY + 30}, {cx - 60, fringeY - 22}, {cx + 60, fringeY - 22}, {cx + 112, fringeY + 30}};
    notch = {18, 70, 18};
  } else if (k == "side-swept") {
    evenTips(5, 34, -16, 70);
  } else if (k == "bob-fringe") {
    evenTips(8, 10, 0, 0);
    round = 0.75;
  } else if (k == "curly") {
    evenTips(7, 24, 0, 0);
    round = 0.6;
  } else if (k == "spiky") {
    evenTips(6, 44, 0, 0);
    round = 0;
  } else if (k == "short") {
    evenTips(6, 26, 0, 0);
  } else {
    evenTips(5, 34, 0, 0);
  }
  const Pt partTop = {px, top + 22};
  // Each notch and the curve of its parting line up to the crown.
  std::vector<Pt> notches;
  std::vector<Pts> partings;
  for (size_t i = 0; i + 1 < tips.size(); ++i) {
    // A notch lies midway between two tips and is measured up from the higher of them, so it rises
    // above both even where the row slopes.
    const double nx = (tips[i].x + tips[i + 1].x) / 2, ny = std::min(tips[i].y, tips[i + 1].y) - notch[i];
    notches.emplace_back(nx, ny);
    // The notch is the first point and the top of the parting the last, so t = 0 is at the
    // fringe's edge. The shading and the fading lines further down rely on that direction. The
    // middle point bends the line: a quarter of the way across but half of the way up.
    partings.push_back({{nx, ny}, {nx + (partTop.first - nx) * 0.25, ny - (ny - partTop.second) * 0.5}, partTop});
  }
  const Pt endL = {cx - fw - 16, cy - 44}, endR = {cx + fw + 16, cy - 44};
  auto edgeTo = [&](Pt from, Pt to, bool toTip) {
    // down from a notch (tangent upright) to a tip, or back up to the next notch
    const double h = std::abs(to.second - from.second);
    // The handles scale with the height of the edge, so short and long tips have the same
    // character. At the notch the tangent is upright. At the tip, round = 1 puts the handle level
    // with it and far to the side, which makes a flat blunt end; round = 0 puts it a quarter of
    // the height above and close by, which makes a point.
    if (toTip) {
      cairo_curve_to(cr, from.first, from.second + 0.6 * h, to.first + (from.first - to.first) * (0.2 + 0.5 * round),
                     to.second - (0.25 - 0.25 * round) * h, to.first, to.second);
    } else {
      cairo_curve_to(cr, from.first + (to.first - from.first) * (0.2 + 0.5 * round), from.second - (0.25 - 0.25 * round) * h,
                     to.first, to.second + 0.6 * h, to.first, to.second);
    }
  };
  auto fringePath = [&](bool closed) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, endL.first, endL.second);
    Pt at = endL;
    // Goes down to each tip and up again to the next notch, and after the last tip to the right
    // end. Open, this is the visible lower edge for stroking; closed, it is the whole piece.
    for (size_t i = 0; i < tips.size(); ++i) {
      const Pt tip = {tips[i].x, tips[i].y};
      edgeTo(at, tip, true);
      at = i < notches.size() ? notches[i] : endR;
      edgeTo(tip, at, false);
    }
    if (!closed) return;
    // up to the crown's outline and back over the top
    Pts crown = crownLine();
    // The crown runs left to right and the edge has just ended on the right, so it is followed
    // backwards. Its first and last points are left out, so the path goes from the fringe's end
    // directly to the crown; the outline stroked later drops the same two.
    for (auto it = crown.rbegin() + 1; it + 1 != crown.rend(); ++it) cairo_line_to(cr, it->first, it->second);
    cairo_close_path(cr);
  };
  // the highlight ring across the crown, broken where the parting lines cross it
  const double ringRx = drx * 0.66, ringRy = dry * 0.66;
  auto ring = [&] {
    std::vector<double> cuts;
    for (const Pts& p : partings)
      for (int i = 1; i <= 60; ++i) {
        const Pt q = CurveAt(p, i / 60.0);
        const double r = std::hypot((q.first - cx) / ringRx, (q.second - dcy) / ringRy);
        if (r <= 1) {
          // atan2 gives negative angles above the centre, while the ring counts them from pi to 2
          // pi. Adding a full turn brings both into the same range, as the sort and the comparison
          // below need.
          cuts.push_back(std::atan2((q.second - dcy) / ringRy, (q.first - cx) / ringRx) + 2 * M_PI);
          break;
        }
      }
    std::sort(cuts.begin(), cuts.end());
    double a = M_PI * 1.1;
    cuts.push_back(M_PI * 1.86);
    for (double b : cuts) {
      // A cut less than 0.22 past the start of the current stretch is passed over and `a` stays
      // where it is, so the sliver is joined to the next stretch. The others are drawn 0.03 short
      // at both ends, which leaves a gap at each parting line. Stretches that begin right of 1.6
      // pi are thinner, 16 instead of 24.
      if (b <= a + 0.22) continue;
      hp.ShineArc(cx, dcy, ringRx, ringRy, a + 0.03, b - 0.03, a < M_PI * 1.6 ? 24 : 16);
      a = b;
    }
  };
  hp.Piece([&] { fringePath(true); }, [&] {
    // The path is filled and then used as the clip, so strand lines and shade beside the partings
    // cannot run onto the forehead. The fringe covers the upper ends of the side locks at this
    // point.
    fringePath(true);
    FillVGrad(cr, kHairBase, Hex("ebe2e2"), top, cy + 20);
    cairo_save(cr);
    cairo_clip(cr);
    // each lock rounded: shade beside its parting lines, strands down its middle
    for (const Pts& p : partings) {
      // Shades just the lower 60 percent of each parting line. All of them meet at one point on
      // the crown, and running the wide translucent strokes up to it would pile them into a dark
      // spot.
      Pts half = {p[0], CurveAt(p, 0.3), CurveAt(p, 0.6)};
      SmoothOpen(cr, half);
      Line(cr, WithAlpha(kHairShade, 0.14), 16);
    }
    for (size_t i = 0; i < tips.size(); ++i) {
      const Pts strand = {{tips[i].x, tips[i].y - 16}, {tips[i].x + (partTop.first - tips[i].x) * 0.15, tips[i].y - 50},
                          {tips[i].x + (partTop.first - tips[i].x) * 0.35, tips[i].y - 84}};
      SmoothOpen(cr, strand);
      Line(cr, WithAlpha(kHairLine, 0.38), 2);
    }
    cairo_restore(cr);
    for (const Pts& p : partings) {
      const Pt a = p[0], b = CurveAt(p, 0.6);
      // The line fades from full strength at the notch to nothing 60 percent up. The gradient is
      // fixed to the line's two end points, so each parting needs a pattern of its own.
      cairo_pattern_t* fade = cairo_pattern_create_linear(a.first, a.second, b.first, b.second);
      cairo_pattern_add_color_stop_rgba(fade, 0, kHairLine.r, kHairLine.g, kHairLine.b, 1);
      cairo_pattern_add_color_stop_rgba(fade, 1, kHairLine.r, kHairLine.g, kHairLine.b, 0);
      SmoothOpen(cr, {p[0], CurveAt(p, 0.3), b});
      cairo_set_source(cr, fade);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      cairo_pattern_destroy(fade);
    }
    // Strokes the lower edge alone. The closed outline would also draw the short sides where the
    // fringe meets the crown, and they would show as seams in the hair.
    fringePath(false);
    cairo_set_line_width(cr, 3.5);
    SetColor(cr, kHairLine);
    cairo_stroke(cr);
    Pts crown = crownLine();
    // The fringe's fill has covered the inner half of the crown's earlier outline, so the crown is
    // lined again, with the line colour still set from the stroke before.
    crown.erase(crown.begin()), crown.pop_back();
    PolyLine(cr, crown);
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
  }, ring);
  if (hp.Main()) {
    // the crown is round: darker towards its rim than at its lit top
    cairo_save(cr);
    Ellipse(cr, cx, dcy, drx, dry);
    cairo_clip(cr);
    // The inner circle sits up and to the left of the crown's centre, so the shade grows slowly on
    // that side and reaches 0.24 at the far rim. The ellipse set as clip keeps it off the side
    // locks below the dome.
    cairo_pattern_t* rim = cairo_pattern_create_radial(cx - 30, top + 80, 30, cx, dcy, drx * 1.05);
    cairo_pattern_add_color_stop_rgba(rim, 0, kHairShade.r, kHairShade.g, kHairShade.b, 0);
    cairo_pattern_add_color_stop_rgba(rim, 0.7, kHairShade.r, kHairShade.g, kHairShade.b, 0.05);
    cairo_pattern_add_color_stop_rgba(rim, 1, kHairShade.r, kHairShade.g, kHairShade.b, 0.24);
    cairo_set_source(cr, rim);
    // Painting atop keeps the coverage that is already there, so shade falls where something is
    // drawn and empty pixels stay empty. The hair has to be on a transparent surface of its own
    // for this to work: over a finished doll the shade would darken the skin inside the dome as
    // well. The restore below brings back the usual operator.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);  // only over the hair drawn
    cairo_paint(cr);
    cairo_pattern_destroy(rim);
    cairo_restore(cr);
  }
  if (k == "braided")  // a plait running over the crown, on top of the fringe's roots
    for (int i = 0; i < 11; ++i) {
      // Eleven short locks from 1.1 pi to 1.9 pi at 0.8 of the crown's radius. Each spine is 36
      // long and lies 0.6 radians off the crown's direction at that spot, so the slanted locks
      // overlap into a plait that follows the curve.
      const double a = M_PI * (1.1 + i * 0.08);
      const Pt c = dome(a, 0.8);
      Lock l;
      const double ta = a + M_PI / 2;
      l.spine = {{c.first - 18 * std::cos(ta + 0.6), c.second - 18 * std::sin(ta + 0.6)},
                 {c.first + 18 * std::cos(ta + 0.6), c.second + 18 * std::sin(ta + 0.6)}};
      l.width = 28;
      l.tip = 0.3;
      l.shine = 0.35;
      hp.Add(l);
    }
}

// ---- Face -------------------------------------------------------------------

// `act` runs from 0 (the eyes' own picture) to 1 (the height of their
// animation): eyes with shaped pupils light up, the others blink shut.
void Eyes(cairo_t* cr, const Geo& g, const Look& look, double act) {
  // Reads the first colour without a check, so the look must hold at least one. ResolveLook
  // provides three, and the clothes below index all three in the same way.
  Color iris = look.colors[0];
  Color lash = Hex("4a2f45");
  const std::string& k = look.kind;
  const bool glows = k == "star" || k == "heart" || k == "sparkle";
  // Eyes that do not glow blink instead. On the way the height shrinks by 0.6 * act / 0.75: a
  // height of 31 is 18.6 at act = 0.5 and 12.4 at 0.75, and beyond that the closed lid line
  // replaces the eye. The kinds "star", "heart" and "sparkle" keep their full height.
  const bool blink = !glows && act > 0.75;
  for (int side : {-1, 1}) {
    double ex = g.cx + side * g.eyeDx, ey = g.eyeY;
    bool closed = blink || k == "happy" || (k == "wink" && side == 1);
    if (closed) {
      // A closed eye is a single arched line. The loop goes on to the other eye at once, so a
      // wink, which closes the side 1 eye, still draws the other in full.
      cairo_move_to(cr, ex - 24, ey + 2);
      cairo_curve_to(cr, ex - 12, ey - 18, ex + 12, ey - 18, ex + 24, ey + 2);
      Line(cr, lash, 7);
      continue;
    }
    double rx = 25, ry = 31;
    if (k == "sleepy") ry = 22;
    if (k == "cat") rx = 27, ry = 26;
    if (k == "almond") rx = 27, ry = 24;
    if (k == "doe") rx = 27, ry = 34;
    // a blink on its way: the upper lid comes down
    if (!glows && act > 0) ry *= 1.0 - 0.6 * act / 0.75;
    // white
    Ellipse(cr, ex, ey, rx, ry);
    // The white is kept as a path for its thin outline. Iris, pupil and highlights follow in that
    // order, and the lid line comes last to cover the upper rim.
    SetColor(cr, Hex("ffffff"));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    SetColor(cr, WithAlpha(lash, 0.35));
    cairo_stroke(cr);
    // iris and pupil
    double ir = rx * 0.86, iy = ey + 3;
    Ellipse(cr, ex, iy, ir, ry * 0.86);
    FillVGrad(cr, Darker(iris, 0.45), Lighter(iris, 0.35), iy - ry, iy + ry);
    cairo_new_path(cr);
    if (k == "star") {
      // the star swells and turns as it lights up
      const double grow = 0.3 * act;
      // Size and turn both come from `act`: the outer radius goes from 0.6 to 0.9 of the iris and
      // the star turns by up to 0.35 radians. The turn is multiplied by the side, so the two stars
      // move as mirror images.
      Star(cr, ex, iy, ir * (0.6 + grow), ir * (0.28 + 0.1 * act), 5, side * 0.35 * act);
      SetColor(cr, Lighter(iris, 0.75 + 0.2 * act));
      cairo_fill(cr);
    } else if (k == "heart") {
      Heart(cr, ex, iy, ir * (0.5 + 0.2 * act));
      SetColor(cr, Hex("ff7f9e"));
      cairo_fill(cr);
    } else {
      Ellipse(cr, ex, iy, ir * 0.45, ry * 0.45);
      SetColor(cr, Darker(iris, 0.75));
      cairo_fill(cr);
    }
    // highlights mirrored from eye to eye, so the doll looks straight out
    // at the player (both on one side read as a glance off to the other)
    Ellipse(cr, ex + side * 4, iy - 12, 7.5, 8.5);
    SetColor(cr, WithAlpha(Hex("ffffff"), 0.95));
    cairo_fill(cr);
    Ellipse(cr, ex - side * 5, iy + 12, 4, 4);
    SetColor(cr, WithAlpha(Hex("ffffff"), 0.85));
    cairo_fill(cr);
    if (k == "sparkle") {
      Star(cr, ex - side * 10, iy + 8, 7 + 5 * act, 2 + act, 4);
      SetColor(cr, Hex("ffffff"));
      cairo_fill(cr);
    }
    // lit-up eyes throw sparkles off their outer corners
    if (glows && act > 0)
      for (int s = 0; s < 3; ++s) {
        // Three directions off the outer corner: -0.9, -0.35 and 0.2 radians for the right eye,
        // where negative is up, and the same mirrored across the vertical for the left. The middle
        // sparkle is larger and 8 further out, and all grow and move away with `act`.
        const double a = side > 0 ? -0.9 + s * 0.55 : M_PI + 0.9 - s * 0.55;
        const double d = rx + 14 + 10 * act + (s == 1 ? 8 : 0);
        Sparkle(cr, ex + d * std::cos(a), ey + d * std::sin(a) * 0.9, (s == 1 ? 9 : 6) * (0.5 + act), 0.5 + 0.5 * act);
      }
    // upper lid line with a flick outward
    cairo_new_sub_path(cr);
    // Begins a new sub-path so that no line joins the arc to an earlier point. The arc runs over
    // the top from 1.08 pi to 1.92 pi and stops short of the eye's corners; the flick below is
    // added at the outer one.
    cairo_arc(cr, ex, ey + 2, rx + 1, M_PI * 1.08, M_PI * 1.92);
    Line(cr, lash, 7);
    cairo_move_to(cr, ex + side * (rx - 2), ey - 12);
    cairo_line_to(cr, ex + side * (rx + 9), ey - 20);
    Line(cr, lash, 5);
    if (k == "doe")
      for (int l = 0; l < 3; ++l) {
        // The angles of the two eyes are mirror images, 1.15 pi upwards on the left and 1.85 pi
        // downwards on the right. Each lash starts on the lid line's circle and points straight
        // away from the eye's centre.
        double a = M_PI * (side < 0 ? 1.15 + l * 0.1 : 1.85 - l * 0.1);
        cairo_move_to(cr, ex + (rx + 1) * std::cos(a), ey + 2 + (rx + 1) * std::sin(a));
        cairo_line_to(cr, ex + (rx + 12) * std::cos(a), ey + 2 + (rx + 12) * std::sin(a));
        Line(cr, lash, 3.5);
      }
    if (k == "cat") {
      cairo_move_to(cr, ex + side * (rx - 6), ey - 6);
      cairo_line_to(cr, ex + side * (rx + 12), ey - 14);
      Line(cr, lash, 4);
    }
  }
}

void Brows(cairo_t* cr, const Geo& g, const Look& look) {
  Color c = look.colors[0];
  const std::string& k = look.kind;
  for (int side : {-1, 1}) {
    double bx = g.cx + side * (g.eyeDx + 2), by = g.browY;
    double w = 26, lift = 8, tilt = 0, width = 6;
    if (k == "arched") lift = 14;
    if (k == "straight") lift = 2;
    if (k == "worried") tilt = -8;
    if (k == "thick") width = 10;
    if (k == "angry") tilt = 8;
    if (k == "short") w = 17;
    // The first point is the end towards the nose, on both sides. A tilt of 8 for "angry" lowers
    // that end by 8 and raises the outer one by 4; -8 for "worried" does the reverse. The lift
    // moves just the handles, so it changes the arch and leaves the ends in place.
    cairo_move_to(cr, bx - side * w, by + 4 + tilt);
    cairo_curve_to(cr, bx - side * w / 2, by - lift, bx + side * w / 2, by - lift, bx + side * w, by + 4 - tilt * 0.5);
    Line(cr, c, width);
    if (k == "sparkle") Sparkle(cr, bx + side * (w + 10), by - 10, 7, 0.95);
  }
}

void Mouth(cairo_t* cr, const Geo& g, const Look& look, double act) {
  Color lip = look.colors[0];
  Color ink = Hex("8a3e5a");
  const std::string& k = look.kind;
  double x = g.cx, y = g.mouthY;
  // The order of the branches matters. "o" and "cat" are tested before the animation, so they keep
  // their shape throughout, while the kinds further down change to the open smile as soon as act
  // reaches 0.5. There are thus two pictures and no steps between them. A kind that matches
  // nothing falls to the plain smile at the end.
  if (k == "o") {
    Ellipse(cr, x, y + 2, 9, 11);
    SetColor(cr, Darker(lip, 0.3));
    cairo_fill_preserve(cr);
    Line(cr, ink, 3);
  } else if (k == "cat") {
    cairo_move_to(cr, x - 18, y - 2);
    cairo_curve_to(cr, x - 14, y + 8, x - 4, y + 8, x, y);
    cairo_curve_to(cr, x + 4, y + 8, x + 14, y + 8, x + 18, y - 2);
    Line(cr, ink, 4);
  } else if (k == "grin" || k == "open-smile" || k == "tongue" || act >= 0.5) {  // a moving mouth opens in a smile
    cairo_move_to(cr, x - 20, y - 4);
    cairo_curve_to(cr, x - 16, y + 22, x + 16, y + 22, x + 20, y - 4);
    cairo_close_path(cr);
    SetColor(cr, Hex("b8405e"));
    // The filled mouth stays as the path so that its outline follows exactly. Tongue and teeth
    // come after it and depend on the kind, so a mouth that opens through `act` alone shows
    // neither.
    cairo_fill_preserve(cr);
    Line(cr, ink, 3);
    if (k == "tongue" || k == "open-smile") {
      Ellipse(cr, x, y + 10, 9, 6);
      SetColor(cr, lip);
      cairo_fill(cr);
    }
    if (k == "grin") {
      cairo_rectangle(cr, x - 15, y - 3, 30, 6);
      SetColor(cr, Hex("ffffff"));
      cairo_fill(cr);
    }
  } else if (k == "calm") {
    cairo_move_to(cr, x - 15, y);
    cairo_curve_to(cr, x - 6, y + 6, x + 6, y + 6, x + 15, y);
    Line(cr, ink, 5);
    cairo_move_to(cr, x - 6, y + 9);
    cairo_line_to(cr, x + 6, y + 9);
    Line(cr, WithAlpha(lip, 0.8), 4);
  } else if (k == "vampire") {
    cairo_move_to(cr, x - 18, y - 2);
    cairo_curve_to(cr, x - 8, y + 12, x + 8, y + 12, x + 18, y - 2);
    Line(cr, ink, 4.5);
    for (int side : {-1, 1}) {
      cairo_move_to(cr, x + side * 12, y + 2);
      cairo_line_to(cr, x + side * 8, y + 2);
      cairo_line_to(cr, x + side * 10, y + 12);
      cairo_close_path(cr);
      SetColor(cr, Hex("ffffff"));
      cairo_fill_preserve(cr);
      Line(cr, WithAlpha(ink, 0.6), 1.5);
    }
  } else if (k == "smirk") {
    cairo_move_to(cr, x - 14, y + 2);
    cairo_curve_to(cr, x - 4, y + 8, x + 10, y + 6, x + 18, y - 6);
    Line(cr, ink, 4);
  } else if (k == "lips") {
    Heart(cr, x, y + 2, 12);
    SetColor(cr, lip);
    cairo_fill_preserve(cr);
    Line(cr, WithAlpha(ink, 0.6), 2);
  } else {  // smile
    cairo_move_to(cr, x - 16, y - 2);
    cairo_curve_to(cr, x - 8, y + 12, x + 8, y + 12, x + 16, y - 2);
    Line(cr, ink, 4.5);
  }
}

// ---- Clothes ----------------------------------------------------------------

void Top(cairo_t* cr, const Geo& g, const Look& L) {
  // By convention in these clothes the first colour is the cloth, the second the trim such as
  // cuffs and bands, and the third the ink of the pattern and the small ornaments.
  Color c = L.colors[0], c2 = L.colors[1], acc = L.colors[2];
  const std::string& k = L.kind;
  double y0 = g.shY - 6, y1 = g.hiY - 8;
  // Share of the arm that the sleeve covers, handed to ArmPath: 0.33 for a short sleeve, 0.92 for
  // one that ends just above the wrist, 0 for none. The test against 0 also skips puffs and cuffs.
  double sleeve = 0.33;
  if (k == "sweater" || k == "hoodie") sleeve = 0.92;
  if (k == "vest" || k == "tank") sleeve = 0;
  if (k == "blouse") sleeve = 0.28;
  if (sleeve > 0)
    for (int side : {-1, 1}) {
      Cloth(cr, [&] { ArmPath(cr, g, side, sleeve, 4); }, c, L.pattern, acc);
      if (k == "blouse") {  // puff
        Cloth(cr, [&] { Ellipse(cr, g.cx + side * (g.armSx + 6), g.armSy + 18, 30, 34); }, c, L.pattern, acc);
      }
      if (sleeve > 0.8) {  // cuff
        double t = sleeve;
        // The cuff sits at the end of the sleeve, found with the same interpolation that ArmPath
        // uses. With a shoulder offset of 64 and a wrist of 94, 0.92 gives 91.6. A change to
        // ArmPath's line has to be repeated here, or the cuff would leave the sleeve.
        double x = g.cx + side * (g.armSx + (g.armWx - g.armSx) * t), y = g.armSy + (g.armWy - g.armSy) * t;
        Cloth(cr, [&] { Ellipse(cr, x, y - 4, 19, 11); }, c2);
      }
    }
  // Depth of the neckline: deep for a vest, so that a top under it shows, medium for a tank. The
  // body is drawn after the sleeves and covers their round shoulder ends.
  double neck = (k == "tank") ? 40 : (k == "vest" ? 70 : 22);
  Cloth(cr, [&] { TorsoPath(cr, g, 5, y0, y1, neck); }, c, L.pattern, acc);
  if (k == "tank")
    for (int side : {-1, 1}) {
      cairo_move_to(cr, g.cx + side * 34, y0 + 4);
      cairo_line_to(cr, g.cx + side * 40, y0 - 10);
      Line(cr, Darker(c, 0.2), 10);
    }
  // hem band
  Cloth(cr, [&] { TorsoPath(cr, g, 6, y1 - 16, y1); }, c2);
  // One kind, one ornament: the remaining tops, among them "tee", "sweater" and "tank", get the
  // heart in the last branch. These pieces are drawn after the body and the hem, so they lie over
  // its pattern.
  if (k == "sailor") {
    Cloth(cr, [&] {
      cairo_new_sub_path(cr);
      cairo_move_to(cr, g.cx - 60, y0 + 2);
      cairo_line_to(cr, g.cx + 60, y0 + 2);
      cairo_line_to(cr, g.cx, y0 + 80);
      cairo_close_path(cr);
    }, c2, "", {}, 3);
    cairo_move_to(cr, g.cx - 44, y0 + 10);
    cairo_line_to(cr, g.cx, y0 + 62);
    cairo_line_to(cr, g.cx + 44, y0 + 10);
    Line(cr, Hex("ffffff"), 4);
    Cloth(cr, [&] { Heart(cr, g.cx, y0 + 84, 14); }, acc, "", {}, 3);
  } else if (k == "blouse") {
    for (int side : {-1, 1})
      Cloth(cr, [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, g.cx, y0 + 22);
        cairo_curve_to(cr, g.cx + side * 20, y0 + 30, g.cx + side * 44, y0 + 20, g.cx + side * 40, y0 - 2);
        cairo_line_to(cr, g.cx + side * 6, y0 - 6);
        cairo_close_path(cr);
      }, c2, "", {}, 3);
    for (int i = 0; i < 3; ++i) {
      Ellipse(cr, g.cx, y0 + 52 + i * 44, 6, 6);
      SetColor(cr, acc);
      cairo_fill(cr);
    }
  } else if (k == "vest") {
    cairo_move_to(cr, g.cx, y0 + neck);
    cairo_line_to(cr, g.cx, y1 - 16);
    Line(cr, WithAlpha(Darker(c, 0.4), 0.7), 3);
    for (int i = 0; i < 3; ++i) {
      Ellipse(cr, g.cx + 12, y0 + neck + 20 + i * 40, 6, 6);
      SetColor(cr, acc);
      cairo_fill(cr);
    }
  } else if (k == "hoodie") {
    Cloth(cr, [&] { RoundRect(cr, g.cx - 44, g.waY - 6, 88, 50, 20); }, c2, "", {}, 3);
    for (int side : {-1, 1}) {
      cairo_move_to(cr, g.cx + side * 12, y0 + 16);
      cairo_line_to(cr, g.cx + side * 16, y0 + 80);
      Line(cr, acc, 4);
    }
  } else {
    // a small motif on the chest
    Cloth(cr, [&] { Heart(cr, g.cx, g.chY + 14, 16); }, acc, "", {}, 3);
  }
  Fold(cr, c, {{g.cx - 30, g.waY - 40}, {g.cx - 22, g.waY + 10}});
}

// A coat is drawn with larger pads than a top, 7 on the arms and 9 on the body against 4 and 5, so
// that it covers the sleeves and sides of one worn beneath. The middle stays open for the same
// reason.
void CoatItem(cairo_t* cr, const Geo& g, const Look& L) {
  Color c = L.colors[0], c2 = L.colors[1], acc = L.colors[2];
  const std::string& k = L.kind;
  // A cape has no sleeves, panels or pockets, so it is finished here: one broad shape from the
  // shoulders to below the hip, fastened with a round clasp at the neck.
  if (k == "cape") {
    Cloth(cr, [&] {
      cairo_new_sub_path(cr);
      cairo_move_to(cr, g.cx - 50, g.shY - 14);
      cairo_curve_to(cr, g.cx - 130, g.shY + 40, g.cx - 170, g.hiY + 60, g.cx - 180, g.hiY + 120);
      cairo_curve_to(cr, g.cx - 90, g.hiY + 140, g.cx + 90, g.hiY + 140, g.cx + 180, g.hiY + 120);
      cairo_curve_to(cr, g.cx + 170, g.hiY + 60, g.cx + 130, g.shY + 40, g.cx + 50, g.shY - 14);
      cairo_curve_to(cr, g.cx + 20, g.shY + 6, g.cx - 20, g.shY + 6, g.cx - 50, g.shY - 14);
      cairo_close_path(cr);
    }, c, L.pattern, acc);
    Cloth(cr, [&] { Ellipse(cr, g.cx, g.shY + 4, 14, 14); }, acc, "", {}, 3);
    return;
  }
  double bottom = (k == "longcoat") ? g.legKy + 20 : g.crY + 10;
  for (int side : {-1, 1}) {
    Cloth(cr, [&] { ArmPath(cr, g, side, 0.95, 7); }, c, L.pattern, acc);
    double t = 0.95;
    double x = g.cx + side * (g.armSx + (g.armWx - g.armSx) * t), y = g.armSy + (g.armWy - g.armSy) * t;
    Cloth(cr, [&] { Ellipse(cr, x, y - 2, 22, 12); }, c2);
  }
  // two front panels that leave the middle open
  for (int side : {-1, 1}) {
    Cloth(cr, [&] {
      cairo_new_sub_path(cr);
      // Distance of each front edge from the middle line. Two panels with 22 each leave a strip of
      // 44 open, a cardigan leaves 20.
      double gap = (k == "cardigan") ? 10 : 22;
      cairo_move_to(cr, g.cx + side * (g.neckHw + 10), g.shY - 12);
      for (double y = g.shY - 8; y <= bottom; y += 6) {
        // Follows the torso down to the crotch and then keeps the hip width, since TorsoHw does
        // not describe anything below. From the waist on, 0.12 per unit is added: 100 below the
        // waist the coat is 12 wider on each side, which gives it a slight flare without a kink at
        // the waist.
        double hw = (y < g.crY ? g.TorsoHw(y) : g.hiHw) + 9 + (y > g.waY ? (y - g.waY) * 0.12 : 0);
        cairo_line_to(cr, g.cx + side * hw, y);
      }
      cairo_line_to(cr, g.cx + side * gap, bottom);
      cairo_line_to(cr, g.cx + side * gap, g.chY);
      cairo_close_path(cr);
    }, c, L.pattern, acc);
    // lapel
    Cloth(cr, [&] {
      cairo_new_sub_path(cr);
      cairo_move_to(cr, g.cx + side * (g.neckHw + 10), g.shY - 12);
      cairo_line_to(cr, g.cx + side * 46, g.shY + 30);
      cairo_line_to(cr, g.cx + side * 24, g.chY + 10);
      cairo_line_to(cr, g.cx + side * 20, g.shY + 6);
      cairo_close_path(cr);
    }, c2, "", {}, 3);
    // pocket
    Cloth(cr, [&] { RoundRect(cr, g.cx + side * 56 - 20, g.hiY - 40, 40, 34, 8); }, Darker(c, 0.06), "", {}, 3);
  }
  for (int i = 0; i < 3; ++i) {
    // The buttons go on one panel alone, 30 left of the middle, and they are spaced 50 apart from
    // the chest down. They come after both panels so that neither can cover them.
    Ellipse(cr, g.cx - 30, g.chY + 20 + i * 50, 7, 7);
    SetColor(cr, acc);
    cairo_fill(cr);
  }
  if (k == "hoodie") {
    Cloth(cr, [&] {
      cairo_new_sub_path(cr);
      cairo_move_to(cr, g.cx - 70, g.shY - 6);
      cairo_curve_to(cr, g.cx - 90, g.neckY0 - 10, g.cx + 90, g.neckY0 - 10, g.cx + 70, g.shY - 6);
      cairo_curve_to(cr, g.cx + 40, g.shY + 18, g.cx - 40, g.shY + 18, g.cx - 70, g.shY - 6);
      cairo_close_path(cr);
    }, c2);
  }
}

void Pants(cairo_t* cr, const Geo& g, const Look& L) {
  Color c = L.colors[0], c2 = L.colors[1], acc = L.colors[2];
  const std::string& k = L.kind;
  double y0 = g.waY + 6;
  double y1 = g.legAy - 24;
  // y1 is where the legs end: just above the ankle unless the kind says otherwise. The cuffs of
  // shorts and capri trousers are placed from the same value.
  if (k == "shorts") y1 = g.crY + 80;
  if (k == "capri") y1 = g.legKy + 60;
  double pad = (k == "leggings") ? 2 : 6;
  double flare = (k == "wide") ? 1 : 0;
  for (int side : {-1, 1}) {
    Cloth(cr, [&] {
      // LegPath follows the leg and cannot widen towards the hem, so wide trousers get their own
      // four-sided outline. The hem reaches 48 beyond the ankle's offset, and the inner edges stay
      // 7 and 3 from the middle line so that the legs do not merge. The hip piece drawn later
      // covers the top.
      if (flare > 0) {
        cairo_new_sub_path(cr);
        double c0 = g.cx + side * g.legHx;
        cairo_move_to(cr, c0 - side * (g.legTw / 2 + 4), g.legHy - 20);
        cairo_line_to(cr, c0 + side * (g.legTw / 2 + 8), g.legHy - 20);
        cairo_line_to(cr, g.cx + side * (g.legAx + 48), y1);
        cairo_line_to(cr, g.cx + side * 7, y1);
        cairo_line_to(cr, g.cx + side * 3, g.crY + 20);
        cairo_close_path(cr);
      } else {
        LegPath(cr, g, side, g.legHy - 40, y1, pad);
      }
    }, c, L.pattern, acc);
    if (k == "jeans" || k == "capri") Fold(cr, c, {{g.cx + side * (g.legHx + 14), g.legHy + 30}, {g.cx + side * (g.legHx + 12), y1 - 20}}, 2.5);
    if (k == "shorts" || k == "capri") {
      // The band covers the last 16 units and is 2 wider than the leg on each side, so it hides
      // the trouser's own outline there.
      Cloth(cr, [&] { LegPath(cr, g, side, y1 - 16, y1 - 2, pad + 2); }, c2, "", {}, 3);
    }
  }
  // waistband and hip piece
  Cloth(cr, [&] { TorsoPath(cr, g, pad, y0, g.crY + 6); }, c, L.pattern, acc);
  // Drawn after the hip piece, which itself hides the upper ends of both legs. One unit more pad
  // lets the waistband cover the side lines beneath it.
  Cloth(cr, [&] { TorsoPath(cr, g, pad + 1, y0, y0 + 20); }, c2, "", {}, 3);
  if (k == "overalls") {
    // The bib ends at y0 + 10, halfway down the waistband of 20, so that no gap opens between them
    // however far apart chest and waist are set.
    Cloth(cr, [&] { RoundRect(cr, g.cx - 44, g.chY - 10, 88, y0 - g.chY + 20, 14); }, c, "", {}, 4);
    for (int side : {-1, 1}) {
      cairo_move_to(cr, g.cx + side * 36, g.chY);
      cairo_line_to(cr, g.cx + side * 50, g.shY - 4);
      Line(cr, Darker(c, 0.15), 12);
      Ellipse(cr, g.cx + side * 34, g.chY + 4, 7, 7);
      SetColor(cr, acc);
      cairo_fill(cr);
    }
  }
  if (k == "jeans") {
    Ellipse(cr, g.cx, y0 + 10, 5, 5);
    SetColor(cr, acc);
    cairo_fill(cr);
  }
}

void SkirtItem(cairo_t* cr, const Geo& g, const Look& L) {
  Color c = L.colors[0], c2 = L.colors[1], acc = L.colors[2];
  const std::string& k = L.kind;
  // Waist line, hem line and flare; the flare is added to the hip's half width to give half the
  // width of the hem. The default is a knee-length flared skirt, and each kind listed below
  // replaces the hem and the flare together.
  double y0 = g.waY - 2, y1 = g.crY + 110, flare = 70;
  if (k == "pencil") flare = 14, y1 = g.legKy - 10;
  if (k == "tutu") flare = 120, y1 = g.crY + 70;
  if (k == "long") flare = 90, y1 = g.legAy - 40;
  if (k == "bubble") flare = 60, y1 = g.crY + 80;
  // Adds one closed skirt outline: across the waist, down the right side, along the hem from right
  // to left, and up the left side. Tiers and the layers of a tutu call it again with other
  // measures.
  auto shape = [&](double top, double bottom, double fl, bool scallop) {
    cairo_new_sub_path(cr);
    double hw0 = g.TorsoHw(top) + 6;
    double hw1 = g.hiHw + fl;
    cairo_move_to(cr, g.cx - hw0, top);
    cairo_line_to(cr, g.cx + hw0, top);
    cairo_curve_to(cr, g.cx + hw0 + 20, top + (bottom - top) * 0.4, g.cx + hw1, bottom - 30, g.cx + hw1, bottom);
    int n = scallop ? 8 : 1;
    for (int i = 0; i < n; ++i) {
      // Each step ends at xa, and the last lands exactly on the left corner where the side curve
      // begins. With eight scallops and a half width of 134, each is 33.5 wide. Its handles lie at
      // three quarters and one quarter of that and 22 below the hem, which makes even bows.
      double xa = g.cx + hw1 - (2 * hw1) * (i + 1.0) / n;
      if (scallop)
        cairo_curve_to(cr, xa + hw1 / n * 1.5, bottom + 22, xa + hw1 / n * 0.5, bottom + 22, xa, bottom);
      else
        cairo_curve_to(cr, g.cx + hw1 * 0.5, bottom + 14, g.cx - hw1 * 0.5, bottom + 14, xa, bottom);
    }
    cairo_curve_to(cr, g.cx - hw1, bottom - 30, g.cx - hw0 - 20, top + (bottom - top) * 0.4, g.cx - hw0, top);
    cairo_close_path(cr);
  };
  if (k == "tiered") {
    // The long tier in the second colour goes first; the main one is 50 shorter and narrower and
    // lies over it, so the lower tier shows as a border.
    Cloth(cr, [&] { shape(y0, y1, flare, true); }, c2, "", acc);
    Cloth(cr, [&] { shape(y0, y1 - 50, flare - 20, true); }, c, L.pattern, acc);
  } else if (k == "tutu") {
    // Three layers from the longest to the shortest: each following one ends 12 higher, is 18
    // narrower on each side and is 0.1 lighter, so a rim of the one beneath stays visible. The
    // slight transparency lets the layers show through each other.
    for (int i = 0; i < 3; ++i) Cloth(cr, [&] { shape(y0, y1 - i * 12, flare - i * 18, true); }, WithAlpha(Lighter(c, 0.1 * i), 0.92), "", acc, 3);
  } else {
    Cloth(cr, [&] { shape(y0, y1, flare, k == "bubble"); }, c, L.pattern, acc);
  }
  if (k == "pleated" || k == "aline" || k == "long")
    for (int i = -2; i <= 2; ++i)
      Fold(cr, c, {{g.cx + i * 22, y0 + 30}, {g.cx + i * (22 + flare / 3.0), y1 - 6}}, 2.5);
  // The waistband comes after the folds and the skirt and covers the straight upper edge of both
  // tiers.
  Cloth(cr, [&] { TorsoPath(cr, g, 7, y0 - 4, y0 + 18); }, c2, "", {}, 3);
  if (k != "pencil") Cloth(cr, [&] { Heart(cr, g.cx + 30, y0 + 8, 9); }, acc, "", {}, 2);
}

// `act` swings the skirt: 0 hangs straight, 1 swirls out to one side.
void DressItemShape(cairo_t* cr, const Geo& g, const Look& L, double act) {
  Color c = L.colors[0], c2 = L.colors[1], acc = L.colors[2];
  const std::string& k = L.kind;
  // Hem height and flare of the default dress; the kinds below set their own pair. Both are
  // changed again by the swing, so what follows must read these variables and not the measurements
  // they came from.
  double hem = g.legKy + 10, flare = 95;
  if (k == "ballgown") hem = g.legAy - 10, flare = 170;
  if (k == "slip") flare = 50, hem = g.legKy - 20;
  if (k == "sailor" || k == "apron") hem = g.crY + 120, flare = 80;
  if (k == "tutu") hem = g.crY + 60, flare = 150;
  if (k == "mini") hem = g.crY + 70, flare = 55;
  if (k == "mermaid") hem = g.legAy - 20, flare = 120;
  bool sleeves = k == "puff" || k == "sailor" || k == "ballgown";
  if (sleeves)
    for (int side : {-1, 1}) Cloth(cr, [&] { Ellipse(cr, g.cx + side * (g.armSx + 6), g.armSy + 16, 32, 34); }, c, L.pattern, acc);
  // skirt, sheared about the waist as it swings
  cairo_save(cr);
  if (act > 0) {
    const double top0 = g.waY - 10, sh = 0.09 * act;
    cairo_matrix_t m;
    // A shear that moves x by sh * (y - top0). At the skirt's top that is 0, so the skirt stays
    // joined to the bodice; 300 units lower it is 27 at full swing. Everything up to the matching
    // restore swings along, folds and glitter included.
    cairo_matrix_init(&m, 1, 0, sh, 1, -sh * top0, 0);
    cairo_transform(cr, &m);
    // While it swings the skirt also opens by 16 on each side and its hem rises by 10, which makes
    // the movement look like a twirl and not like a slanted picture.
    flare += 16 * act;
    hem -= 10 * act;
  }
  int layers = k == "tutu" ? 3 : 1;
  for (int layerNo = layers - 1; layerNo >= 0; --layerNo)
  Cloth(cr, [&] {
    cairo_new_sub_path(cr);
    double top = g.waY - 10;
    double hw0 = g.TorsoHw(top) + 6, hw1 = g.hiHw + flare - layerNo * 22;
    double h2 = hem - layerNo * 14;
    cairo_move_to(cr, g.cx - hw0, top);
    cairo_line_to(cr, g.cx + hw0, top);
    if (k == "mermaid") {
      // fitted down to the knee, then a flared tail
      cairo_curve_to(cr, g.cx + hw0 + 24, top + 90, g.cx + 60, g.legKy - 60, g.cx + 52, g.legKy);
      cairo_curve_to(cr, g.cx + 70, h2 - 60, g.cx + hw1, h2 - 20, g.cx + hw1, h2);
    } else {
      cairo_curve_to(cr, g.cx + hw0 + 30, top + 80, g.cx + hw1, h2 - 60, g.cx + hw1, h2);
    }
    double hemY = h2;
    int n = 7;
    for (int i = 0; i < n; ++i) {
      // Seven bows along the hem from right to left, built like the scallops of SkirtItem. The
      // last ends on the left corner, where the side curves start. For a mermaid dress these go
      // back through the knee in the reverse order of the right side, so the two sides match.
      double xa = g.cx + hw1 - 2 * hw1 * (i + 1.0) / n;
      cairo_curve_to(cr, xa + hw1 / n * 1.5, hemY + 18, xa + hw1 / n * 0.5, hemY + 18, xa, hemY);
    }
    if (k == "mermaid") {
      cairo_curve_to(cr, g.cx - hw1, h2 - 20, g.cx - 70, h2 - 60, g.cx - 52, g.legKy);
      cairo_curve_to(cr, g.cx - 60, g.legKy - 60, g.cx - hw0 - 24, top + 90, g.cx - hw0, top);
    } else {
      cairo_curve_to(cr, g.cx - hw1, hemY - 60, g.cx - hw0 - 30, top + 80, g.cx - hw0, top);
    }
    cairo_close_path(cr);
  }, layerNo == 0 ? c : Lighter(c, 0.25 * layerNo), L.pattern, acc);
  // Five folds spread from 20 apart near the waist to 20 plus a third of the flare at the hem, so
  // they fan out with the skirt. They use the flare after the swing has widened it.
  for (int i = -2; i <= 2; ++i) Fold(cr, c, {{g.cx + i * 20, g.waY + 40}, {g.cx + i * (20 + flare / 3.0), hem - 10}}, 2.5);
  if (k == "ballgown") {
    for (int i = 0; i < 6; ++i) {
      double x = g.cx - 120 + i * 48, y = hem - 40 - (i % 2) * 60;
      Sparkle(cr, x, y, 9 + 7 * act * ((i % 2) ? 1 : 0.4), 0.9);
    }
    if (act > 0)  // a swirl of glitter follows the hem
      for (int i = 0; i < 5; ++i) Sparkle(cr, g.cx + g.hiHw + flare - 10 - i * 34, hem + 22 - i * 4, (4 + 4 * act) * (1 - i * 0.12), 0.85);
  }
  // Ends the swing. Bodice, ribbon, collar and apron are drawn upright from here on.
  cairo_restore(cr);
  // bodice
  double neck = (k == "slip") ? 50 : 26;
  double top = (k == "slip" || k == "sundress") ? g.shY + 14 : g.shY - 6;
  // The bodice reaches 4 below the waist and the skirt starts 10 above it, so they overlap by 14
  // units. The ribbon that follows, from 12 above to 10 below, covers the join.
  Cloth(cr, [&] { TorsoPath(cr, g, 5, top, g.waY + 4, neck); }, c, L.pattern, acc);
  if (k == "slip" || k == "sundress")
    for (int side : {-1, 1}) {
      cairo_move_to(cr, g.cx + side * 38, top + 4);
      cairo_line_to(cr, g.cx + side * 44, g.shY - 10);
      Line(cr, Darker(c, 0.15), 6);
    }
  // waist ribbon with bow
  Cloth(cr, [&] { TorsoPath(cr, g, 7, g.waY - 12, g.waY + 10); }, c2, "", {}, 3);
  Cloth(cr, [&] {
    double y = g.waY;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, g.cx, y);
    cairo_curve_to(cr, g.cx - 16, y - 20, g.cx - 34, y - 10, g.cx - 30, y + 8);
    cairo_curve_to(cr, g.cx - 24, y + 18, g.cx - 10, y + 8, g.cx, y);
    cairo_curve_to(cr, g.cx + 10, y + 8, g.cx + 24, y + 18, g.cx + 30, y + 8);
    cairo_curve_to(cr, g.cx + 34, y - 10, g.cx + 16, y - 20, g.cx, y);
    cairo_close_path(cr);
  }, acc, "", {}, 3);
  // The collar is laid over the finished bodice and hangs from its top edge, like the one in Top
  // but without the white line.
  if (k == "sailor") {
    Cloth(cr, [&] {
      cairo_new_sub_path(cr);
      cairo_move_to(cr, g.cx - 62, top + 2);
      cairo_line_to(cr, g.cx + 62, top + 2);
      cairo_line_to(cr, g.cx, top + 84);
      cairo_close_path(cr);
    }, c2, "", {}, 3);
  }
  if (k == "apron") {
    Cloth(cr, [&] { RoundRect(cr, g.cx - 60, g.waY + 10, 120, 150, 30); }, Hex("ffffff"), "", {}, 3);
    Cloth(cr, [&] { Heart(cr, g.cx, g.waY + 70, 14); }, acc, "", {}, 2);
  }
}

void Socks(cairo_t* cr, const Geo& g, const Look& L) {
  // The "striped" kind ignores the look's own pattern: it asks Cloth for stripes with the second
  // colour as ink. Other kinds use the look's pattern and the third colour.
  Color c = L.colors[0], c2 = L.colors[1], acc = L.colors[2];
  const std::string& k = L.kind;
  // Height at which the sock begins: a little above the knee by default, just above the ankle for
  // short socks, above the hip line for stockings. The leg path then follows the leg down from
  // there, so socks fit without measures of their own.
  double top = g.legKy - 20;
  if (k == "ankle" || k == "frilly") top = g.legAy - 50;
  if (k == "stockings" || k == "tights") top = g.legHy - 10;
  for (int side : {-1, 1}) {
    Cloth(cr, [&] {
      LegPath(cr, g, side, top, g.legAy, 2);
      Ellipse(cr, g.cx + side * g.footDx, g.footY, g.footRx + 2, g.footRy + 2);
    }, c, k == "striped" ? "stripes" : L.pattern, k == "striped" ? c2 : acc, 3.5);
    if (k == "frilly") {
      for (int i = 0; i < 5; ++i) {
        // Five overlapping white discs, 11 apart from -22 to +22, centred on the leg at the sock's
        // upper edge. LegCx gives that centre because the legs slant.
        double x = g.cx + side * g.LegCx(top) - 22 + i * 11;
        Cloth(cr, [&] { Ellipse(cr, x, top, 9, 8); }, Hex("ffffff"), "", {}, 2);
      }
    } else {
      Cloth(cr, [&] { LegPath(cr, g, side, top, top + 14, 4); }, c2, "", {}, 3);
    }
  }
}

void ShoesItem(cairo_t* cr, const Geo& g, const Look& L) {
  Color c = L.colors[0], c2 = L.colors[1], acc = L.colors[2];
  const std::string& k = L.kind;
  for (int side : {-1, 1}) {
    double fx = g.cx + side * g.footDx, fy = g.footY;
    if (k == "boots") {
      // The shaft and its band come before the foot, so the shoe body hides the round lower end of
      // the shaft. It is 6 wider than the leg on each side, enough to cover a sock.
      Cloth(cr, [&] { LegPath(cr, g, side, g.legKy + 40, g.legAy, 6); }, c, L.pattern, acc);
      Cloth(cr, [&] { LegPath(cr, g, side, g.legKy + 36, g.legKy + 56, 8); }, c2, "", {}, 3);
    }
    // Seen from the front: a rounded toe box rising to the ankle, with the
    // shoe's opening as a darker oval where the leg goes in.
    Cloth(cr, [&] {
      cairo_new_sub_path(cr);
      // The shoe extends 7 beyond the foot in both directions, which covers the bare foot and a
      // sock with its pad of 2. A boot is a little wider at the ankle so that it meets its shaft.
      double rx = g.footRx + 7, ry = g.footRy + 7, ankle = k == "boots" ? 18 : 15;
      double top = fy - ry - 14;
      cairo_move_to(cr, fx - ankle, top);
      cairo_line_to(cr, fx + ankle, top);
      cairo_curve_to(cr, fx + rx, fy - ry, fx + rx + 2, fy - 4, fx + rx, fy + 4);
      cairo_curve_to(cr, fx + rx, fy + ry + 4, fx - rx, fy + ry + 4, fx - rx, fy + 4);
      cairo_curve_to(cr, fx - rx - 2, fy - 4, fx - rx, fy - ry, fx - ankle, top);
      cairo_close_path(cr);
    }, c, k == "boots" ? L.pattern : "", acc);
    // Boots have a shaft and slippers a tuft where the dark opening would be, so neither gets one.
    if (k != "boots" && k != "slippers") {
      Ellipse(cr, fx, fy - g.footRy - 18, 14, 5);
      SetColor(cr, WithAlpha(Darker(c, 0.45), 0.85));
      cairo_fill(cr);
    }
    // toe highlight
    Ellipse(cr, fx - 8, fy - 2, 9, 5);
    SetColor(cr, WithAlpha(Hex("ffffff"), 0.45));
    cairo_fill(cr);
    // sole
    Cloth(cr, [&] { RoundRect(cr, fx - g.footRx - 9, fy + g.footRy - 2, 2 * g.footRx + 18, 12, 6); }, c2, "", {}, 3);
    if (k == "heels") {  // from the front the heel shows as a slim wedge under the middle
      Cloth(cr, [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, fx - 12, fy + g.footRy + 8);
        cairo_line_to(cr, fx + 12, fy + g.footRy + 8);
        cairo_line_to(cr, fx + 4, fy + g.footRy + 24);
        cairo_line_to(cr, fx - 4, fy + g.footRy + 24);
        cairo_close_path(cr);
      }, c2, "", {}, 3);
      Cloth(cr, [&] { Heart(cr, fx, fy - 6, 7); }, acc, "", {}, 2);
    }
    if (k == "maryjane") {
      cairo_move_to(cr, fx - 18, fy - 10);
      cairo_line_to(cr, fx + 18, fy - 10);
      Line(cr, Darker(c, 0.25), 6);
      Ellipse(cr, fx + side * 14, fy - 10, 5, 5);
      SetColor(cr, acc);
      cairo_fill(cr);
    } else if (k == "sneakers") {
      for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, fx - 12, fy - 14 + i * 8);
        cairo_line_to(cr, fx + 12, fy - 10 + i * 8);
        Line(cr, Hex("ffffff"), 3);
      }
    } else if (k == "sandals") {
      cairo_move_to(cr, fx - 20, fy - 4);
      cairo_line_to(cr, fx + 20, fy - 4);
      Line(cr, acc, 5);
    } else if (k == "slippers") {
      Cloth(cr, [&] { Ellipse(cr, fx, fy - 12, 14, 10); }, Hex("ffffff"), "", {}, 2);
      for (int e : {-1, 1}) {
        Ellipse(cr, fx + e * 6, fy - 14, 2.5, 2.5);
        SetColor(cr, Hex("5a3a4a"));
        cairo_fill(cr);
      }
    } else {
      Cloth(cr, [&] { Heart(cr, fx, fy - 8, 7); }, acc, "", {}, 2);
    }
  }
}

void FaceDress(cairo_t* cr, const Geo& g, const Look& L, double act) {
  // Among the face pieces the stars and stickers are the ones that respond to `act`; the others
  // draw the same picture on every frame.
  Color c = L.colors[0], acc = L.colors[2];
  const std::string& k = L.kind;
  if (k == "glasses" || k == "sunglasses") {
    for (int side : {-1, 1}) {
      double ex = g.cx + side * g.eyeDx;
      if (k == "sunglasses") {
        RoundRect(cr, ex - 36, g.eyeY - 28, 72, 56, 24);
        FillVGrad(cr, WithAlpha(Darker(c, 0.6), 0.92), WithAlpha(Darker(c, 0.3), 0.92), g.eyeY - 28, g.eyeY + 28);
        Line(cr, Darker(c, 0.7), 5);
        cairo_move_to(cr, ex - 20, g.eyeY - 12);
        cairo_line_to(cr, ex - 6, g.eyeY - 20);
        Line(cr, WithAlpha(Hex("ffffff"), 0.7), 5);
      } else {
        Ellipse(cr, ex, g.eyeY, 38, 36);
        SetColor(cr, WithAlpha(Hex("e8f4ff"), 0.25));
        cairo_fill_preserve(cr);
        Line(cr, c, 7);
      }
    }
    cairo_move_to(cr, g.cx - 16, g.eyeY - 6);
    cairo_curve_to(cr, g.cx - 6, g.eyeY - 14, g.cx + 6, g.eyeY - 14, g.cx + 16, g.eyeY - 6);
    Line(cr, c, 6);
    for (int side : {-1, 1}) {
      // The arms of the glasses start at the outer edge of the lens and end just inside the edge
      // of the head, where hair drawn in front of the face can cover them.
      cairo_move_to(cr, g.cx + side * (g.eyeDx + 36), g.eyeY - 6);
      cairo_line_to(cr, g.cx + side * (g.headRx - 2), g.eyeY - 14);
      Line(cr, c, 6);
    }
  } else if (k == "heartglasses") {
    for (int side : {-1, 1}) {
      Heart(cr, g.cx + side * g.eyeDx, g.eyeY, 30);
      SetColor(cr, WithAlpha(Lighter(c, 0.3), 0.55));
      cairo_fill_preserve(cr);
      Line(cr, Darker(c, 0.3), 6);
    }
    cairo_move_to(cr, g.cx - 16, g.eyeY - 8);
    cairo_line_to(cr, g.cx + 16, g.eyeY - 8);
    Line(cr, Darker(c, 0.3), 5);
  } else if (k == "monocle") {
    double ex = g.cx + g.eyeDx;
    Ellipse(cr, ex, g.eyeY, 38, 38);
    SetColor(cr, WithAlpha(Hex("e8f4ff"), 0.25));
    cairo_fill_preserve(cr);
    Line(cr, Hex("f0b848"), 6);
    cairo_move_to(cr, ex + 20, g.eyeY + 32);
    cairo_curve_to(cr, ex + 40, g.eyeY + 90, ex + 10, g.eyeY + 130, ex + 30, g.eyeY + 170);
    Line(cr, Hex("f0b848"), 3);
  } else if (k == "mask") {
    Cloth(cr, [&] {
      cairo_new_sub_path(cr);
      cairo_move_to(cr, g.cx - 100, g.eyeY - 20);
      cairo_curve_to(cr, g.cx - 60, g.eyeY - 46, g.cx - 20, g.eyeY - 30, g.cx, g.eyeY - 20);
      cairo_curve_to(cr, g.cx + 20, g.eyeY - 30, g.cx + 60, g.eyeY - 46, g.cx + 100, g.eyeY - 20);
      cairo_curve_to(cr, g.cx + 96, g.eyeY + 30, g.cx + 40, g.eyeY + 40, g.cx, g.eyeY + 22);
      cairo_curve_to(cr, g.cx - 40, g.eyeY + 40, g.cx - 96, g.eyeY + 30, g.cx - 100, g.eyeY - 20);
      cairo_close_path(cr);
      // The eye holes are further closed shapes inside the mask's path. Under the even-odd rule a
      // point inside both counts as outside, so the eyes show through and the pattern and shading
      // stay out of the holes too. The rule is set inside the path function because Cloth fills
      // and clips right after calling it.
      for (int side : {-1, 1}) Ellipse(cr, g.cx + side * g.eyeDx, g.eyeY + 2, 27, 24);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    }, c, L.pattern, acc);
    // Cloth runs the path once more after its own restore, so the rule is still even-odd here.
    // Left that way, later shapes that overlap themselves would get holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (int side : {-1, 1}) Sparkle(cr, g.cx + side * 92, g.eyeY - 30, 10, 0.9);
  } else if (k == "blush" || k == "stickers" || k == "stars" || k == "heart-sticker" || k == "freckles") {
    for (int side : {-1, 1}) {
      double bx = g.cx + side * g.blushDx, by = g.blushY;
      if (k == "blush") {
        for (int i = 0; i < 3; ++i) {
          cairo_move_to(cr, bx - 16 + i * 12, by + 8);
          cairo_line_to(cr, bx - 10 + i * 12, by - 6);
          Line(cr, WithAlpha(Hex("ff6f8f"), 0.8), 4);
        }
        Ellipse(cr, bx, by, 30, 16);
        FillRadial(cr, WithAlpha(Hex("ff7f9e"), 0.5), WithAlpha(Hex("ff7f9e"), 0), bx, by, 30);
        cairo_new_path(cr);
      } else if (k == "freckles") {
        Ellipse(cr, bx, by, 28, 15);
        FillRadial(cr, WithAlpha(Hex("ff9fae"), 0.4), WithAlpha(Hex("ff9fae"), 0), bx, by, 28);
        cairo_new_path(cr);
        // Seven dots in two rows: four at -18, -6, 6 and 18, then three at -12, 0 and 12 in a
        // second row 12 lower. They share one path and are filled together.
        for (int i = 0; i < 7; ++i) Ellipse(cr, bx - 18 + (i % 4) * 12 + (i / 4) * 6, by - 7 + (i / 4) * 12, 4, 4);
        SetColor(cr, WithAlpha(Hex("b07050"), 0.85));
        cairo_fill(cr);
      } else if (k == "heart-sticker") {
        Cloth(cr, [&] { Heart(cr, bx, by, 15); }, c, "", {}, 3);
      } else {
        // a little constellation on each cheek; when it moves the stars
        // swell and turn in turn and a sparkle flashes between them
        const double turn = side * 0.45 * act;
        Cloth(cr, [&] { Star(cr, bx, by, 16 + 8 * act, 7 + 2 * act, 5, turn); }, c, "", {}, 3);
        Cloth(cr, [&] { Star(cr, bx + side * 24, by - 20, 7 + 5 * act, 3 + 2 * act, 5, -turn); }, Lighter(c, 0.3), "", {}, 2);
        Cloth(cr, [&] { Star(cr, bx - side * 20, by + 16, 6 + 2 * act, 3, 5, turn * 0.5); }, acc, "", {}, 2);
        if (act > 0) Sparkle(cr, bx + side * 30, by + 8, 9 * act + 3, 0.6 + 0.4 * act);
      }
    }
  } else {  // face paint: a little heart under one eye
    Cloth(cr, [&] { Heart(cr, g.cx + g.eyeDx + 20, g.eyeY + 44, 12); }, c, "", {}, 3);
  }
}

void HeadDress(cairo_t* cr, const Geo& g, const Look& L, double act) {
  Color c = L.colors[0], c2 = L.colors[1], acc = L.colors[2];
  const std::string& k = L.kind;
  // Reference height of the headgear, 10 above the head's upper edge. Larger y is further down, so
  // `top + 40` lies on the forehead and `top - 100` well above the hair.
  double cx = g.headCx, top = g.headCy - g.headRy - 10;
  if (k == "crown" || k == "tiara") {
    double w = (k == "crown") ? 90 : 110, h = (k == "crown") ? 80 : 50;
    double y = top + (k == "crown" ? 10 : 30);
    const int n = (k == "crown") ? 5 : 7;
    auto outline = [&] {
      cairo_new_sub_path(cr);
      cairo_move_to(cr, cx - w, y + 20);
      for (int i = 0; i <= n; ++i) {
        // Points stand 2 * w / n apart, and the valley after each lies half that distance further
        // on. A crown alternates between full and 0.45 height. A tiara rises towards the middle:
        // with n = 7 and a height of 50 the end points rise 10 and the two in the middle about 44.
        double x = cx - w + 2 * w * i / n;
        double peak = (i % 2 == 0) ? h : h * 0.45;
        if (k == "tiara") peak = h * (1 - std::abs(i - n / 2.0) / (n / 2.0)) * 0.8 + 10;
        cairo_line_to(cr, x, y - peak + 20);
        if (i < n) cairo_line_to(cr, x + w / n, y - 6);
      }
      cairo_curve_to(cr, cx + w, y + 30, cx - w, y + 30, cx - w, y + 20);
      cairo_close_path(cr);
    };
    // a crystal crown is cut from ice-blue crystal, the others are gold
    const bool crystal = L.pattern == "crystal";
    Cloth(cr, outline, crystal ? Lighter(c2, 0.35) : Hex("ffd36b"), crystal ? "crystal" : "", {}, 4);
    for (int i = -1; i <= 1; ++i) {
      Ellipse(cr, cx + i * w * 0.55, y + 6, 9, 9);
      SetColor(cr, i == 0 ? acc : c);
      cairo_fill(cr);
    }
    if (act > 0) {
      // a glint runs across it, and the points flash one after another
      cairo_save(cr);
      // The same outline serves as the clip, so the slanted white bar shows on the metal alone.
      outline();
      cairo_clip(cr);
      // The bar's position goes from 0.9 w left of the centre at act = 0 to 0.9 w right of it at
      // 1. The sparkles measure their distance to it: a point 36 away on a crown with w = 90 has
      // nearness 0.6 and gets a sparkle of 13.2, while those below 0.2 get none.
      const double gx = cx - w * 0.9 + 1.8 * w * act;
      cairo_move_to(cr, gx - 14, y + 40);
      cairo_line_to(cr, gx + 16, y + 40);
      cairo_line_to(cr, gx + 46, y - h - 10);
      cairo_line_to(cr, gx + 16, y - h - 10);
      cairo_close_path(cr);
      SetColor(cr, WithAlpha(Hex("ffffff"), 0.75));
      cairo_fill(cr);
      cairo_restore(cr);
      for (int i = 0; i <= n; i += 2) {
        const double x = cx - w + 2 * w * i / n;
        const double nearness = 1 - std::min(1.0, std::abs(x - gx) / w);
        if (nearness > 0.2) Sparkle(cr, x, y - h + 14, 6 + 12 * nearness, 0.6 + 0.4 * nearness);
      }
    }
    Sparkle(cr, cx + w * 0.7, y - h * 0.6, 10 + 4 * act, 0.95);
  } else if (k == "beret") {
    Cloth(cr, [&] { Ellipse(cr, cx + 30, top + 40, 150, 60); }, c, L.pattern, acc);
    Cloth(cr, [&] { Ellipse(cr, cx + 40, top - 16, 10, 10); }, Darker(c, 0.15), "", {}, 3);
  } else if (k == "catears" || k == "bunnyears") {
    for (int side : {-1, 1}) {
      double ex = cx + side * 80;
      if (k == "catears") {
        Cloth(cr, [&] {
          cairo_new_sub_path(cr);
          cairo_move_to(cr, ex - 44, top + 64);
          cairo_curve_to(cr, ex - 40, top + 10, ex + side * 10, top - 30, ex + side * 30, top - 40);
          cairo_curve_to(cr, ex + side * 40, top, ex + 44, top + 30, ex + 44, top + 64);
          cairo_close_path(cr);
        }, c);
        Cloth(cr, [&] {
          cairo_new_sub_path(cr);
          cairo_move_to(cr, ex - 24, top + 56);
          cairo_curve_to(cr, ex - 20, top + 20, ex + side * 10, top - 6, ex + side * 24, top - 14);
          cairo_curve_to(cr, ex + side * 28, top + 10, ex + 26, top + 30, ex + 24, top + 56);
          cairo_close_path(cr);
        }, c2, "", {}, 2);
      } else {
        double tilt = side * 0.18;
        cairo_save(cr);
        cairo_translate(cr, ex, top + 50);
        cairo_rotate(cr, tilt);
        // The ear is drawn upright round its base: the centre lies 90 above the pivot and the
        // ellipse is 100 high each way, so 10 units stay below it and disappear behind the band.
        // The tilt leans each ear outwards.
        Cloth(cr, [&] { Ellipse(cr, 0, -90, 34, 100); }, c);
        Cloth(cr, [&] { Ellipse(cr, 0, -86, 16, 74); }, c2, "", {}, 2);
        cairo_restore(cr);
      }
    }
    Cloth(cr, [&] {
      cairo_new_sub_path(cr);
      cairo_arc(cr, cx, g.headCy + 10, g.headRx + 14, M_PI * 1.12, M_PI * 1.88);
      // The outer arc runs one way and the inner arc back, so that closing the path gives a curved
      // strip 12 wide. With both arcs in the same direction the outline would cross itself. It
      // comes last to cover the bases of the ears.
      cairo_arc_negative(cr, cx, g.headCy + 10, g.headRx + 2, M_PI * 1.88, M_PI * 1.12);
      cairo_close_path(cr);
    }, Darker(c, 0.1), "", {}, 3);
  } else if (k == "flowercrown" || k == "headband") {
    Cloth(cr, [&] {
      cairo_new_sub_path(cr);
      cairo_arc(cr, cx, g.headCy + 16, g.headRx + 16, M_PI * 1.1, M_PI * 1.9);
      cairo_arc_negative(cr, cx, g.headCy + 16, g.headRx + 2, M_PI * 1.9, M_PI * 1.1);
      cairo_close_path(cr);
    }, k == "headband" ? c : Hex("9fdc8f"), "", {}, 3);
    if (k == "flowercrown") {
      for (int i = 0; i < 7; ++i) {
        // Seven flowers from 1.14 pi to 1.86 pi, spaced along the middle of the band. The petals
        // of all flowers turn by up to 0.6 radians with `act`, and the two colours alternate.
        double a = M_PI * (1.14 + i * 0.12);
        double x = cx + (g.headRx + 10) * std::cos(a), y = g.headCy + 16 + (g.headRx + 10) * std::sin(a);
        Color pc = (i % 2) ? c : c2;
        for (int p = 0; p < 5; ++p) {
          double pa = p * 2 * M_PI / 5 + act * 0.6;
          Ellipse(cr, x + 11 * std::cos(pa), y + 11 * std::sin(pa), 10, 10);
        }
        SetColor(cr, pc);
        cairo_fill_preserve(cr);
        Line(cr, Darker(pc, 0.4), 2);
        Ellipse(cr, x, y, 6, 6);
        SetColor(cr, Hex("ffe27a"));
        cairo_fill(cr);
      }
    } else {
      // The headband carries a single heart, to the right of the top at 1.72 pi, placed on the
      // band in the same way as the flowers.
      double a = M_PI * 1.72;
      double x = cx + (g.headRx + 10) * std::cos(a), y = g.headCy + 16 + (g.headRx + 10) * std::sin(a);
      Cloth(cr, [&] { Heart(cr, x, y, 24); }, acc);
    }
  } else if (k == "witchhat" || k == "cap" || k == "sunhat" || k == "tophat") {
    if (k == "witchhat") {
      // Brim first, then the cone over it, then the ribbon that hides the line where they meet.
      // Just the tip of the cone moves with `act`, sinking by up to 16.
      Cloth(cr, [&] { Ellipse(cr, cx, top + 60, 190, 36); }, c);
      Cloth(cr, [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx - 100, top + 56);
        cairo_curve_to(cr, cx - 60, top - 60, cx + 20, top - 150, cx + 110, top - 170 + 16 * act);
        cairo_curve_to(cr, cx + 50, top - 90, cx + 90, top - 10, cx + 100, top + 56);
        cairo_close_path(cr);
      }, c, L.pattern, acc);
      Cloth(cr, [&] { RoundRect(cr, cx - 100, top + 24, 200, 28, 10); }, c2, "", {}, 3);
      Cloth(cr, [&] { Star(cr, cx + 20, top - 20, 20, 9, 5); }, Hex("ffd36b"), "", {}, 3);
    } else if (k == "sunhat") {
      Cloth(cr, [&] { Ellipse(cr, cx, top + 60, 210, 48); }, c, L.pattern, acc);
      Cloth(cr, [&] { Ellipse(cr, cx, top + 20, 120, 70); }, c);
      Cloth(cr, [&] { RoundRect(cr, cx - 118, top + 26, 236, 26, 12); }, c2, "", {}, 3);
      Cloth(cr, [&] { Heart(cr, cx + 90, top + 36, 18); }, acc, "", {}, 3);
    } else if (k == "tophat") {
      Cloth(cr, [&] { Ellipse(cr, cx + 10, top + 40, 120, 24); }, c);
      Cloth(cr, [&] { RoundRect(cr, cx - 60, top - 100, 140, 144, 18); }, c, L.pattern, acc);
      Cloth(cr, [&] { RoundRect(cr, cx - 60, top + 8, 140, 26, 6); }, c2, "", {}, 3);
    } else {  // cap
      Cloth(cr, [&] {
        cairo_new_sub_path(cr);
        // Half a circle from left to right over the top; closing the path draws the straight lower
        // edge. The peak and the button are separate pieces laid over it.
        cairo_arc(cr, cx, top + 70, 136, M_PI, 2 * M_PI);
        cairo_close_path(cr);
      }, c, L.pattern, acc);
      Cloth(cr, [&] { Ellipse(cr, cx + 110, top + 70, 90, 18); }, c2);
      Cloth(cr, [&] { Ellipse(cr, cx, top - 64, 12, 12); }, c2, "", {}, 3);
    }
  } else if (k == "clip") {
    double bx = cx + 96, by = top + 70;
    // For a clip the pattern chooses the shape of the ornament and is not drawn as a pattern:
    // stars, flowers or, for anything else, a heart.
    if (L.pattern == "stars" || L.pattern == "sparkles") {
      Cloth(cr, [&] { Star(cr, bx, by, 24, 11, 5); }, c, "", {}, 3);
    } else if (L.pattern == "flowers" || L.pattern == "sunbeams" || L.pattern == "petals") {
      for (int p = 0; p < 5; ++p) Ellipse(cr, bx + 14 * std::cos(p * 1.2566), by + 14 * std::sin(p * 1.2566), 12, 12);
      // The five petals are separate circles in one path, and UnionShape gives them a common
      // outline. The yellow centre then covers where they meet.
      UnionShape(cr, Lighter(c, 0.3), c, Darker(c, 0.4), 3);
      Ellipse(cr, bx, by, 8, 8);
      SetColor(cr, Hex("ffe27a"));
      cairo_fill(cr);
    } else {
      Cloth(cr, [&] { Heart(cr, bx, by, 22); }, c, "", {}, 3);
    }
    Cloth(cr, [&] { RoundRect(cr, bx - 24, by + 16, 48, 10, 5); }, c2, "", {}, 2);
    Sparkle(cr, bx + 26, by - 22, 7 + 6 * act, 0.9);
  } else if (k == "partyhat") {
    cairo_save(cr);
    // Moves the origin to the foot of the hat and leans it to the right, so the cone and its
    // pompom can be given in upright coordinates and stay together.
    cairo_translate(cr, cx + 40, top + 40);
    cairo_rotate(cr, 0.25);
    Cloth(cr, [&] {
      cairo_new_sub_path(cr);
      cairo_move_to(cr, -60, 20);
      cairo_line_to(cr, 0, -150);
      cairo_line_to(cr, 60, 20);
      cairo_curve_to(cr, 30, 34, -30, 34, -60, 20);
      cairo_close_path(cr);
    }, c, L.pattern.empty() || L.pattern == "plain" ? "dots" : L.pattern, acc);
    Cloth(cr, [&] { Ellipse(cr, 0, -152, 18, 18); }, c2, "", {}, 3);
    cairo_restore(cr);
  } else if (k == "beanie") {
    Cloth(cr, [&] {
      cairo_new_sub_path(cr);
      cairo_arc(cr, cx, top + 84, 140, M_PI, 2 * M_PI);
      cairo_close_path(cr);
    }, c, L.pattern, acc);
    Cloth(cr, [&] { RoundRect(cr, cx - 146, top + 60, 292, 44, 20); }, c2, "", {}, 3);
    // The ribs of the turned-up edge are collected and stroked once. The pompom is drawn after
    // them at the top of the dome.
    for (int i = -5; i <= 5; ++i) {
      cairo_move_to(cr, cx + i * 24, top + 64);
      cairo_line_to(cr, cx + i * 24, top + 100);
    }
    Line(cr, WithAlpha(Darker(c2, 0.3), 0.5), 3);
    Cloth(cr, [&] { Ellipse(cr, cx, top - 56, 26, 24); }, c2, "", {}, 3);
  } else {  // bow
    double bx = cx + 70, by = top + 34;
    Cloth(cr, [&] {
      cairo_new_sub_path(cr);
      cairo_move_to(cr, bx, by);
      cairo_curve_to(cr, bx - 30, by - 60, bx - 90, by - 40, bx - 80, by + 10);
      cairo_curve_to(cr, bx - 70, by + 50, bx - 30, by + 30, bx, by);
      cairo_curve_to(cr, bx + 30, by + 30, bx + 70, by + 50, bx + 80, by + 10);
      cairo_curve_to(cr, bx + 90, by - 40, bx + 30, by - 60, bx, by);
      cairo_close_path(cr);
    }, c, L.pattern, acc);
    Cloth(cr, [&] { Ellipse(cr, bx, by, 18, 20); }, c2, "", {}, 3);
    for (int side : {-1, 1})
      Cloth(cr, [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, bx + side * 6, by + 14);
        cairo_line_to(cr, bx + side * 34, by + 70);
        cairo_line_to(cr, bx + side * 14, by + 64);
        cairo_close_path(cr);
      }, c, "", {}, 3);
  }
}

// Held items: the hand that holds them is the viewer's right hand.
// A music note, its head at (x, y).
void Note(cairo_t* cr, double x, double y, double size, Color col) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // Tilts just the note's head; the stem and flag are drawn upright after the restore. They scale
  // with `size`, while the line keeps a width of at least 2 so that small notes stay readable.
  cairo_rotate(cr, -0.35);
  Ellipse(cr, 0, 0, size * 0.55, size * 0.4);
  cairo_restore(cr);
  SetColor(cr, col);
  cairo_fill(cr);
  cairo_move_to(cr, x + size * 0.45, y - size * 0.1);
  cairo_line_to(cr, x + size * 0.45, y - size * 1.5);
  cairo_curve_to(cr, x + size * 0.9, y - size * 1.3, x + size * 1.1, y - size * 1.0, x + size * 0.9, y - size * 0.7);
  Line(cr, col, std::max(2.0, size * 0.16));
}

// Held items: the hand that holds them is the viewer's right hand. `act`
// (0 at rest, 1 at the height of its animation) lifts a held piece about the
// grip and lets it do its trick.
void PackageItem(cairo_t* cr, const Geo& g, const Look& L, bool hand, double act) {
  Color c = L.colors[0], c2 = L.colors[1], acc = L.colors[2];
  const std::string& k = L.kind;
  double hx = g.cx + g.handDx, hy = g.handY;
  if (hand && act > 0) {
    // Turns the piece about the hand's centre by up to 0.26 radians, about 15 degrees, so the grip
    // stays inside the fist that HandLine draws unturned. The transform is left in force for the
    // rest of the method, including its many early returns, and is undone by the restore in
    // DrawDressItem.
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, -0.26 * act);
    cairo_translate(cr, -hx, -hy);
  }
  if (k == "backpack") {
    for (int side : {-1, 1}) {
      cairo_move_to(cr, g.cx + side * 44, g.shY - 4);
      cairo_line_to(cr, g.cx + side * 52, g.chY + 60);
      Line(cr, Darker(c, 0.2), 12);
    }
    Cloth(cr, [&] { RoundRect(cr, g.cx + g.shHw - 20, g.chY - 30, 60, 140, 22); }, c, L.pattern, acc);
    return;
  }
  // A shoulder bag is worn across the body. When the item counts as held in the hand, this branch
  // is passed over and it ends as the handbag at the bottom.
  if (k == "shoulderbag" && !hand) {
    cairo_move_to(cr, g.cx - 40, g.shY - 6);
    cairo_curve_to(cr, g.cx - 10, g.chY + 20, g.cx + 40, g.waY, g.cx + g.hiHw + 20, g.hiY - 10);
    Line(cr, Darker(c, 0.25), 8);
    Cloth(cr, [&] { RoundRect(cr, g.cx + g.hiHw - 10, g.hiY - 30, 90, 76, 24); }, c, L.pattern, acc);
    Cloth(cr, [&] {
      cairo_new_sub_path(cr);
      cairo_move_to(cr, g.cx + g.hiHw - 10, g.hiY - 18);
      cairo_curve_to(cr, g.cx + g.hiHw + 30, g.hiY + 16, g.cx + g.hiHw + 40, g.hiY + 16, g.cx + g.hiHw + 80, g.hiY - 18);
      cairo_line_to(cr, g.cx + g.hiHw + 80, g.hiY - 30);
      cairo_line_to(cr, g.cx + g.hiHw - 10, g.hiY - 30);
      cairo_close_path(cr);
    }, c2, "", {}, 3);
    return;
  }
  if (k == "wand") {
    const double sx = hx + 44, sy = hy - 140;  // the head
    const bool flower = L.pattern == "leaves" || L.pattern == "flowers" || L.pattern == "petals";
    if (act > 0) {  // the head glows as the spell goes off
      // The glow comes before the stick and the head so that it lies behind them. It grows and
      // brightens with `act` and fades to nothing at its edge.
      Ellipse(cr, sx, sy, 50 + 40 * act, 50 + 40 * act);
      FillRadial(cr, WithAlpha(Hex("fff6c0"), 0.7 * act), WithAlpha(Hex("fff6c0"), 0), sx, sy, 50 + 40 * act);
      cairo_new_path(cr);
    }
    cairo_move_to(cr, hx - 10, hy + 60);
    cairo_line_to(cr, hx + 40, hy - 120);
    // A wide dark stroke under a narrow light one gives the stick an outline. The path is built
    // again for the second stroke; `stick` below wraps the same steps for other handles.
    Line(cr, Darker(c2, 0.3), 12);
    cairo_move_to(cr, hx - 10, hy + 60);
    cairo_line_to(cr, hx + 40, hy - 120);
    Line(cr, c2, 7);
    if (flower) {
      // a flower on the tip, two leaves below it; it opens wider as it casts
      for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, hx + 34, hy - 96);
        cairo_rotate(cr, side * 0.9 - 0.3);
        Cloth(cr, [&] { Ellipse(cr, 0, -20, 9, 20); }, c, "", {}, 2.5);
        cairo_restore(cr);
      }
      const Color petal = Lighter(acc, 0.1);
      const double pr = 17 + 5 * act;
      for (int p = 0; p < 6; ++p) {
        const double a = p * M_PI / 3 + act * 0.4;
        // Six petals 60 degrees apart, joined into one outlined shape by UnionShape. With `act`
        // they move outwards, grow and turn a little.
        Ellipse(cr, sx + pr * std::cos(a), sy + pr * std::sin(a), 15 + 3 * act, 15 + 3 * act);
      }
      UnionShape(cr, Lighter(petal, 0.35), petal, Darker(petal, 0.4), 3);
      Cloth(cr, [&] { Ellipse(cr, sx, sy, 12, 12); }, Hex("ffe27a"), "", {}, 2.5);
    } else {
      Cloth(cr, [&] { Star(cr, sx, sy, 40 + 8 * act, 18 + 3 * act, 5, -0.3 * act); }, Hex("ffd36b"), "", {}, 4);
    }
    if (act > 0) {
      // a burst from the head: sparkles (or petals) flying outwards
      for (int i = 0; i < 7; ++i) {
        // Seven pieces, 54 degrees apart, fly out almost all the way round the head. Their
        // distance grows from 40 to 88 with `act`, and odd ones are 14 further out. For a flower
        // wand the even ones are petals and the rest sparkles.
        const double a = -M_PI * 0.95 + i * M_PI * 0.3 + act * 0.3;
        const double d = 40 + 48 * act + (i % 2) * 14;
        const double px = sx + d * std::cos(a), py = sy + d * std::sin(a);
        if (flower && i % 2 == 0) {
          cairo_save(cr);
          cairo_translate(cr, px, py);
          cairo_rotate(cr, a + act);
          Cloth(cr, [&] { Ellipse(cr, 0, 0, 9 * act + 3, 5 * act + 2); }, Lighter(acc, 0.2), "", {}, 2);
          cairo_restore(cr);
        } else {
          Sparkle(cr, px, py, (i % 2 ? 7 : 11) * (0.4 + 0.6 * act), 0.5 + 0.5 * act);
        }
      }
    } else {
      Sparkle(cr, hx + 90, hy - 170, 12, 0.9);
      Sparkle(cr, hx + 4, hy - 180, 8, 0.8);
    }
    return;
  }
  if (k == "balloon") {
    cairo_move_to(cr, hx, hy);
    // The string starts at the hand's centre and swings up to the balloon, which is drawn after it
    // and hides its upper end.
    cairo_curve_to(cr, hx + 30, hy - 120, hx - 10, hy - 220, hx + 30, hy - 330);
    Line(cr, Hex("a07890"), 3);
    Cloth(cr, [&] { Ellipse(cr, hx + 30, hy - 400, 64, 76); }, c);
    Ellipse(cr, hx + 10, hy - 430, 14, 22);
    SetColor(cr, WithAlpha(Hex("ffffff"), 0.6));
    cairo_fill(cr);
    return;
  }
  if (k == "bouquet") {
    // The paper cone goes first and the flowers over it, so that they hide its straight upper
    // edge.
    Cloth(cr, [&] {
      cairo_new_sub_path(cr);
      cairo_move_to(cr, hx - 50, hy - 60);
      cairo_line_to(cr, hx + 50, hy - 60);
      cairo_line_to(cr, hx + 8, hy + 70);
      cairo_line_to(cr, hx - 8, hy + 70);
      cairo_close_path(cr);
    }, c2, "", {}, 3);
    for (int i = 0; i < 5; ++i) {
      double x = hx - 40 + i * 20, y = hy - 80 - (i % 2) * 24;
      Cloth(cr, [&] { Ellipse(cr, x, y, 20, 20); }, (i % 2) ? c : acc, "", {}, 3);
      Ellipse(cr, x, y, 6, 6);
      SetColor(cr, Hex("ffe27a"));
      cairo_fill(cr);
    }
    return;
  }
  // Draws a bar with an outline from two strokes, the lower one 5 wider and darker, which leaves
  // 2.5 showing on each side.
  auto stick = [&](double x0, double y0, double x1, double y1, Color col, double w) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    Line(cr, Darker(col, 0.4), w + 5);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    Line(cr, col, w);
  };
  if (k == "icecream") {
    Cloth(cr, [&] {
      cairo_new_sub_path(cr);
      cairo_move_to(cr, hx - 30, hy - 30);
      cairo_line_to(cr, hx + 30, hy - 30);
      cairo_line_to(cr, hx, hy + 50);
      cairo_close_path(cr);
    }, Hex("f1c38a"), "checks", Hex("c9936b"), 3);
    Cloth(cr, [&] { Ellipse(cr, hx, hy - 50, 34, 30); }, c, "", {}, 3);
    Cloth(cr, [&] { Ellipse(cr, hx + 4, hy - 90, 28, 26); }, acc, "", {}, 3);
    Cloth(cr, [&] { Ellipse(cr, hx + 8, hy - 120, 10, 10); }, Hex("ff6f7d"), "", {}, 2);
    return;
  }
  if (k == "pillow") {
    Cloth(cr, [&] { RoundRect(cr, hx - 50, hy - 40, 100, 80, 30); }, c, L.pattern, acc);
    return;
  }
  if (k == "microphone") {
    stick(hx, hy + 40, hx + 10, hy - 60, Hex("8e8a99"), 12);
    Cloth(cr, [&] { RoundRect(cr, hx - 4, hy - 66, 30, 14, 5); }, Hex("c9c4d4"), "", {}, 2.5);
    const double mx = hx + 12, my = hy - 86;
    Cloth(cr, [&] { Ellipse(cr, mx, my, 27, 27); }, c, L.pattern.empty() ? "dots" : L.pattern, Darker(c, 0.4), 3);
    // the grille
    cairo_save(cr);
    // The circle for the grille is one unit smaller than the head, so the crossing lines stop
    // inside its outline.
    Ellipse(cr, mx, my, 26, 26);
    cairo_clip(cr);
    for (int i = -2; i <= 2; ++i) {
      cairo_move_to(cr, mx + i * 11, my - 30);
      cairo_line_to(cr, mx + i * 11, my + 30);
      cairo_move_to(cr, mx - 30, my + i * 11);
      cairo_line_to(cr, mx + 30, my + i * 11);
    }
    Line(cr, WithAlpha(Darker(c, 0.35), 0.45), 2);
    cairo_restore(cr);
    Ellipse(cr, mx - 9, my - 10, 7, 5);
    SetColor(cr, WithAlpha(Hex("ffffff"), 0.7));
    cairo_fill(cr);
    if (act > 0) {
      // singing: sound rings and notes rising from the head
      for (int r = 0; r < 2; ++r) {
        // The rings cover the upper right of the head, from straight up nearly to just below
        // level. The second is 18 further out and 0.2 fainter, and both widen and brighten as
        // `act` rises.
        cairo_new_sub_path(cr);
        cairo_arc(cr, mx, my, 40 + r * 18 + 10 * act, -M_PI * 0.42, M_PI * 0.05);
        Line(cr, WithAlpha(acc, 0.45 + 0.45 * act - r * 0.2), 4);
      }
      Note(cr, mx + 52, my - 34 - 30 * act, 12 + 6 * act, Darker(acc, 0.25));
      Note(cr, mx + 14, my - 70 - 22 * act, 9 + 4 * act, Darker(c, 0.2));
      Sparkle(cr, mx + 70, my - 80 - 18 * act, 6 + 6 * act, 0.8);
    }
    return;
  }
  if (k == "teacup") {
    // The saucer is drawn first so that the cup stands on it. The handle comes last, as half a
    // ring on the cup's right side.
    Cloth(cr, [&] { Ellipse(cr, hx, hy - 16, 50, 12); }, c2, "", {}, 3);
    Cloth(cr, [&] {
      cairo_new_sub_path(cr);
      cairo_move_to(cr, hx - 34, hy - 70);
      cairo_line_to(cr, hx + 34, hy - 70);
      cairo_curve_to(cr, hx + 34, hy - 30, hx + 20, hy - 20, hx, hy - 20);
      cairo_curve_to(cr, hx - 20, hy - 20, hx - 34, hy - 30, hx - 34, hy - 70);
      cairo_close_path(cr);
    }, c, L.pattern, acc, 3);
    cairo_new_sub_path(cr);
    cairo_arc(cr, hx + 38, hy - 52, 12, -M_PI / 2, M_PI / 2);
    Line(cr, Darker(c, 0.3), 5);
    return;
  }
  if (k == "trident" || k == "broom" || k == "sword" || k == "umbrella" || k == "lollipop" || k == "fan" || k == "trophy") {
    if (k == "trident") {
      stick(hx, hy + 120, hx + 16, hy - 260, Hex("ffd36b"), 10);
      cairo_save(cr);
      cairo_translate(cr, hx + 17, hy - 270);
      // The prongs and the bow under them are built twice, once for the wide dark stroke and once
      // for the narrower gold one, since the first stroke uses up the path. Coordinates are
      // measured from the top of the shaft.
      for (int p = -1; p <= 1; ++p) {
        cairo_move_to(cr, p * 28, 0);
        cairo_line_to(cr, p * 30, -60);
      }
      cairo_move_to(cr, -28, 0);
      cairo_curve_to(cr, -20, 20, 20, 20, 28, 0);
      Line(cr, Darker(Hex("ffd36b"), 0.4), 14);
      for (int p = -1; p <= 1; ++p) {
        cairo_move_to(cr, p * 28, 0);
        cairo_line_to(cr, p * 30, -60);
      }
      cairo_move_to(cr, -28, 0);
      cairo_curve_to(cr, -20, 20, 20, 20, 28, 0);
      Line(cr, Hex("ffd36b"), 8);
      cairo_restore(cr);
    } else if (k == "broom") {
      stick(hx - 60, hy - 180, hx + 50, hy + 150, Hex("c9936b"), 10);
      Cloth(cr, [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, hx + 40, hy + 130);
        cairo_line_to(cr, hx + 110, hy + 230);
        cairo_curve_to(cr, hx + 80, hy + 260, hx + 40, hy + 260, hx + 10, hy + 250);
        cairo_line_to(cr, hx + 24, hy + 140);
        cairo_close_path(cr);
      }, Hex("f1d08a"), "", {}, 3);
      Cloth(cr, [&] { RoundRect(cr, hx + 16, hy + 124, 34, 22, 6); }, c, "", {}, 3);
    } else if (k == "sword") {
      // Blade, then guard, then grip: the guard hides the blunt foot of the blade, and the grip
      // ends within the fist.
      Cloth(cr, [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, hx - 10, hy - 34);
        cairo_line_to(cr, hx - 6, hy - 230);
        cairo_line_to(cr, hx + 8, hy - 256);
        cairo_line_to(cr, hx + 22, hy - 230);
        cairo_line_to(cr, hx + 18, hy - 34);
        cairo_close_path(cr);
      }, Hex("e8f0ff"), "", {}, 3);
      Cloth(cr, [&] { RoundRect(cr, hx - 34, hy - 44, 76, 16, 8); }, c, "", {}, 3);
      stick(hx + 4, hy - 28, hx + 2, hy + 36, c2, 10);
    } else if (k == "umbrella") {
      stick(hx, hy + 40, hx + 30, hy - 320, Hex("ffffff"), 8);
      Cloth(cr, [&] {
        cairo_new_sub_path(cr);
        // The canopy is half a circle with radius 130, from left to right. Four bows of 65 lead
        // back along the lower edge; 4 * 65 is the full width of 260, so the last one ends where
        // the arc began.
        cairo_arc(cr, hx + 32, hy - 320, 130, M_PI, 2 * M_PI);
        for (int i = 0; i < 4; ++i) {
          double x1 = hx + 32 + 130 - (i + 1) * 65;
          cairo_curve_to(cr, x1 + 50, hy - 300, x1 + 15, hy - 300, x1, hy - 320);
        }
        cairo_close_path(cr);
      }, c, L.pattern, acc);
      cairo_new_sub_path(cr);
      cairo_arc(cr, hx - 10, hy + 40, 12, 0, M_PI);
      Line(cr, Hex("ffffff"), 7);
    } else if (k == "lollipop") {
      stick(hx, hy + 30, hx + 6, hy - 130, Hex("ffffff"), 8);
      Cloth(cr, [&] { Ellipse(cr, hx + 6, hy - 170, 50, 50); }, c, "", {}, 4);
      cairo_new_sub_path(cr);
      // Three turns of a spiral whose radius grows evenly from 0 to 44, inside the sweet's 50. The
      // first line_to starts the new sub-path, because there is no current point yet.
      for (double a = 0; a < 6 * M_PI; a += 0.2) cairo_line_to(cr, hx + 6 + 44 * a / (6 * M_PI) * std::cos(a), hy - 170 + 44 * a / (6 * M_PI) * std::sin(a));
      Line(cr, WithAlpha(Hex("ffffff"), 0.9), 8);
    } else if (k == "fan") {
      for (int i = 0; i < 7; ++i) {
        // Seven blades between -0.2 pi and -0.8 pi, all above the hand. They are 18 degrees apart
        // and about 7 wide, so gaps remain between them, and the two colours alternate.
        double a = -M_PI * (0.2 + 0.1 * i);
        cairo_move_to(cr, hx, hy);
        cairo_arc(cr, hx, hy, 120, a - 0.06, a + 0.06);
        cairo_close_path(cr);
        Shape(cr, (i % 2) ? c : c2, 2.5);
      }
    } else {  // trophy
      Cloth(cr, [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, hx - 44, hy - 130);
        cairo_line_to(cr, hx + 44, hy - 130);
        cairo_curve_to(cr, hx + 44, hy - 70, hx + 20, hy - 50, hx + 8, hy - 40);
        cairo_line_to(cr, hx - 8, hy - 40);
        cairo_curve_to(cr, hx - 20, hy - 50, hx - 44, hy - 70, hx - 44, hy - 130);
        cairo_close_path(cr);
      }, Hex("ffd36b"), "", {}, 4);
      Cloth(cr, [&] { RoundRect(cr, hx - 12, hy - 44, 24, 40, 6); }, Hex("f0b848"), "", {}, 3);
      Cloth(cr, [&] { Star(cr, hx, hy - 96, 18, 8, 5); }, Hex("fff6c0"), "", {}, 2);
    }
    return;
  }
  // handbag (default held piece): the handle runs through the hand
  cairo_new_sub_path(cr);
  // The handle is the upper half of a circle centred 40 below the hand, with a radius of 34, so
  // its top passes 6 below the hand's centre, where the fist closes over it. The bag then covers
  // both ends of the arc.
  cairo_arc(cr, hx, hy + 40, 34, M_PI, 2 * M_PI);
  Line(cr, Darker(c, 0.3), 10);
  cairo_new_sub_path(cr);
  cairo_arc(cr, hx, hy + 40, 34, M_PI, 2 * M_PI);
  Line(cr, c2, 5);
  Cloth(cr, [&] { RoundRect(cr, hx - 56, hy + 36, 112, 86, 26); }, c, L.pattern, acc);
  Cloth(cr, [&] { Heart(cr, hx, hy + 80, 14); }, acc, "", {}, 3);
}

// The hand drawn over a held item, closed round its handle: the back of
// the hand, four curled fingers across the front one above the other and the
// thumb wrapped over the top one from the body's side. Light and neutral
// greys, since the game multiplies it by the body colour.
void HandLine(cairo_t* cr, const Geo& g) {
  const double hx = g.cx + g.handDx, hy = g.handY, rx = g.handRx, ry = g.handRy;
  const Color light = Hex("ffffff"), shade = Hex("e4dfe0"), line = Hex("9c9597");
  // Builds its path twice, once to fill and once for the line, like Cloth but without shading or
  // pattern: the picture is multiplied by the skin colour, so it holds nothing but light greys.
  auto part = [&](auto path, double lw) {
    path();
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    FillVGrad(cr, light, shade, y0, y1);
    path();
    Line(cr, line, lw);
  };
  // the back of the hand, from the wrist down to the knuckles, as big as
  // the open hand of the body below it, so none of that shows round the fist
  part([&] {
    SmoothClosed(cr, {{hx - rx * 0.7, hy - ry * 1.05},
                      {hx + rx * 0.74, hy - ry * 1.05},
                      {hx + rx * 1.08, hy - ry * 0.2},
                      {hx + rx * 1.0, hy + ry * 0.75},
                      {hx + rx * 0.2, hy + ry * 1.2},
                      {hx - rx * 0.7, hy + ry * 1.0},
                      {hx - rx * 1.26, hy + ry * 0.15},
                      {hx - rx * 1.1, hy - ry * 0.4}});
  }, 3);
  // the fingers, the lowest first so each lies over the one below it
  for (int k = 3; k >= 0; --k) {
    // All fingers end at the same edge on the outside of the hand, and each lower one is 0.1 rx
    // shorter on the thumb's side. They are 0.36 ry apart and 0.4 ry high, so each overlaps its
    // neighbour by 0.04 ry and no gap shows between them.
    const double fy = hy - ry * 0.12 + k * ry * 0.36, len = rx * (1.62 - 0.1 * k);
    part([&] { RoundRect(cr, hx + rx * 1.02 - len, fy - ry * 0.2, len, ry * 0.4, ry * 0.2); }, 2.4);
  }
  // the thumb
  cairo_save(cr);
  // The thumb is drawn last so that it lies over the top finger. Turning it about its own middle
  // needs the local coordinates; the crease after the restore is placed from the hand's centre
  // again.
  cairo_translate(cr, hx - rx * 0.35, hy - ry * 0.3);
  cairo_rotate(cr, 0.35);
  part([&] { RoundRect(cr, -rx * 0.7, -ry * 0.19, rx * 1.2, ry * 0.38, ry * 0.19); }, 2.4);
  cairo_restore(cr);
  // a crease where the thumb meets the hand
  cairo_move_to(cr, hx - rx * 0.95, hy - ry * 0.75);
  cairo_curve_to(cr, hx - rx * 0.8, hy - ry * 0.55, hx - rx * 0.75, hy - ry * 0.5, hx - rx * 0.9, hy - ry * 0.2);
  Line(cr, WithAlpha(line, 0.6), 1.8);
}

// `act` is the wing-beat: 0 spread at rest, 1 raised high and swept back
// (narrower, as seen folding away) before they come down again.
void WingItem(cairo_t* cr, const Geo& g, const Look& L, double act) {
  Color c = L.colors[0], c2 = L.colors[1], acc = L.colors[2];
  const std::string& k = L.kind;
  for (int side : {-1, 1}) {
    cairo_save(cr);
    double rx = g.cx + side * 30, ry = g.shY + 40;
    cairo_translate(cr, rx, ry);
    // Both wings are drawn from one description in which x points away from the body and the
    // origin is the shoulder blade. The scale's sign mirrors it for the left side. The turn is
    // applied before the mirroring, so it needs the side's sign to raise both wings.
    cairo_rotate(cr, -side * 0.38 * act);
    // At full beat a wing has 0.68 of its width and 1.06 of its height. The width never comes near
    // 0, where cairo could no longer invert the transform.
    cairo_scale(cr, side * (1 - 0.32 * act), 1 + 0.06 * act);
    if (k == "bat") {
      Cloth(cr, [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 0, -20);
        cairo_curve_to(cr, 80, -120, 180, -160, 250, -130);
        cairo_curve_to(cr, 230, -60, 250, 0, 240, 40);
        cairo_curve_to(cr, 200, 10, 170, 30, 160, 70);
        cairo_curve_to(cr, 130, 40, 90, 50, 80, 90);
        cairo_curve_to(cr, 60, 50, 30, 40, 0, 40);
        cairo_close_path(cr);
      }, c, "", acc);
    } else if (k == "dragon") {
      // a leathery wing: an arm bone to a clawed wrist, finger ribs fanning
      // out to a scalloped trailing edge, the membrane lighter than the bones
      const double wx = 120, wy = -150;
      const std::pair<double, double> tips[] = {{250, -170}, {262, -60}, {228, 40}, {150, 72}};
      Cloth(cr, [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 0, -10);
        cairo_curve_to(cr, 40, -80, 80, -130, wx, wy);
        cairo_line_to(cr, tips[0].first, tips[0].second);
        // The trailing edge goes from tip to tip in bows: both handles of each lie 40 nearer the
        // body than the midpoint, which pulls the membrane in between the ribs. The ribs drawn
        // afterwards end on the same tips.
        for (int i = 1; i < 4; ++i) {
          const auto a = tips[i - 1], b = tips[i];
          cairo_curve_to(cr, (a.first + b.first) / 2 - 40, (a.second + b.second) / 2 - 10,
                         (a.first + b.first) / 2 - 40, (a.second + b.second) / 2 + 6, b.first, b.second);
        }
        cairo_curve_to(cr, 110, 50, 60, 50, 0, 40);
        cairo_close_path(cr);
      }, Lighter(c, 0.25), "", acc);
      cairo_move_to(cr, 0, -10);
      cairo_curve_to(cr, 40, -80, 80, -130, wx, wy);
      cairo_line_to(cr, tips[0].first, tips[0].second);
      for (int i = 1; i < 4; ++i) {
        cairo_move_to(cr, wx, wy);
        cairo_line_to(cr, tips[i].first, tips[i].second);
      }
      // Round ends suit the ribs, which stop at the membrane's edge. The setting lasts until the
      // restore at the end of the wing.
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      Line(cr, Darker(c, 0.3), 9);
      cairo_move_to(cr, wx - 6, wy - 4);
      cairo_line_to(cr, wx + 4, wy - 30);
      cairo_line_to(cr, wx + 12, wy - 2);
      cairo_close_path(cr);
      Shape(cr, acc, 2);
    } else if (k == "star") {
      Cloth(cr, [&] { Star(cr, 130, -70, 120, 52, 5, 0.3); }, c, "", acc);
      Cloth(cr, [&] { Star(cr, 90, 90, 70, 30, 5, -0.2); }, c2, "", acc);
      Sparkle(cr, 220, -150, 12 + 8 * act, 0.9);
      if (act > 0) Sparkle(cr, 60, -170, 10 * act + 2, 0.9);
    } else if (k == "leaf") {
      for (int l = 0; l < 3; ++l) {
        cairo_save(cr);
        // Three leaves on one origin, turned by -0.9, -0.35 and 0.2 radians. The midrib is drawn
        // in the same turned coordinates, so it stays along the leaf's axis.
        cairo_rotate(cr, -0.9 + l * 0.55);
        Cloth(cr, [&] { SmoothClosed(cr, {{0, 0}, {70, -40}, {190, -30}, {240, 0}, {180, 34}, {70, 30}}); }, l == 1 ? c2 : c, "", acc);
        cairo_move_to(cr, 10, 0);
        cairo_line_to(cr, 220, 0);
        Line(cr, WithAlpha(Darker(c, 0.4), 0.6), 3);
        cairo_restore(cr);
      }
    } else if (k == "butterfly" || k == "fairy") {
      // Alpha of the wing's fill: fairy wings are let through to the back, butterfly wings nearly
      // cover it. Shading and outline are added by Cloth at their usual strength.
      double a = (k == "fairy") ? 0.55 : 0.95;
      Cloth(cr, [&] { SmoothClosed(cr, {{0, -10}, {90, -150}, {200, -170}, {230, -90}, {150, 10}, {20, 20}}); }, WithAlpha(c, a), "", acc);
      Cloth(cr, [&] { SmoothClosed(cr, {{10, 20}, {140, 40}, {180, 140}, {110, 190}, {30, 110}}); }, WithAlpha(c2, a), "", acc);
      for (auto [x, y, r] : {std::tuple{150.0, -100.0, 22.0}, {100.0, 110.0, 16.0}}) {
        Ellipse(cr, x, y, r, r);
        SetColor(cr, WithAlpha(Lighter(acc, 0.3), 0.8));
        cairo_fill(cr);
      }
    } else {  // angel: layered feathers
      for (int row = 0; row < 3; ++row) {
        int n = 5 - row;
        // Rows of 5, 4 and 3 feathers. Within a row the outermost comes first, so the inner ones
        // overlap it, and each following row lies over the one above in a lighter tone. t is 0
        // next to the body and 1 at the wing's end, where feathers are shorter and turned further.
        for (int i = n - 1; i >= 0; --i) {
          double t = static_cast<double>(i) / std::max(1, n - 1);
          double x = 40 + 170 * t - row * 20, y = -100 + 60 * row + 40 * t;
          double len = 140 - row * 30 - 30 * t;
          cairo_save(cr);
          cairo_translate(cr, x, y);
          cairo_rotate(cr, 0.5 + 0.5 * t);
          Cloth(cr, [&] { Ellipse(cr, 0, len / 2, 26 - row * 4, len / 2 + 10); }, Lighter(c, 0.2 * row), "", {}, 3);
          cairo_restore(cr);
        }
      }
    }
    cairo_restore(cr);
  }
}

void NeckItem(cairo_t* cr, const Geo& g, const Look& L) {
  Color c = L.colors[0], c2 = L.colors[1], acc = L.colors[2];
  const std::string& k = L.kind;
  double y = g.neckY1 - 16;
  if (k == "scarf") {
    // A scarf without a pattern of its own gets stripes, in the second colour. The two ends, the
    // wrap and the knot are drawn in that order, so that the wrap covers where the ends begin and
    // the knot covers the wrap.
    std::string pat = L.pattern.empty() || L.pattern == "plain" ? "stripes" : L.pattern;
    // two ends hanging from a knot at one side, then the wrap around the neck
    for (int e = 0; e < 2; ++e) {
      double x0 = g.cx + 18 + e * 16, tilt = e ? 0.12 : -0.05;
      cairo_save(cr);
      cairo_translate(cr, x0, y + 6);
      cairo_rotate(cr, tilt);
      Cloth(cr, [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -16, 0);
        cairo_curve_to(cr, -20, 50, -14, 100, -18, 130);
        cairo_line_to(cr, 18, 130);
        cairo_curve_to(cr, 14, 100, 20, 50, 16, 0);
        cairo_close_path(cr);
      }, e ? Darker(c, 0.06) : c, pat, c2, 3.5);
      // Five fringe threads hang from 2 below the end of the scarf, which sits 130 below the knot.
      // They are part of the turned coordinates and so swing with that end.
      for (int f = 0; f < 5; ++f) {
        cairo_move_to(cr, -14 + f * 7, 132);
        cairo_line_to(cr, -14 + f * 7, 148);
      }
      Line(cr, Darker(c, 0.15), 3.5);
      cairo_restore(cr);
    }
    Cloth(cr, [&] {
      cairo_new_sub_path(cr);
      double hw = g.neckHw + 30;
      cairo_move_to(cr, g.cx - hw, y - 22);
      cairo_curve_to(cr, g.cx - hw / 2, y - 36, g.cx + hw / 2, y - 36, g.cx + hw, y - 22);
      cairo_curve_to(cr, g.cx + hw + 6, y + 2, g.cx + hw - 6, y + 18, g.cx + hw - 10, y + 22);
      cairo_curve_to(cr, g.cx + hw / 2, y + 34, g.cx - hw / 2, y + 34, g.cx - hw + 10, y + 22);
      cairo_curve_to(cr, g.cx - hw + 6, y + 18, g.cx - hw - 6, y + 2, g.cx - hw, y - 22);
      cairo_close_path(cr);
    }, c, pat, c2, 4);
    Cloth(cr, [&] { Ellipse(cr, g.cx + 26, y + 12, 16, 14); }, Darker(c, 0.05), "", {}, 3);
    Fold(cr, c, {{g.cx - 40, y - 6}, {g.cx, y + 4}, {g.cx + 20, y}});
  } else if (k == "bowtie") {
    Cloth(cr, [&] {
      double bx = g.cx, by = y + 6;
      cairo_new_sub_path(cr);
      // The two triangles are separate closed parts of one path and meet in the middle, so they
      // share one pattern grid and one gradient. The knot then hides the point where they touch.
      cairo_move_to(cr, bx, by);
      cairo_line_to(cr, bx - 36, by - 22);
      cairo_line_to(cr, bx - 36, by + 22);
      cairo_close_path(cr);
      cairo_new_sub_path(cr);
      cairo_move_to(cr, bx, by);
      cairo_line_to(cr, bx + 36, by - 22);
      cairo_line_to(cr, bx + 36, by + 22);
      cairo_close_path(cr);
    }, c, L.pattern, acc, 3.5);
    Cloth(cr, [&] { RoundRect(cr, g.cx - 10, y - 6, 20, 24, 6); }, c2, "", {}, 3);
  } else if (k == "choker" || k == "ribbon") {
    Cloth(cr, [&] { RoundRect(cr, g.cx - g.neckHw - 3, y - 26, 2 * g.neckHw + 6, 16, 6); }, c, "", {}, 3);
    if (k == "ribbon") {
      Cloth(cr, [&] { Heart(cr, g.cx, y - 10, 12); }, acc, "", {}, 3);
    } else {
      Cloth(cr, [&] { Ellipse(cr, g.cx, y - 4, 9, 11); }, acc, "", {}, 3);
    }
  } else if (k == "bell") {
    Cloth(cr, [&] { RoundRect(cr, g.cx - g.neckHw - 3, y - 26, 2 * g.neckHw + 6, 16, 6); }, c, "", {}, 3);
    Cloth(cr, [&] {
      cairo_new_sub_path(cr);
      // The dome's arc ends on the right, and the two lines widen it to the rim before the path
      // closes on the left. The clapper is drawn last, below the rim.
      cairo_arc(cr, g.cx, y + 4, 16, M_PI, 2 * M_PI);
      cairo_line_to(cr, g.cx + 20, y + 18);
      cairo_line_to(cr, g.cx - 20, y + 18);
      cairo_close_path(cr);
    }, Hex("ffd36b"), "", {}, 3);
    Ellipse(cr, g.cx, y + 20, 5, 5);
    SetColor(cr, Hex("b07a28"));
    cairo_fill(cr);
  } else if (k == "pearls") {
    for (int i = 0; i < 13; ++i) {
      // Thirteen pearls along the lower half of an ellipse, from 0.1 pi to 0.9 pi. Positive angles
      // lie below the centre because y grows downwards, so the string hangs.
      double a = M_PI * (0.1 + 0.8 * i / 12.0);
      double px = g.cx + 58 * std::cos(a), py = y - 10 + 40 * std::sin(a);
      Cloth(cr, [&] { Ellipse(cr, px, py, 7, 7); }, Hex("fff8f4"), "", {}, 2);
    }
  } else {  // necklace with a pendant
    cairo_new_sub_path(cr);
    cairo_arc(cr, g.cx, y - 20, 56, M_PI * 0.12, M_PI * 0.88);
    Line(cr, Hex("f0b848"), 4);
    Cloth(cr, [&] {
      // The pattern picks the pendant here: a star for "stars", otherwise a heart. It is not used
      // as a pattern on the pendant.
      if (L.pattern == "stars")
        Star(cr, g.cx, y + 44, 18, 8, 5);
      else
        Heart(cr, g.cx, y + 42, 16);
    }, c, "", {}, 3);
    Ellipse(cr, g.cx - 5, y + 36, 4, 4);
    SetColor(cr, WithAlpha(Hex("ffffff"), 0.8));
    cairo_fill(cr);
  }
}

// How far into its move an animated item is on `frame`: 0 is its own
// picture, 1 the height of the move. A back-and-forth run (aminType 2)
// peaks on its last frame and plays back to the first; a restarting run
// (aminType 1) keeps its last frame up through the pause between runs, so
// it peaks before that and ends back at rest.
double ActionAt(int aminType, int frames, int frame) {
  // A run that is too short, frame 0 and frames outside the run all count as rest. The division by
  // frames - 1 below therefore has at least 1 to divide by.
  if (frames < 2 || frame <= 0 || frame >= frames) return 0;
  // For six frames of type 1 the values are 0, 0.25, 0.5, 0.75, 1 and 0. Two frames would divide
  // by frames - 2 = 0, so their second frame is simply the peak. Types other than 1 rise to the
  // last frame: five frames give 0, 0.25, 0.5, 0.75 and 1.
  if (aminType == 1) return frames == 2 ? 1.0 : (frame == frames - 1 ? 0.0 : static_cast<double>(frame) / (frames - 2));
  return static_cast<double>(frame) / (frames - 1);
}

// Animated items without a move of their own twinkle: little sparkles round
// the item, brightest at the height of the animation.
void Twinkle(cairo_t* cr, const Geo& g, int slot, double act, uint64_t seed) {
  // The seed is the same for each frame of an item, and two numbers are drawn for each sparkle
  // whether it is shown or not. The sparkles thus keep their places from frame to frame and change
  // just in size and brightness.
  Rng rng(seed ^ 0x5eedULL);
  // The default area is centred on the hips; the slots tested below move it to the head, the feet
  // or the neck and shrink it to fit.
  double cx = g.cx, cy = g.hiY, w = 200, h = 300;
  if (slot == 2 || slot == 3 || slot == 15 || slot == 14 || slot == 4) cy = g.headCy - 40, w = 170, h = 150;
  if (slot == 12 || slot == 13) cy = g.legAy - 40, w = 90, h = 80;
  if (slot == 18) cy = g.neckY1, w = 90, h = 60;
  for (int i = 0; i < 6; ++i) {
    double x = cx + rng.Range(-w, w), y = cy + rng.Range(-h, h) * 0.6;
    // Even sparkles lag behind the odd ones: at act = 0.5 they are at 0.4 and the odd ones at 0.5,
    // and at the peak both reach 1. Those at 0.05 or less are not drawn.
    double s = act * (i % 2 ? 1.0 : 0.6 + 0.4 * act);
    if (s > 0.05) Sparkle(cr, x, y, 6 + 10 * s, 0.4 + 0.6 * s);
  }
}

const std::map<int, std::vector<std::string>>& KindTable() {
  // The order and the length of each list are part of the artwork. ResolveLook picks by remainder
  // for items that name no kind, so inserting, moving or even appending a name gives existing
  // items another shape. Kinds that must not disturb the others go into `named` in ResolveLook
  // instead. The table is built on the first call and its lists are handed out by reference.
  static const std::map<int, std::vector<std::string>> t = {
      {1, {"body"}},
      {2, {"bangs", "side-swept", "curtain", "bob-fringe", "princess", "spiky", "short", "straight", "curly", "braided"}},
      {3, {"long", "twintails", "ponytail", "bob", "wavy", "bun", "braids", "short", "rapunzel", "spacebuns"}},
      {4, {"round", "sparkle", "happy", "sleepy", "cat", "star", "wink", "heart", "almond", "doe", "blink"}},
      {5, {"soft", "arched", "straight", "worried", "thick", "angry", "short", "sparkle"}},
      {6, {"smile", "grin", "cat", "o", "tongue", "smirk", "open-smile", "lips", "calm", "vampire"}},
      {7, {"tee", "blouse", "sweater", "vest", "tank", "sailor", "hoodie"}},
      {8, {"jacket", "cardigan", "longcoat", "cape", "hoodie"}},
      {9, {"jeans", "shorts", "wide", "leggings", "overalls", "capri"}},
      {10, {"aline", "pleated", "tutu", "tiered", "pencil", "bubble", "long"}},
      {11, {"sundress", "ballgown", "sailor", "puff", "slip", "apron", "tutu", "mermaid", "mini"}},
      {12, {"ankle", "knee", "striped", "stockings", "frilly"}},
      {13, {"sneakers", "maryjane", "boots", "heels", "sandals", "slippers", "flats"}},
      {14, {"glasses", "sunglasses", "blush", "stars", "heart-sticker", "mask", "monocle", "freckles", "heartglasses"}},
      {15, {"bow", "crown", "beret", "catears", "flowercrown", "witchhat", "cap", "tiara", "bunnyears", "headband", "sunhat", "tophat", "clip", "partyhat", "beanie"}},
      {16, {"handbag", "shoulderbag", "backpack", "wand", "bouquet", "balloon", "icecream", "pillow", "microphone", "teacup", "trident", "broom", "sword", "umbrella", "lollipop", "trophy", "fan"}},
      {17, {"angel", "fairy", "bat", "butterfly", "star", "leaf"}},
      {18, {"necklace", "scarf", "bowtie", "choker", "pearls", "ribbon", "bell"}},
  };
  return t;
}

// Style names used in the item looks, mapped onto the kinds drawn here.
const std::map<std::string, std::string>& Aliases(int slot) {
  // The outer key is the slot, because one name can mean different kinds: "candy" is a puffed
  // dress in slot 11 and butterfly wings in slot 17. A target has to be a kind known for its slot,
  // since ResolveLook checks the name after replacing it and drops one it does not know.
  static const std::map<int, std::map<std::string, std::string>> t = {
      {2, {{"straight-bangs", "bangs"}, {"curly-fringe", "curly"}, {"bob-bangs", "bob-fringe"}, {"center-part", "curtain"},
           {"wavy-fringe", "side-swept"}, {"pixie", "short"}, {"braided-crown", "braided"}, {"sunny-curls", "curly"},
           {"princess-fringe", "princess"}, {"swan-fringe", "side-swept"}, {"mask-fringe", "curtain"}, {"cloud-bangs", "curly"}}},
      {3, {{"long-straight", "long"}, {"twin-tails", "twintails"}, {"curly-long", "wavy"}, {"side-braid", "braids"},
           {"short-bob", "bob"}, {"wavy-long", "wavy"}, {"space-buns", "spacebuns"}, {"sunny-curls", "wavy"},
           {"princess-curls", "wavy"}, {"swan-bun", "bun"}}},
      {5, {{"thin", "straight"}}},
      {6, {{"pout", "lips"}, {"laugh", "open-smile"}}},
      {7, {{"t-shirt", "tee"}, {"striped-top", "tee"}, {"knit-vest", "vest"}, {"pajama-top", "sweater"}, {"shirt", "blouse"},
           {"jersey", "tee"}, {"crop-top", "tank"}, {"armor", "vest"}, {"smock", "blouse"}, {"star-tee", "tee"},
           {"idol-top", "sailor"}, {"leaf-top", "tank"}}},
      {8, {{"denim-jacket", "jacket"}, {"trench", "longcoat"}, {"stole", "cape"}, {"puffer", "jacket"}, {"raincoat", "hoodie"},
           {"bomber", "jacket"}}},
      {9, {{"wide-leg", "wide"}, {"pajama-pants", "wide"}, {"slim", "leggings"}, {"armor", "jeans"}, {"snow-pants", "wide"},
           {"flared", "wide"}, {"trousers", "jeans"}}},
      {10, {{"plaid", "pleated"}, {"denim", "aline"}, {"corduroy", "aline"}, {"circle", "aline"}, {"idol", "tutu"}, {"leaf", "tiered"}}},
      {11, {{"t-shirt-dress", "puff"}, {"a-line", "sundress"}, {"puffy", "puff"}, {"tea-dress", "sundress"}, {"balloon", "puff"},
            {"ball-gown", "ballgown"}, {"petal", "tutu"}, {"witch", "puff"}, {"space-suit", "mini"}, {"candy", "puff"},
            {"princess", "ballgown"}, {"swan", "ballgown"}, {"phoenix", "ballgown"}, {"gown", "ballgown"}}},
      {12, {{"knee-high", "knee"}, {"sport", "knee"}, {"lace", "frilly"}, {"tights", "stockings"}, {"candy-stripe", "striped"},
            {"sunny", "ankle"}, {"thigh-high", "stockings"}, {"sheer", "stockings"}, {"rainbow", "striped"}}},
      {13, {{"mary-janes", "maryjane"}, {"loafers", "flats"}, {"ballet", "flats"}, {"ankle-boots", "boots"}, {"high-tops", "sneakers"},
            {"platforms", "heels"}, {"sparkle-flats", "flats"}, {"pointed", "heels"}, {"snow-boots", "boots"}, {"rain-boots", "boots"},
            {"moon-boots", "boots"}, {"jelly", "sandals"}, {"platform-sneakers", "sneakers"}, {"idol-boots", "boots"},
            {"pointe", "flats"}, {"leaf-boots", "boots"}}},
      {14, {{"round-glasses", "glasses"}, {"reading-glasses", "glasses"}, {"heart-glasses", "heartglasses"}, {"star-sticker", "stars"},
            {"scales", "freckles"}, {"hearts", "heart-sticker"}, {"masquerade", "mask"}, {"rainbow", "heart-sticker"}}},
      {15, {{"bow-clip", "clip"}, {"straw-hat", "sunhat"}, {"big-bow", "bow"}, {"star-headband", "headband"}, {"flower-crown", "flowercrown"},
            {"sleep-mask", "headband"}, {"bucket-hat", "sunhat"}, {"fascinator", "clip"}, {"party-hat", "partyhat"}, {"jewel-pin", "clip"},
            {"crescent-tiara", "tiara"}, {"shell-clip", "clip"}, {"witch-hat", "witchhat"}, {"sun-hat", "sunhat"}, {"rain-hat", "sunhat"},
            {"helmet", "beanie"}, {"candy-clip", "clip"}, {"daisy-clip", "clip"}, {"anchor-clip", "clip"}, {"feather-crown", "crown"},
            {"acorn-clip", "clip"}, {"top-hat", "tophat"}, {"cat-ears", "catears"}}},
      {16, {{"tote", "shoulderbag"}, {"ice-cream", "icecream"}, {"basket", "handbag"}, {"clutch", "handbag"}, {"beach-bag", "shoulderbag"},
            {"jetpack", "backpack"}, {"satchel", "shoulderbag"}, {"flower-wand", "wand"}, {"magic-wand", "wand"}}},
      {17, {{"paper-wings", "fairy"}, {"star-wings", "star"}, {"candy", "butterfly"}, {"swan", "angel"},
            {"phoenix", "angel"}}},
      {18, {{"pendant", "necklace"}, {"bow-tie", "bowtie"}, {"bandana", "scarf"}, {"chain", "necklace"}, {"star-necklace", "necklace"},
            {"torque", "choker"}}},
  };
  // Slots without an entry get this empty map, which lives as long as the program, so the
  // reference returned stays valid.
  static const std::map<std::string, std::string> none;
  auto it = t.find(slot);
  return it == t.end() ? none : it->second;
}

Color PaletteColor(const Style& s, const nlohmann::json& v) {
  if (v.is_string()) return s.C(v.get<std::string>());
  // An entry that is not a string still yields a colour, a bright magenta, so the list keeps its
  // positions and the drawing goes on.
  return Hex("ff00ff");
}

}  // namespace

int DollWidth(const Style& s) { return static_cast<int>(s.D("canvas", "width", 600)); }
int DollHeight(const Style& s) { return static_cast<int>(s.D("canvas", "height", 1100)); }

const std::vector<std::string>& KindsForSlot(int slot) {
  // A slot without kinds gets a list of one, so the result is never empty. ResolveLook divides by
  // its size and relies on that.
  static const std::vector<std::string> none = {"plain"};
  auto it = KindTable().find(slot);
  return it == KindTable().end() ? none : it->second;
}

std::string Look::Describe() const {
  // Joins kind, pattern, seed and the components of each colour into one line of text, so a change
  // in one of them changes the text. std::to_string writes six decimals, so colours that differ by
  // less come out alike.
  std::string s = kind + "|" + pattern + "|" + std::to_string(seed);
  for (const auto& c : colors) s += "|" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
  return s;
}

bool IsHandItem(const Content& content, const DressItem& item) {
  // The small type that counts as held in the hand is a setting in the content. When it is not
  // set, no item is one, and neither the fist overlay nor the lift in PackageItem happens.
  auto hs = content.GlobalInt("handSmall");
  return hs && item.small == *hs;
}
// Slots 2 and 3 are the front and back hair, the two whose drawing responds to the light layer.
bool HasLightOverlay(const DressItem& item) { return item.slot == 2 || item.slot == 3; }
bool HasLineOverlay(const Content& content, const DressItem& item) { return IsHandItem(content, item); }

Look ResolveLook(const Content& content, const Style& style, const DressItem& item) {
  (void)content;
  Look L;
  // Made from the item's id alone, so an item gets the same random colours and pattern on each run
  // and in whatever order items are drawn. Twinkle uses the same seed for its sparkles.
  L.seed = static_cast<uint64_t>(item.id) * 0x9E3779B97F4A7C15ULL + 17;
  Rng rng(L.seed);
  const auto& kinds = KindsForSlot(item.slot);
  const nlohmann::json& look = item.look;
  // kind: the look's "kind" (or "style") when we know it for the slot;
  // otherwise one chosen by the item's number within its slot and small type.
  // Kinds drawn only when an item names them (never picked for an item
  // without a style, so the other items keep their looks).
  static const std::map<int, std::vector<std::string>> named = {{17, {"dragon"}}};
  auto known = [&](const std::string& k) {
    if (std::find(kinds.begin(), kinds.end(), k) != kinds.end()) return true;
    auto extra = named.find(item.slot);
    return extra != named.end() && std::find(extra->second.begin(), extra->second.end(), k) != extra->second.end();
  };
  std::string wanted;
  if (look.is_object()) {
    // "style" is tried before "kind", and the first that leads to a known kind wins. A style of
    // "pixie" in slot 2 becomes "short" through the aliases. A name unknown for the slot is passed
    // over, so a usable "kind" can still apply.
    for (const char* key : {"style", "kind"}) {
      if (!look.contains(key) || !look[key].is_string()) continue;
      std::string v = look[key].get<std::string>();
      const auto& alias = Aliases(item.slot);
      if (auto a = alias.find(v); a != alias.end()) v = a->second;
      if (known(v)) {
        wanted = v;
        break;
      }
    }
  }
  // Without a usable name the kind follows from the item's number, so neighbouring items differ.
  // Item 7012 with small type 2 gives 12 + 6 = 18, and 18 % 7 = 4, which is "tank" in slot 7.
  int n = item.id % 1000;
  L.kind = !wanted.empty() ? wanted : kinds[static_cast<size_t>((n + item.small * 3) % static_cast<int>(kinds.size()))];
  // colours
  auto pickFrom = [&](const char* listName) {
    // Takes a random entry from one of the style's colour lists. The list must exist and hold
    // strings, and it must not be empty, since Int cannot draw from 0. Each call uses up one
    // random number.
    const auto& list = style.palette[listName];
    return style.C(list[rng.Int(static_cast<int>(list.size()))].get<std::string>());
  };
  bool hair = item.slot == 2 || item.slot == 3;
  // The palette entry is skipped for hair, whose picture is tinted later. It may be a list or a
  // single name. "colors" is read for all slots and is added after it, so palette colours keep the
  // first places.
  if (!hair && look.is_object() && look.contains("palette")) {
    const auto& p = look["palette"];
    if (p.is_array())
      for (const auto& v : p) L.colors.push_back(PaletteColor(style, v));
    else if (p.is_string())
      L.colors.push_back(style.C(p.get<std::string>()));
  }
  if (look.is_object() && look.contains("colors") && look["colors"].is_array())
    for (const auto& v : look["colors"]) L.colors.push_back(PaletteColor(style, v));
  // An item that names no colours gets one from the list that suits its slot. No random number is
  // used when colours are given, so adding them to an item can also change a pattern that is still
  // drawn at random below.
  if (L.colors.empty()) {
    if (item.slot == 4) L.colors.push_back(pickFrom("eyes"));
    else if (item.slot == 5) L.colors.push_back(pickFrom("brows"));
    else if (item.slot == 6) L.colors.push_back(pickFrom("lips"));
    else L.colors.push_back(pickFrom("pastels"));
  }
  // The drawing routines read indexes 0 to 2 without checking, so the list is filled up to three:
  // a light tint of the first colour as the second and a random pastel as the third.
  while (L.colors.size() < 3) {
    if (L.colors.size() == 1) L.colors.push_back(Lighter(L.colors[0], 0.55));
    else L.colors.push_back(pickFrom("pastels"));
  }
  // pattern
  if (look.is_object() && look.contains("pattern") && look["pattern"].is_string()) {
    L.pattern = look["pattern"].get<std::string>();
  } else {
    // "plain" is listed twice, so a quarter of the draws leave the cloth without a pattern.
    static const char* pats[] = {"plain", "plain", "dots", "stripes", "hearts", "stars", "checks", "flowers"};
    L.pattern = pats[rng.Int(8)];
  }
  return L;
}

void DrawDressItem(cairo_t* cr, const Style& style, const Content& content, const DressItem& item, const Look& look,
                   Layer layer, int frame) {
  Geo g(style);
  // An item without an animation type, or with a single frame, is drawn at rest whatever frame is
  // asked for.
  const bool animated = item.aminType != 0 && item.numFrames > 1;
  const double act = animated ? ActionAt(item.aminType, item.numFrames, frame) : 0;
  cairo_save(cr);
  switch (item.slot) {
    case 1: {
      // The skin comes from the label of the item's colour. If that label is empty the value is
      // replaced by one from the style's skins, chosen by the item's number and wrapped to the
      // length of the list, so bodies without a colour still differ.
      Color skin = Hex(content.ColorLabel(item.colorId));
      if (content.ColorLabel(item.colorId).empty()) {
        const auto& skins = style.palette["skins"];
        skin = Hex(skins[static_cast<size_t>(item.id % 1000) % skins.size()].get<std::string>());
      }
      if (layer == Layer::Main) DrawBody(cr, g, skin, look);
      break;
    }
    case 2:
      // hair stays still when animated (its light overlay is not animated): it twinkles
      FrontHair(cr, g, look, layer, 0);
      break;
    case 3:
      BackHair(cr, g, look, layer, 0);
      break;
    case 4:
      // The slots from here on have a main picture alone; asked for the light layer they draw
      // nothing. The hair cases above pass the layer on, since their painter handles both.
      if (layer == Layer::Main) Eyes(cr, g, look, act);
      break;
    case 5:
      if (layer == Layer::Main) Brows(cr, g, look);
      break;
    case 6:
      if (layer == Layer::Main) Mouth(cr, g, look, act);
      break;
    case 7:
      if (layer == Layer::Main) Top(cr, g, look);
      break;
    case 8:
      if (layer == Layer::Main) CoatItem(cr, g, look);
      break;
    case 9:
      if (layer == Layer::Main) Pants(cr, g, look);
      break;
    case 10:
      if (layer == Layer::Main) SkirtItem(cr, g, look);
      break;
    case 11:
      if (layer == Layer::Main) DressItemShape(cr, g, look, act);
      break;
    case 12:
      if (layer == Layer::Main) Socks(cr, g, look);
      break;
    case 13:
      if (layer == Layer::Main) ShoesItem(cr, g, look);
      break;
    case 14:
      if (layer == Layer::Main) FaceDress(cr, g, look, act);
      break;
    case 15:
      if (layer == Layer::Main) HeadDress(cr, g, look, act);
      break;
    case 16:
      if (layer == Layer::Main) PackageItem(cr, g, look, IsHandItem(content, item), act);
      break;
    case 17:
      if (layer == Layer::Main) WingItem(cr, g, look, act);
      break;
    case 18:
      if (layer == Layer::Main) NeckItem(cr, g, look);
      break;
    default:
      break;
  }
  // A hand piece of any slot carries the hand drawn over it.
  if (layer == Layer::Line && IsHandItem(content, item)) HandLine(cr, g);
  // slots whose drawing has a move of its own
  static const int kMoving[] = {4, 6, 11, 14, 15, 16, 17};
  // Items that move but whose routine takes no `act` get sparkles instead. kMoving must name
  // exactly the slots above that pass `act` on: one missing would both move and twinkle, and one
  // too many would stand still.
  if (layer == Layer::Main && act > 0 && std::find(std::begin(kMoving), std::end(kMoving), item.slot) == std::end(kMoving))
    Twinkle(cr, g, item.slot, act, look.seed);
  // Also undoes the turn that PackageItem leaves in force for a lifted piece.
  cairo_restore(cr);
}

void DrawOutfit(cairo_t* cr, int canvasW, int canvasH, const Style& style, const Content& content,
                const std::vector<int>& itemIds, Color hair, Color skinForHands) {
  // Pointers into `content`, which has to stay alive during the call. Ids that it does not know
  // are skipped, so an outfit with an outdated item still draws the rest.
  std::vector<const DressItem*> items;
  for (int id : itemIds)
    if (const DressItem* d = content.FindDress(id)) items.push_back(d);
  // Lower layers go first. The sort is stable, so items on the same layer keep the order in which
  // the caller listed them.
  std::stable_sort(items.begin(), items.end(), [](const DressItem* a, const DressItem* b) { return a->layer < b->layer; });
  for (const DressItem* d : items) {
    Look look = ResolveLook(content, style, *d);
    if (HasLightOverlay(*d)) {
      // The main hair picture is drawn through DrawTinted with the hair colour, and its highlights
      // follow directly on the target, untinted, so they stay white on dark hair. Both come before
      // the next item, so that a hat on a higher layer covers them.
      DrawTinted(cr, canvasW, canvasH, hair, [&](cairo_t* c) { DrawDressItem(c, style, content, *d, look, Layer::Main, 0); });
      DrawDressItem(cr, style, content, *d, look, Layer::Light, 0);
    } else {
      DrawDressItem(cr, style, content, *d, look, Layer::Main, 0);
    }
    // The fist follows its item at once and is tinted with the skin colour, so it lies over the
    // handle but under items on higher layers.
    if (HasLineOverlay(content, *d))
      DrawTinted(cr, canvasW, canvasH, skinForHands, [&](cairo_t* c) { DrawDressItem(c, style, content, *d, look, Layer::Line, 0); });
  }
}

}  // namespace artgen
