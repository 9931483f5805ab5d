// The outdoor backgrounds: a sky, layers of land that pale with distance, and
// a clear stretch of ground at the front where the dolls stand.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "tools/artgen/src/room_scene_kit.h"

namespace artgen::scene {
namespace {

void Sky(cairo_t* cr, double bottom, std::initializer_list<std::pair<double, Color>> stops) {
  cairo_rectangle(cr, 0, 0, kW, bottom);
  FillStops(cr, 0, bottom, stops);
}

void Sun(cairo_t* cr, double x, double y, double r) {
  Glow(cr, x, y, r * 4, Hex("fff3c4"), 0.6);
  Ellipse(cr, x, y, r, r);
  FillRadial(cr, Hex("fffbe6"), Hex("ffe27a"), x, y, r);
  cairo_new_path(cr);
}

// Far birds: little gull wings.
void Birds(cairo_t* cr, Rand& r, int n, double x0, double y0, double x1, double y1, Color c) {
  for (int i = 0; i < n; ++i) {
    const double x = r.Range(x0, x1), y = r.Range(y0, y1), s = r.Range(12, 22);
    cairo_move_to(cr, x - s, y);
    cairo_curve_to(cr, x - s * 0.6, y - s * 0.6, x - s * 0.2, y - s * 0.5, x, y);
    cairo_curve_to(cr, x + s * 0.2, y - s * 0.5, x + s * 0.6, y - s * 0.6, x + s, y);
    Line(cr, c, 4);
  }
}

// A butterfly with two pairs of round wings.
void Butterfly(cairo_t* cr, double x, double y, double s, Color c) {
  for (int side : {-1, 1}) {
    Ellipse(cr, x + side * s * 0.5, y - s * 0.3, s * 0.5, s * 0.42);
    Ellipse(cr, x + side * s * 0.4, y + s * 0.3, s * 0.34, s * 0.3);
  }
  UnionShape(cr, Lighter(c, 0.3), c, Darker(c, 0.35), 2);
  RoundRect(cr, x - 3, y - s * 0.5, 6, s, 3);
  SetColor(cr, Hex("6d4a5a"));
  cairo_fill(cr);
}

// Grass tufts: a few blades fanning up from (x, y).
void Tuft(cairo_t* cr, double x, double y, double s, Color c) {
  for (int k = -2; k <= 2; ++k) {
    cairo_move_to(cr, x + k * s * 0.12, y);
    cairo_curve_to(cr, x + k * s * 0.15, y - s * 0.5, x + k * s * 0.35, y - s * 0.8, x + k * s * 0.45, y - s);
  }
  Line(cr, c, std::max(2.0, s * 0.08));
}

// A flat stepping stone seen at a slant.
void Stone(cairo_t* cr, double x, double y, double rx, double ry, Color c) {
  Ellipse(cr, x, y + ry * 0.35, rx, ry);
  SetColor(cr, WithAlpha(Darker(c, 0.4), 0.35));
  cairo_fill(cr);
  Ellipse(cr, x, y, rx, ry);
  Shape(cr, c, 3);
}

// A round bush speckled with flowers.
void Bush(cairo_t* cr, double x, double base, double s, Color leaf, Color bloom, Rand& r) {
  Ellipse(cr, x - s * 0.45, base - s * 0.35, s * 0.5, s * 0.4);
  Ellipse(cr, x + s * 0.45, base - s * 0.35, s * 0.5, s * 0.42);
  Ellipse(cr, x, base - s * 0.6, s * 0.6, s * 0.55);
  UnionShape(cr, Lighter(leaf, 0.25), Darker(leaf, 0.1), Darker(leaf, 0.4), 3);
  for (int i = 0; i < 9; ++i) Flower(cr, x + r.Range(-0.8, 0.8) * s, base - s * r.Range(0.25, 0.9), s * 0.1, bloom);
}

// A tall tulip with two leaves.
void Tulip(cairo_t* cr, double x, double base, double h, Color c) {
  cairo_move_to(cr, x, base);
  cairo_curve_to(cr, x + 4, base - h * 0.4, x - 4, base - h * 0.7, x, base - h);
  Line(cr, Hex("6fbf7e"), 5);
  for (int s : {-1, 1}) {
    cairo_move_to(cr, x, base);
    cairo_curve_to(cr, x + s * h * 0.3, base - h * 0.2, x + s * h * 0.3, base - h * 0.45, x + s * h * 0.18, base - h * 0.6);
    cairo_curve_to(cr, x + s * h * 0.08, base - h * 0.4, x + s * 4, base - h * 0.2, x, base);
    Shape(cr, Hex("8fd6a0"), 2);
  }
  const double y = base - h;
  cairo_move_to(cr, x - h * 0.14, y - h * 0.16);
  cairo_line_to(cr, x - h * 0.07, y - h * 0.08);
  cairo_line_to(cr, x, y - h * 0.18);
  cairo_line_to(cr, x + h * 0.07, y - h * 0.08);
  cairo_line_to(cr, x + h * 0.14, y - h * 0.16);
  cairo_curve_to(cr, x + h * 0.15, y + h * 0.02, x + h * 0.08, y + h * 0.06, x, y + h * 0.06);
  cairo_curve_to(cr, x - h * 0.08, y + h * 0.06, x - h * 0.15, y + h * 0.02, x - h * 0.14, y - h * 0.16);
  cairo_close_path(cr);
  Shape(cr, c, 2.5);
}

// A palm tree whose trunk curves from (x, base) to its crown at (cx, cy).
void Palm(cairo_t* cr, double x, double base, double cx, double cy, double frond) {
  for (int k = 0; k < 14; ++k) {  // ringed trunk, thinner towards the top
    const double t0 = k / 14.0, t1 = (k + 1) / 14.0;
    auto pt = [&](double t) {
      return std::pair{x + (cx - x) * t + std::sin(t * M_PI) * 40, base + (cy - base) * t};
    };
    auto [ax, ay] = pt(t0);
    auto [bx, by] = pt(t1);
    const double w = 24 - 10 * t0;
    cairo_move_to(cr, ax - w, ay);
    cairo_line_to(cr, ax + w, ay);
    cairo_line_to(cr, bx + w - 3, by);
    cairo_line_to(cr, bx - w + 3, by);
    cairo_close_path(cr);
    Shape(cr, k % 2 ? Hex("d9a070") : Hex("c98f60"), 2);
  }
  for (int i = 0; i < 7; ++i) {
    const double a = -M_PI * (0.02 + i * 0.16) + (i > 3 ? 0.2 : 0);
    const double ex = cx + frond * std::cos(a), ey = cy + frond * std::sin(a) * 0.6 + frond * 0.45;
    const double mx = cx + frond * 0.55 * std::cos(a), my = cy + frond * 0.55 * std::sin(a) * 0.6 - frond * 0.15;
    cairo_move_to(cr, cx, cy);
    cairo_curve_to(cr, mx - 30 * std::sin(a), my - 40, ex, ey - 60, ex, ey);
    cairo_curve_to(cr, ex - 20, ey - 20, mx + 30 * std::sin(a), my + 40, cx, cy + 10);
    cairo_close_path(cr);
    Shape(cr, i % 2 ? Hex("7cc890") : Hex("6ab87e"), 3);
    cairo_move_to(cr, cx, cy);
    cairo_curve_to(cr, mx, my, ex, ey - 40, ex, ey);
    Line(cr, WithAlpha(Hex("4f9a60"), 0.6), 3);
  }
  for (int k = 0; k < 3; ++k) {
    Ellipse(cr, cx - 20 + k * 22, cy + 22 + (k % 2) * 10, 16, 16);
    Shape(cr, Hex("a0704a"), 2);
  }
}

// A two-tiered mushroom with white spots.
void Mushroom(cairo_t* cr, double x, double base, double s, Color cap) {
  GroundShadow(cr, x, base, s * 0.6, s * 0.12, 0.3);
  cairo_move_to(cr, x - s * 0.16, base);
  cairo_curve_to(cr, x - s * 0.2, base - s * 0.3, x - s * 0.12, base - s * 0.5, x - s * 0.12, base - s * 0.55);
  cairo_line_to(cr, x + s * 0.12, base - s * 0.55);
  cairo_curve_to(cr, x + s * 0.12, base - s * 0.5, x + s * 0.2, base - s * 0.3, x + s * 0.16, base);
  cairo_close_path(cr);
  Shape(cr, Hex("fff4e6"), 3);
  cairo_move_to(cr, x - s * 0.55, base - s * 0.5);
  cairo_curve_to(cr, x - s * 0.55, base - s * 1.05, x + s * 0.55, base - s * 1.05, x + s * 0.55, base - s * 0.5);
  cairo_curve_to(cr, x + s * 0.3, base - s * 0.42, x - s * 0.3, base - s * 0.42, x - s * 0.55, base - s * 0.5);
  cairo_close_path(cr);
  Shape(cr, cap, 3);
  for (auto [dx, dy, rr] : {std::tuple{-0.25, -0.68, 0.08}, std::tuple{0.12, -0.82, 0.1}, std::tuple{0.32, -0.6, 0.06},
                            std::tuple{-0.05, -0.58, 0.05}}) {
    Ellipse(cr, x + dx * s, base + dy * s, rr * s, rr * s * 0.8);
    SetColor(cr, WithAlpha(Hex("ffffff"), 0.92));
    cairo_fill(cr);
  }
}

// A glowing dot with a halo: fireflies, motes of light.
void Firefly(cairo_t* cr, double x, double y, double s, Color c) {
  Glow(cr, x, y, s * 4, c, 0.5);
  Ellipse(cr, x, y, s, s);
  SetColor(cr, Lighter(c, 0.5));
  cairo_fill(cr);
}

}  // namespace

void Garden(Ctx& c) {
  cairo_t* cr = c.cr;
  const double horizon = 1180;
  Sky(cr, horizon, {{0, Mix(Hex("8cc8f8"), c.tint, 0.12)}, {0.7, Hex("cfe8ff")}, {1, Hex("fdeef5")}});
  Sun(cr, 200, 230, 80);
  Puff(cr, 620, 220, 70, Hex("ffffff"), 0.95);
  Puff(cr, 930, 380, 50, Hex("ffffff"), 0.9);
  Puff(cr, 330, 470, 40, Hex("ffffff"), 0.85);
  Birds(cr, c.r, 4, 680, 420, 900, 560, WithAlpha(Hex("7d6a8a"), 0.6));
  // hills far off, then the hedge with its arch
  Hills(cr, horizon - 280, 40, 1.3, 0.6, Hex("cfeed8"), Hex("b8e4c4"));
  for (int i = 0; i < 5; ++i) LeafyTree(cr, 80 + i * 230, horizon - 250 + (i % 2) * 16, 150, Hex(i % 2 ? "b8e4c4" : "ffd6e6"), Hex("c9a89a"));
  Hills(cr, horizon - 170, 20, 2.1, 2.0, Hex("a8dcb4"), Hex("98d0a6"));
  const Color hedge = Hex("6fc08a");
  cairo_rectangle(cr, -10, horizon - 300, kW + 20, 300);
  FillStops(cr, horizon - 300, horizon, {{0, Lighter(hedge, 0.15)}, {1, Darker(hedge, 0.15)}});
  for (int i = 0; i < 18; ++i) Ellipse(cr, i * 64 - 10, horizon - 300, 44, 26);
  SetColor(cr, Lighter(hedge, 0.15));
  cairo_fill(cr);
  for (int i = 0; i < 80; ++i) {  // leaf texture
    Ellipse(cr, c.r.Range(0, kW), c.r.Range(horizon - 280, horizon - 10), 14, 9);
    SetColor(cr, WithAlpha(Lighter(hedge, 0.35), 0.5));
    cairo_fill(cr);
  }
  for (int i = 0; i < 14; ++i) Flower(cr, c.r.Range(20, kW - 20), c.r.Range(horizon - 270, horizon - 40), 12, Hex(i % 2 ? "ffffff" : "ffc2d8"));
  // the opening in the hedge shows the path going on into the hills
  const double ax = 540, aw = 260, atop = horizon - 520;
  cairo_new_sub_path(cr);
  cairo_arc(cr, ax, atop + aw / 2, aw / 2, M_PI, 2 * M_PI);
  cairo_line_to(cr, ax + aw / 2, horizon);
  cairo_line_to(cr, ax - aw / 2, horizon);
  cairo_close_path(cr);
  cairo_path_t* opening = cairo_copy_path(cr);
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_rectangle(cr, ax - aw / 2, horizon - 300, aw, 300);
  cairo_clip(cr);
  Sky(cr, horizon, {{0, Hex("8cc8f8")}, {0.7, Hex("cfe8ff")}, {1, Hex("fdeef5")}});
  Hills(cr, horizon - 150, 30, 1.0, 1.0, Hex("cfeed8"), Hex("b8e4c4"));
  cairo_restore(cr);
  // the rose arch
  for (int s : {-1, 1}) {
    RoundRect(cr, ax + s * (aw / 2 + 14) - 16, atop + aw / 2, 32, horizon - atop - aw / 2, 8);
    Shape(cr, Hex("ffffff"), 3);
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, ax, atop + aw / 2, aw / 2 + 14, M_PI, 2 * M_PI);
  Line(cr, Hex("a898b0"), 38);
  cairo_new_sub_path(cr);
  cairo_arc(cr, ax, atop + aw / 2, aw / 2 + 14, M_PI, 2 * M_PI);
  Line(cr, Hex("ffffff"), 30);
  for (int k = 0; k < 16; ++k) {
    const double a = M_PI + k * M_PI / 15;
    const double rx = ax + (aw / 2 + 14) * std::cos(a) + c.r.Range(-10, 10), ry = atop + aw / 2 + (aw / 2 + 14) * std::sin(a);
    Ellipse(cr, rx + 12, ry + 10, 16, 10);
    SetColor(cr, Hex("7cc890"));
    cairo_fill(cr);
    Flower(cr, rx, ry, 17, Hex(k % 3 ? "ff8fb1" : "ffc2d8"));
  }
  for (int s : {-1, 1})
    for (int k = 0; k < 6; ++k) {
      const double fx = ax + s * (aw / 2 + 14) + c.r.Range(-14, 14), fy = atop + aw / 2 + 60 + k * 80;
      Ellipse(cr, fx - s * 10, fy + 14, 14, 9);
      SetColor(cr, Hex("7cc890"));
      cairo_fill(cr);
      Flower(cr, fx, fy, 14, Hex(k % 2 ? "ff8fb1" : "ffc2d8"));
    }
  cairo_path_destroy(opening);
  // the lawn, mown in stripes, and a path of stepping stones from the arch
  cairo_rectangle(cr, 0, horizon, kW, kH - horizon);
  FillStops(cr, horizon, kH, {{0, Hex("8ed69a")}, {1, Hex("a8e4a8")}});
  const double vx = 540, vy = horizon - 700;
  for (int i = -6; i <= 6; i += 2) {
    const double xa = -60 + (i + 6) * 100;
    auto at = [&](double xb, double y) { return vx + (xb - vx) * (y - vy) / (kH - vy); };
    cairo_move_to(cr, at(xa, horizon), horizon);
    cairo_line_to(cr, at(xa + 100, horizon), horizon);
    cairo_line_to(cr, xa + 100, kH);
    cairo_line_to(cr, xa, kH);
    cairo_close_path(cr);
  }
  SetColor(cr, WithAlpha(Hex("ffffff"), 0.12));
  cairo_fill(cr);
  for (int k = 0; k < 7; ++k) {
    const double t = k / 6.0, y = horizon + 30 + (kH - horizon - 60) * std::pow(t, 1.4);
    Stone(cr, 540 + std::sin(k * 1.3) * 30 * t, y, 50 + 80 * t, 16 + 30 * t, Hex("f2ece6"));
  }
  // a bird bath on the left, flower beds down both sides
  GroundShadow(cr, 170, horizon + 160, 110, 24, 0.3);
  RoundRect(cr, 150, horizon - 40, 40, 200, 12);
  Shape(cr, Hex("f4f0fa"), 3);
  Ellipse(cr, 170, horizon - 44, 110, 30);
  Shape(cr, Hex("f4f0fa"), 4);
  Ellipse(cr, 170, horizon - 50, 88, 20);
  SetColor(cr, Hex("a8dcf4"));
  cairo_fill(cr);
  Ellipse(cr, 200, horizon - 80, 22, 18);  // a little bird on the rim
  Shape(cr, Hex("8fc8f8"), 2);
  Ellipse(cr, 220, horizon - 98, 13, 13);
  Shape(cr, Hex("8fc8f8"), 2);
  Bush(cr, 940, horizon + 60, 150, Hex("7cc890"), Hex("ffffff"), c.r);
  static const char* tulips[] = {"ff8fb1", "fff0a0", "d6c4ff", "ffb36b", "ffc2d8"};
  for (int i = 0; i < 9; ++i) Tulip(cr, 20 + i * 36, kH - 200 + (i % 2) * 30, 130 + (i % 3) * 20, Hex(tulips[i % 5]));
  for (int i = 0; i < 9; ++i) Tulip(cr, kW - 20 - i * 36, kH - 200 + (i % 2) * 30, 130 + (i % 3) * 20, Hex(tulips[(i + 2) % 5]));
  for (int i = 0; i < 30; ++i) {
    const double x = c.r.Uniform() < 0.5 ? c.r.Range(0, 300) : c.r.Range(780, kW);
    Tuft(cr, x, c.r.Range(horizon + 60, kH), 30, Hex("6fbf7e"));
  }
  Butterfly(cr, 780, 900, 28, Hex("ffb7cf"));
  Butterfly(cr, 300, 1020, 22, Hex("b3dcff"));
  Butterfly(cr, 900, 1500, 24, Hex("fff0a0"));
}

void Beach(Ctx& c) {
  cairo_t* cr = c.cr;
  const double sea = 980, shore = 1240;
  Sky(cr, sea, {{0, Mix(Hex("6cc4f0"), c.tint, 0.12)}, {0.6, Hex("b8e6f8")}, {1, Hex("fff0dc")}});
  Sun(cr, 800, 640, 90);
  Puff(cr, 260, 260, 60, Hex("ffffff"), 0.95);
  Puff(cr, 760, 380, 40, Hex("ffffff"), 0.85);
  Puff(cr, 520, 520, 30, Hex("fff4f8"), 0.8);
  Birds(cr, c.r, 5, 360, 320, 700, 560, WithAlpha(Hex("6d6a8a"), 0.65));
  // the sea: deep at the horizon, clear near the shore, the sun's glitter on it
  cairo_rectangle(cr, 0, sea, kW, shore - sea + 40);
  FillStops(cr, sea, shore + 40, {{0, Hex("3fa8d8")}, {0.5, Hex("5ccbe0")}, {1, Hex("9ee8e4")}});
  // a far island with a palm
  cairo_move_to(cr, 60, sea + 2);
  cairo_curve_to(cr, 100, sea - 40, 230, sea - 50, 290, sea + 2);
  cairo_close_path(cr);
  SetColor(cr, Hex("8ac0b8"));
  cairo_fill(cr);
  cairo_move_to(cr, 170, sea - 40);
  cairo_curve_to(cr, 175, sea - 80, 185, sea - 100, 195, sea - 110);
  Line(cr, Hex("8ac0b8"), 6);
  for (int k = 0; k < 5; ++k) {
    const double a = -M_PI * (0.1 + k * 0.2);
    cairo_move_to(cr, 195, sea - 110);
    cairo_line_to(cr, 195 + 40 * std::cos(a), sea - 110 + 40 * std::sin(a) + 20);
  }
  Line(cr, Hex("8ac0b8"), 6);
  // a sailing boat
  cairo_move_to(cr, 600, sea + 40);
  cairo_line_to(cr, 680, sea + 40);
  cairo_line_to(cr, 668, sea + 56);
  cairo_line_to(cr, 612, sea + 56);
  cairo_close_path(cr);
  Shape(cr, Hex("ff8fb1"), 2);
  cairo_move_to(cr, 640, sea + 36);
  cairo_line_to(cr, 640, sea - 50);
  cairo_line_to(cr, 680, sea + 30);
  cairo_close_path(cr);
  Shape(cr, Hex("ffffff"), 2);
  for (int i = 0; i < 40; ++i) {
    const double y = c.r.Range(sea + 10, shore - 20), x = 800 + (c.r.Uniform() - 0.5) * (60 + (y - sea) * 1.2);
    cairo_move_to(cr, x - 16, y);
    cairo_line_to(cr, x + 16, y);
    Line(cr, WithAlpha(Hex("fffbe0"), 0.85), 4);
  }
  for (int k = 0; k < 4; ++k) {
    const double y = sea + 50 + k * 55;
    for (double x = c.r.Range(0, 120); x < kW; x += c.r.Range(140, 240)) {
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x + 20, y - 8, x + 40, y - 8, x + 60, y);
      Line(cr, WithAlpha(Hex("ffffff"), 0.55), 4);
    }
  }
  // sand, the wet edge and the foam
  cairo_move_to(cr, 0, shore);
  for (double x = 0; x <= kW; x += 20) cairo_line_to(cr, x, shore + 18 * std::sin(x / 130) + 10);
  cairo_line_to(cr, kW, kH);
  cairo_line_to(cr, 0, kH);
  cairo_close_path(cr);
  FillStops(cr, shore, kH, {{0, Hex("e8cfa0")}, {0.12, Hex("f8e2b8")}, {1, Hex("fff0d0")}});
  cairo_move_to(cr, 0, shore);
  for (double x = 0; x <= kW; x += 20) cairo_line_to(cr, x, shore + 18 * std::sin(x / 130) + 4);
  Line(cr, WithAlpha(Hex("ffffff"), 0.95), 14);
  for (double x = 10; x < kW; x += 46) {
    Ellipse(cr, x, shore + 18 * std::sin(x / 130) + 12, 16, 6);
    SetColor(cr, WithAlpha(Hex("ffffff"), 0.8));
    cairo_fill(cr);
  }
  for (int k = 0; k < 6; ++k) {  // ripples the wind left in the sand
    const double y = shore + 160 + k * 100;
    cairo_move_to(cr, 0, y);
    for (double x = 0; x <= kW; x += 30) cairo_line_to(cr, x, y + 10 * std::sin(x / 90 + k));
  }
  Line(cr, WithAlpha(Hex("d8b888"), 0.35), 4);
  // the palm, its shade, and a parasol with a deck chair
  GroundShadow(cr, 260, 1530, 260, 50, 0.3);
  Palm(cr, 90, 1560, 200, 620, 300);
  const double px = 860, pb = 1560;
  GroundShadow(cr, px - 40, pb + 20, 250, 50, 0.3);
  cairo_move_to(cr, px, pb);
  cairo_line_to(cr, px - 60, pb - 480);
  Line(cr, Hex("c9a0b4"), 14);
  cairo_move_to(cr, px, pb);
  cairo_line_to(cr, px - 60, pb - 480);
  Line(cr, Hex("ffffff"), 8);
  const double tx = px - 60, ty = pb - 480, rw = 250, rh = 130;
  // the canopy: a dome in pink and white gores with a scalloped hem
  auto dome = [&]() {
    cairo_move_to(cr, tx - rw, ty + 30);
    cairo_curve_to(cr, tx - rw, ty - rh, tx + rw, ty - rh, tx + rw, ty + 30);
    for (int k = 6; k > 0; --k) {
      const double x1 = tx - rw + (k - 1) * rw / 3, xm = tx - rw + (k - 0.5) * rw / 3;
      cairo_curve_to(cr, xm + 20, ty + 62, xm - 20, ty + 62, x1, ty + 30);
    }
    cairo_close_path(cr);
  };
  dome();
  Shape(cr, Hex("ff8fb1"), 4);
  cairo_save(cr);
  dome();
  cairo_clip(cr);
  for (int k = 0; k < 6; k += 2) {
    cairo_move_to(cr, tx, ty - rh * 0.8);
    cairo_line_to(cr, tx - rw + (k + 1) * rw / 3, ty + 80);
    cairo_line_to(cr, tx - rw + (k + 2) * rw / 3, ty + 80);
    cairo_close_path(cr);
    SetColor(cr, Hex("fff4f8"));
    cairo_fill(cr);
  }
  cairo_move_to(cr, tx - rw, ty + 10);
  cairo_curve_to(cr, tx - rw * 0.9, ty - rh * 0.9, tx - rw * 0.2, ty - rh * 0.95, tx, ty - rh * 0.8);
  Line(cr, WithAlpha(Hex("ffffff"), 0.6), 10);
  cairo_restore(cr);
  dome();
  Line(cr, Hex("d06088"), 4);
  Ellipse(cr, tx, ty - rh * 0.8, 12, 12);
  Shape(cr, Hex("ffe58a"), 2);
  // the deck chair's striped sling on a frame
  cairo_move_to(cr, 700, pb - 10);
  cairo_line_to(cr, 790, pb - 190);
  cairo_move_to(cr, 930, pb - 10);
  cairo_line_to(cr, 860, pb - 110);
  Line(cr, Hex("c98f60"), 10);
  cairo_move_to(cr, 790, pb - 190);
  cairo_curve_to(cr, 800, pb - 120, 840, pb - 90, 940, pb - 100);
  cairo_line_to(cr, 960, pb - 60);
  cairo_curve_to(cr, 840, pb - 40, 770, pb - 80, 750, pb - 180);
  cairo_close_path(cr);
  Shape(cr, Hex("8fd0f0"), 3);
  // a sandcastle with a flag, shells and a starfish
  const double sx = 920, sb = 1800;
  GroundShadow(cr, sx, sb, 150, 24, 0.3);
  for (int k = -1; k <= 1; ++k) {
    const double h = k == 0 ? 170 : 110;
    RoundRect(cr, sx + k * 90 - 40, sb - h, 80, h, 8);
    Shape(cr, Hex("f2cf90"), 3);
    for (int t = 0; t < 3; ++t) {
      cairo_rectangle(cr, sx + k * 90 - 40 + t * 30, sb - h - 18, 20, 20);
    }
    Shape(cr, Hex("f2cf90"), 3);
  }
  RoundRect(cr, sx - 22, sb - 70, 44, 70, 22);
  SetColor(cr, Hex("c9a070"));
  cairo_fill(cr);
  cairo_move_to(cr, sx, sb - 188);
  cairo_line_to(cr, sx, sb - 270);
  Line(cr, Hex("9a7a6a"), 4);
  cairo_move_to(cr, sx, sb - 270);
  cairo_line_to(cr, sx + 50, sb - 252);
  cairo_line_to(cr, sx, sb - 234);
  cairo_close_path(cr);
  Shape(cr, Hex("ff8fb1"), 2);
  Star(cr, 150, 1760, 44, 20, 5, 0.3);
  Shape(cr, Hex("ffa07a"), 3);
  for (auto [x, y] : {std::pair{270.0, 1840.0}, std::pair{420.0, 1700.0}, std::pair{660.0, 1860.0}}) {
    cairo_move_to(cr, x - 24, y + 10);
    cairo_curve_to(cr, x - 24, y - 26, x + 24, y - 26, x + 24, y + 10);
    cairo_close_path(cr);
    Shape(cr, Hex("ffd6e0"), 2);
    for (int k = -1; k <= 1; ++k) {
      cairo_move_to(cr, x, y + 10);
      cairo_line_to(cr, x + k * 14, y - 14);
    }
    Line(cr, WithAlpha(Hex("d08aa0"), 0.6), 2);
  }
}

void Night(Ctx& c) {
  cairo_t* cr = c.cr;
  const double horizon = 1200;
  Sky(cr, horizon, {{0, Mix(Hex("1c1a4a"), c.tint, 0.1)}, {0.45, Hex("3a3580")}, {0.8, Hex("7a5fb0")}, {1, Hex("d89ac8")}});
  // the milky way: a soft band thick with small stars
  cairo_save(cr);
  cairo_translate(cr, 540, 520);
  cairo_rotate(cr, -0.5);
  GlowEllipse(cr, 0, 0, 900, 150, Hex("c8b8ff"), 0.28);
  for (int i = 0; i < 160; ++i) {
    const double x = c.r.Range(-800, 800), y = (c.r.Uniform() + c.r.Uniform() - 1) * 150;
    Ellipse(cr, x, y, 2.2, 2.2);
    SetColor(cr, WithAlpha(Hex("ffffff"), c.r.Range(0.4, 0.9)));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  for (int i = 0; i < 70; ++i) {
    const double x = c.r.Range(0, kW), y = c.r.Range(0, horizon - 200);
    Ellipse(cr, x, y, 2.5, 2.5);
    SetColor(cr, WithAlpha(Hex("fff6e0"), c.r.Range(0.5, 1)));
    cairo_fill(cr);
  }
  Twinkles(cr, c.r, 16, 0, 0, kW, horizon - 300, 14, 30, Hex("fff6c0"));
  // a crescent moon with its halo
  Glow(cr, 800, 300, 320, Hex("fff3c4"), 0.35);
  cairo_push_group(cr);
  Ellipse(cr, 800, 300, 120, 120);
  FillRadial(cr, Hex("fffbe6"), Hex("ffe9a0"), 780, 280, 130);
  cairo_new_path(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  Ellipse(cr, 860, 260, 105, 105);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  // a shooting star
  cairo_move_to(cr, 180, 180);
  cairo_line_to(cr, 420, 300);
  cairo_pattern_t* tail = cairo_pattern_create_linear(180, 180, 420, 300);
  cairo_pattern_add_color_stop_rgba(tail, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(tail, 1, 1, 1, 0.9, 0.9);
  cairo_set_source(cr, tail);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  cairo_pattern_destroy(tail);
  DrawTwinkle(cr, 424, 302, 36, Hex("fffbe6"));
  // far mountains, a hill with a cottage, and a lake holding the moon
  Hills(cr, horizon - 230, 90, 1.2, 0.3, Hex("4a4590"), Hex("3a3878"));
  Hills(cr, horizon - 120, 50, 1.8, 2.0, Hex("3a4a88"), Hex("2f3f78"));
  cairo_rectangle(cr, 0, horizon - 60, kW, 200);
  FillStops(cr, horizon - 60, horizon + 140, {{0, Hex("5a5aa8")}, {1, Hex("3a4488")}});
  for (int k = 0; k < 9; ++k) {  // the moon's road on the water
    const double y = horizon - 50 + k * 20, w = 30 + k * 14;
    cairo_move_to(cr, 800 - w / 2 + c.r.Range(-10, 10), y);
    cairo_line_to(cr, 800 + w / 2 + c.r.Range(-10, 10), y);
    Line(cr, WithAlpha(Hex("fff3c4"), 0.7 - k * 0.05), 5);
  }
  cairo_move_to(cr, -10, horizon + 40);
  cairo_curve_to(cr, 150, horizon - 250, 380, horizon - 230, 520, horizon + 80);
  cairo_line_to(cr, -10, horizon + 80);
  cairo_close_path(cr);
  FillStops(cr, horizon - 220, horizon + 80, {{0, Hex("2f5a78")}, {1, Hex("24486a")}});
  // the cottage with lit windows
  const double hx = 230, hb = horizon - 150;
  cairo_rectangle(cr, hx - 70, hb - 100, 140, 100);
  Shape(cr, Hex("5a4a7a"), 3);
  cairo_move_to(cr, hx - 90, hb - 96);
  cairo_line_to(cr, hx, hb - 170);
  cairo_line_to(cr, hx + 90, hb - 96);
  cairo_close_path(cr);
  Shape(cr, Hex("3f3060"), 3);
  for (int k = 0; k < 2; ++k) {
    RoundRect(cr, hx - 50 + k * 64, hb - 76, 36, 36, 4);
    SetColor(cr, Hex("ffe27a"));
    cairo_fill(cr);
    Glow(cr, hx - 32 + k * 64, hb - 58, 60, Hex("ffd060"), 0.45);
  }
  for (int k = 0; k < 2; ++k) Pine(cr, 390 + k * 60, horizon - 60 + k * 20, 200 - k * 40, Hex("2a4a6a"), false);
  // the meadow at the front, its flowers glowing
  cairo_move_to(cr, -10, horizon + 60);
  cairo_curve_to(cr, 300, horizon + 20, 700, horizon + 120, kW + 10, horizon + 40);
  cairo_line_to(cr, kW + 10, kH);
  cairo_line_to(cr, -10, kH);
  cairo_close_path(cr);
  FillStops(cr, horizon, kH, {{0, Hex("2f5a7a")}, {1, Hex("3a4a8a")}});
  GlowEllipse(cr, 540, 1560, 460, 200, Hex("b8a8ff"), 0.18);
  for (int i = 0; i < 40; ++i) {
    const double x = c.r.Uniform() < 0.5 ? c.r.Range(0, 260) : c.r.Range(820, kW);
    const double y = c.r.Range(horizon + 120, kH - 40);
    Tuft(cr, x, y, 34, Hex("4a7a9a"));
    if (i % 3 == 0) {
      Glow(cr, x, y - 34, 30, Hex("c8b8ff"), 0.6);
      Flower(cr, x, y - 34, 11, Hex("d6c4ff"));
    }
  }
  for (int i = 0; i < 18; ++i) Firefly(cr, c.r.Range(40, kW - 40), c.r.Range(horizon - 100, kH - 200), c.r.Range(3, 6), Hex("fff08a"));
  // a lantern post on the right
  const double lx = 930, lb = 1500;
  GroundShadow(cr, lx, lb, 70, 16, 0.4);
  RoundRect(cr, lx - 8, lb - 460, 16, 460, 6);
  Shape(cr, Hex("3a3560"), 3);
  Glow(cr, lx, lb - 500, 150, Hex("ffd060"), 0.5);
  RoundRect(cr, lx - 34, lb - 540, 68, 80, 14);
  Shape(cr, Hex("fff0a0"), 4);
  cairo_move_to(cr, lx - 46, lb - 536);
  cairo_line_to(cr, lx, lb - 580);
  cairo_line_to(cr, lx + 46, lb - 536);
  cairo_close_path(cr);
  Shape(cr, Hex("3a3560"), 3);
}

void Forest(Ctx& c) {
  cairo_t* cr = c.cr;
  const double horizon = 1240;
  Sky(cr, horizon, {{0, Mix(Hex("bfe8d8"), c.tint, 0.12)}, {0.6, Hex("e0f4e0")}, {1, Hex("f4f8e0")}});
  // three rows of trees, fading into the mist with distance; a band of
  // undergrowth at the foot of each row
  const Color rows[] = {Hex("b8dcc8"), Hex("8cc4a8"), Hex("6aa88a")};
  const int counts[] = {9, 6, 4};
  for (int row = 0; row < 3; ++row) {
    const int n = counts[row];
    const double foot = horizon - 80 + row * 40;
    for (int i = 0; i < n; ++i) {
      const double x = (i + 0.5 + (row % 2) * 0.3) * kW / n + c.r.Range(-40, 40), w = (26 + row * 22) * c.r.Range(0.8, 1.2);
      cairo_move_to(cr, x - w * 1.2, foot);
      cairo_curve_to(cr, x - w * 0.6, foot - 30, x - w * 0.5, foot - 120, x - w * 0.45, foot - 300);
      cairo_line_to(cr, x - w * 0.35, -10);
      cairo_line_to(cr, x + w * 0.35, -10);
      cairo_line_to(cr, x + w * 0.45, foot - 300);
      cairo_curve_to(cr, x + w * 0.5, foot - 120, x + w * 0.6, foot - 30, x + w * 1.2, foot);
      cairo_close_path(cr);
      SetColor(cr, Mix(rows[row], Hex("7a6a5a"), 0.12 + row * 0.18));
      cairo_fill(cr);
      if (row > 0) {  // a branch or two reaching out
        for (int b = 0; b < 2; ++b) {
          const double by = c.r.Range(260, foot - 400), side = (b % 2) ? 1 : -1;
          cairo_move_to(cr, x + side * w * 0.3, by);
          cairo_curve_to(cr, x + side * w * 1.2, by - 30, x + side * w * 1.8, by - 70, x + side * w * 2.4, by - 140);
          Line(cr, Mix(rows[row], Hex("7a6a5a"), 0.12 + row * 0.18), 6 + row * 3);
          Ellipse(cr, x + side * w * 2.4, by - 150, 40 + row * 16, 30 + row * 10);
          SetColor(cr, Mix(rows[row], Hex("6fb88a"), 0.5));
          cairo_fill(cr);
        }
      }
    }
    for (int k = 0; k < 12; ++k) Ellipse(cr, k * 100 + c.r.Range(-20, 20), foot + 10, 80 + row * 10, 50 + row * 12);
    SetColor(cr, Mix(rows[row], Hex("6fb88a"), 0.45));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, kW, horizon + 40);
    SetColor(cr, WithAlpha(Hex("e8f8ec"), 0.3));
    cairo_fill(cr);
  }
  // sun rays slanting through the leaves
  for (int k = 0; k < 5; ++k) Beam(cr, 300 + k * 160, 150, 60, 120 + k * 230, horizon + 300, 260, Hex("fff8d0"), 0.3);
  // the canopy overhead, leaves in two depths
  for (int i = 0; i < 14; ++i) Ellipse(cr, i * 85 - 20, 150 + (i % 3) * 40, 110, 90);
  UnionShape(cr, Hex("8ccfa0"), Hex("74bc8c"), Hex("5f9f78"), 3);
  for (int i = 0; i < 14; ++i) Ellipse(cr, i * 90 + 20, 40 + (i % 2) * 40, 120, 100);
  UnionShape(cr, Hex("5fae7e"), Hex("4f9a70"), Hex("3f7a5a"), 3);
  for (int i = 0; i < 40; ++i) {
    const double lx = c.r.Range(0, kW), ly = c.r.Range(10, 220);
    cairo_save(cr);
    cairo_translate(cr, lx, ly);
    cairo_rotate(cr, c.r.Range(-0.6, 0.6));
    Ellipse(cr, 0, 0, 20, 10);
    cairo_restore(cr);
    SetColor(cr, WithAlpha(Hex("b8ecc0"), 0.55));
    cairo_fill(cr);
  }
  // the forest floor and a path winding away into it
  Hills(cr, horizon, 20, 1.5, 0.5, Hex("8ccf88"), Hex("74bc78"));
  cairo_move_to(cr, 480, horizon);
  cairo_curve_to(cr, 420, horizon + 200, 700, horizon + 300, 620, kH);
  cairo_line_to(cr, 260, kH);
  cairo_curve_to(cr, 400, horizon + 340, 380, horizon + 160, 460, horizon);
  cairo_close_path(cr);
  FillStops(cr, horizon, kH, {{0, Hex("e0c8a0")}, {1, Hex("f0d8b0")}});
  cairo_rectangle(cr, 0, horizon, kW, kH - horizon);
  FillStops(cr, horizon, kH, {{0, WithAlpha(Hex("fff8d0"), 0.0)}, {0.5, WithAlpha(Hex("fff8d0"), 0.15)}, {1, WithAlpha(Hex("fff8d0"), 0)}});
  // a great tree on the left with a round fairy door
  const double tx = 90;
  cairo_move_to(cr, tx - 200, 1600);
  cairo_curve_to(cr, tx - 120, 1560, tx - 110, 1400, tx - 110, 1200);
  cairo_line_to(cr, tx - 110, -10);
  cairo_line_to(cr, tx + 120, -10);
  cairo_line_to(cr, tx + 120, 1200);
  cairo_curve_to(cr, tx + 120, 1420, tx + 160, 1540, tx + 260, 1600);
  cairo_close_path(cr);
  Shape(cr, Hex("a07a5a"), 5);
  for (int k = 0; k < 6; ++k) {
    cairo_move_to(cr, tx - 80 + k * 34, 40);
    cairo_curve_to(cr, tx - 70 + k * 34, 500, tx - 90 + k * 34, 900, tx - 80 + k * 34, 1300);
  }
  Line(cr, WithAlpha(Hex("7a5a40"), 0.35), 4);
  cairo_new_sub_path(cr);
  cairo_arc(cr, tx + 10, 1420, 70, M_PI, 2 * M_PI);
  cairo_line_to(cr, tx + 80, 1540);
  cairo_line_to(cr, tx - 60, 1540);
  cairo_close_path(cr);
  Shape(cr, Hex("ff9fc0"), 5);
  cairo_move_to(cr, tx + 10, 1350);
  cairo_line_to(cr, tx + 10, 1540);
  Line(cr, Hex("d87aa0"), 4);
  Ellipse(cr, tx + 50, 1470, 8, 8);
  Shape(cr, Hex("ffe58a"), 2);
  Glow(cr, tx + 150, 1380, 40, Hex("ffd060"), 0.7);  // a lantern by the door
  RoundRect(cr, tx + 136, 1364, 28, 36, 8);
  Shape(cr, Hex("fff0a0"), 3);
  // mushrooms and ferns at the front
  Mushroom(cr, 300, 1640, 150, Hex("ff6f7f"));
  Mushroom(cr, 400, 1690, 90, Hex("ffb36b"));
  Mushroom(cr, 880, 1560, 130, Hex("ff8fb1"));
  Bush(cr, 960, 1820, 190, Hex("5fae74"), Hex("fff0a0"), c.r);
  Bush(cr, 120, 1900, 170, Hex("5fae74"), Hex("ffc2d8"), c.r);
  for (int i = 0; i < 26; ++i) {
    const double x = c.r.Uniform() < 0.5 ? c.r.Range(230, 330) : c.r.Range(760, kW);
    Tuft(cr, x, c.r.Range(horizon + 80, kH), 34, Hex("5fae74"));
  }
  for (int i = 0; i < 8; ++i) Flower(cr, c.r.Range(700, kW - 40), c.r.Range(horizon + 100, 1700), 11, Hex(i % 2 ? "ffffff" : "d6c4ff"));
  for (int i = 0; i < 24; ++i) Firefly(cr, c.r.Range(0, kW), c.r.Range(400, kH - 200), c.r.Range(3, 6), Hex("fff8a0"));
  Vignette(cr, Hex("2f5a48"), 0.3);
}

}  // namespace artgen::scene
