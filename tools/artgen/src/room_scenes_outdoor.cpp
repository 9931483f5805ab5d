// The outdoor backgrounds: a sky, layers of land that pale with distance, and
// a clear stretch of ground at the front where the dolls stand.
#include <algorithm>
#include <cmath>
#include <vector>
#include <tuple>

#include "tools/artgen/src/room_scene_kit.h"

namespace artgen::scene {
namespace {

// Fills the full width from the top edge down to bottom. The stops are fractions of that height, 0
// at the top and 1 at bottom, so in the garden, where bottom is 1180, a stop at 0.7 falls at y
// 826. Anything lower is left unpainted and must be covered by land drawn later. The two scenes
// without a skyline pass kH instead and so fill the whole picture.
void Sky(cairo_t* cr, double bottom, std::initializer_list<std::pair<double, Color>> stops) {
  cairo_rectangle(cr, 0, 0, kW, bottom);
  FillStops(cr, 0, bottom, stops);
}

// The halo goes down first, at four times the radius, so that the disc lies on top of it. A sun of
// radius 80 therefore lights a circle of radius 320.
void Sun(cairo_t* cr, double x, double y, double r) {
  Glow(cr, x, y, r * 4, Hex("fff3c4"), 0.6);
  Ellipse(cr, x, y, r, r);
  FillRadial(cr, Hex("fffbe6"), Hex("ffe27a"), x, y, r);
  // Cairo keeps one current path per context, and a new rectangle or ellipse is added to whatever
  // is still there. Emptying it keeps the disc's outline from becoming part of the next shape.
  cairo_new_path(cr);
}

// Far birds: little gull wings.
void Birds(cairo_t* cr, Rand& r, int n, double x0, double y0, double x1, double y1, Color c) {
  // A bird takes three draws from r, in the order x, y, size. The generator comes in by reference
  // and is the one the scene goes on using, so an added or dropped draw moves the random items
  // that follow. A count of zero draws nothing.
  for (int i = 0; i < n; ++i) {
    const double x = r.Range(x0, x1), y = r.Range(y0, y1), s = r.Range(12, 22);
    // x is the body and s the length of one wing, so a bird spans 24 to 44 pixels. Both wings
    // return to the same y at the body, which makes the dip between them.
    cairo_move_to(cr, x - s, y);
    cairo_curve_to(cr, x - s * 0.6, y - s * 0.6, x - s * 0.2, y - s * 0.5, x, y);
    cairo_curve_to(cr, x + s * 0.2, y - s * 0.5, x + s * 0.6, y - s * 0.6, x + s, y);
    Line(cr, c, 4);
  }
}

// A butterfly with two pairs of round wings.
void Butterfly(cairo_t* cr, double x, double y, double s, Color c) {
  // The four wings are only collected here, mirrored by side, and then painted together by the
  // single UnionShape call. The upper pair is the larger, reaching a full s out from the body.
  for (int side : {-1, 1}) {
    Ellipse(cr, x + side * s * 0.5, y - s * 0.3, s * 0.5, s * 0.42);
    Ellipse(cr, x + side * s * 0.4, y + s * 0.3, s * 0.34, s * 0.3);
  }
  UnionShape(cr, Lighter(c, 0.3), c, Darker(c, 0.35), 2);
  // The body comes after the wings because it has to cover the seam where the left and right pairs
  // meet.
  RoundRect(cr, x - 3, y - s * 0.5, 6, s, 3);
  SetColor(cr, Hex("6d4a5a"));
  cairo_fill(cr);
}

// Grass tufts: a few blades fanning up from (x, y).
void Tuft(cairo_t* cr, double x, double y, double s, Color c) {
  // Roots are spaced 0.12 s apart but tips 0.45 s apart, which is what spreads the blades. With s
  // at 30 that is 3.6 pixels at the ground and 13.5 at the top. The five blades form one path and
  // share the stroke after the loop.
  for (int k = -2; k <= 2; ++k) {
    cairo_move_to(cr, x + k * s * 0.12, y);
    cairo_curve_to(cr, x + k * s * 0.15, y - s * 0.5, x + k * s * 0.35, y - s * 0.8, x + k * s * 0.45, y - s);
  }
  // The stroke scales with the tuft but is held at 2 pixels or more, so thin blades stay visible.
  // A size of 30 gives 2.4, and anything below 25 gets the minimum.
  Line(cr, c, std::max(2.0, s * 0.08));
}

// A flat stepping stone seen at a slant.
void Stone(cairo_t* cr, double x, double y, double rx, double ry, Color c) {
  // The same ellipse is painted twice, first dark and lowered by a third of its height. The stone
  // then hides all but a crescent along the lower edge, which reads as its thickness.
  Ellipse(cr, x, y + ry * 0.35, rx, ry);
  SetColor(cr, WithAlpha(Darker(c, 0.4), 0.35));
  cairo_fill(cr);
  Ellipse(cr, x, y, rx, ry);
  Shape(cr, c, 3);
}

// A round bush speckled with flowers.
void Bush(cairo_t* cr, double x, double base, double s, Color leaf, Color bloom, Rand& r) {
  // The three lobes are gathered and outlined as one shape. x is the middle of the bush, and base
  // is close to its foot: the side lobes dip 0.05 to 0.07 s below it, while the top lobe rises to
  // 1.15 s above. Allow for that when standing a bush behind something.
  Ellipse(cr, x - s * 0.45, base - s * 0.35, s * 0.5, s * 0.4);
  Ellipse(cr, x + s * 0.45, base - s * 0.35, s * 0.5, s * 0.42);
  Ellipse(cr, x, base - s * 0.6, s * 0.6, s * 0.55);
  UnionShape(cr, Lighter(leaf, 0.25), Darker(leaf, 0.1), Darker(leaf, 0.4), 3);
  // The flowers stay within 0.8 s sideways and between 0.25 and 0.9 s above the base, inside the
  // lobes. The loop uses eighteen draws from r per bush.
  for (int i = 0; i < 9; ++i) Flower(cr, x + r.Range(-0.8, 0.8) * s, base - s * r.Range(0.25, 0.9), s * 0.1, bloom);
}

// A tall tulip with two leaves.
void Tulip(cairo_t* cr, double x, double base, double h, Color c) {
  // Stem, leaves and flower are painted in that order so that the bloom hides the top of the stem.
  // The stem's two control points lean 4 pixels to opposite sides, giving a slight S whatever the
  // height.
  cairo_move_to(cr, x, base);
  cairo_curve_to(cr, x + 4, base - h * 0.4, x - 4, base - h * 0.7, x, base - h);
  Line(cr, Hex("6fbf7e"), 5);
  // One leaf is described with s as its direction and then mirrored. It leaves the foot of the
  // stem, bulges to 0.3 h sideways and comes to a point 0.6 h up, then returns along the stem to
  // the same foot.
  for (int s : {-1, 1}) {
    cairo_move_to(cr, x, base);
    cairo_curve_to(cr, x + s * h * 0.3, base - h * 0.2, x + s * h * 0.3, base - h * 0.45, x + s * h * 0.18, base - h * 0.6);
    cairo_curve_to(cr, x + s * h * 0.08, base - h * 0.4, x + s * 4, base - h * 0.2, x, base);
    Shape(cr, Hex("8fd6a0"), 2);
  }
  const double y = base - h;
  // The cup's rim is a zigzag with three points, the middle one slightly higher at 0.18 h against
  // 0.16 h. The whole flower therefore stands 1.18 h above base, for example 153 pixels for an h
  // of 130.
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
  // The trunk is fourteen stacked pieces. pt gives the point a fraction t of the way up: a
  // straight line from root to crown, pushed right by a half sine wave of up to 40 pixels. The
  // sine is zero at both ends, so the trunk still meets (x, base) and (cx, cy). On the beach,
  // halfway up, x is 145 + 40 = 185 and y is 1090.
  for (int k = 0; k < 14; ++k) {  // ringed trunk, thinner towards the top
    const double t0 = k / 14.0, t1 = (k + 1) / 14.0;
    auto pt = [&](double t) {
      return std::pair{x + (cx - x) * t + std::sin(t * M_PI) * 40, base + (cy - base) * t};
    };
    auto [ax, ay] = pt(t0);
    auto [bx, by] = pt(t1);
    // w is half the width, falling from 24 at the root to about 14.7 in the last piece. The upper
    // edge of a piece is 3 pixels narrower on each side, while the next piece starts less than 1
    // narrower, and this small step is what makes the rings.
    const double w = 24 - 10 * t0;
    cairo_move_to(cr, ax - w, ay);
    cairo_line_to(cr, ax + w, ay);
    cairo_line_to(cr, bx + w - 3, by);
    cairo_line_to(cr, bx - w + 3, by);
    cairo_close_path(cr);
    Shape(cr, k % 2 ? Hex("d9a070") : Hex("c98f60"), 2);
  }
  for (int i = 0; i < 7; ++i) {
    // Angles are negative because y grows downwards. They sweep from just above the right-hand
    // horizontal (i = 0), through straight up (i = 3), to the left; the extra 0.2 for the later
    // ones turns them back towards the top.
    const double a = -M_PI * (0.02 + i * 0.16) + (i > 3 ? 0.2 : 0);
    // The tip's height is flattened to 0.6 and then dropped by 0.45 of the frond's length, while
    // the midpoint below is lifted by 0.15. That rise and fall makes the frond arch and droop.
    // With a length of 300, even the frond aimed straight up ends only 45 pixels above the crown.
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
  // The nuts are painted last because they cover the point where the fronds meet the trunk.
  for (int k = 0; k < 3; ++k) {
    Ellipse(cr, cx - 20 + k * 22, cy + 22 + (k % 2) * 10, 16, 16);
    Shape(cr, Hex("a0704a"), 2);
  }
}

// A two-tiered mushroom with white spots.
void Mushroom(cairo_t* cr, double x, double base, double s, Color cap) {
  // Painted from the ground up: shadow, stem, cap, spots. The stem reaches 0.55 s above the base,
  // but the cap's underside hangs to about 0.44 s in the middle, so the cap hides the stem's flat
  // top. For s at 150 the overlap is about 16 pixels.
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
  // Offsets and radii are fractions of s, so the spots grow with the mushroom. The numbers must
  // all be written as doubles: a plain 0 would make a tuple of another type, and the braced list
  // would no longer compile.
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

// A cottage with a thick snow roof, a lit window or two and a chimney.
void Cottage(cairo_t* cr, double x, double base, double w, Color wall, Color roof, bool snow) {
  // Here x is the left wall, not the middle as it is for a bush or a mushroom, and the walls are
  // 0.62 w high. The chimney is painted before the roof because its lower end reaches 0.12 w above
  // the wall top, well inside the roof, which then covers it.
  const double h = w * 0.62;
  RoundRect(cr, x + w * 0.62, base - h - w * 0.42, w * 0.14, w * 0.3, 4);
  Shape(cr, Hex("c98f7a"), 3);
  cairo_rectangle(cr, x, base - h, w, h);
  Shape(cr, wall, 3);
  // The windows start at 0.16 w and 0.62 w and are 0.22 w wide, which leaves 0.16 w of wall on
  // either side. The light is put down before the pane so that it spreads over the wall without
  // washing out the frame.
  for (int k = 0; k < 2; ++k) {
    const double wx = x + w * (0.16 + 0.46 * k), wy = base - h * 0.7;
    Glow(cr, wx + w * 0.11, wy + h * 0.18, w * 0.35, Hex("ffd060"), 0.35);
    RoundRect(cr, wx, wy, w * 0.22, h * 0.36, 4);
    Shape(cr, Hex("ffe27a"), 3);
    cairo_move_to(cr, wx + w * 0.11, wy);
    cairo_line_to(cr, wx + w * 0.11, wy + h * 0.36);
    Line(cr, Darker(wall, 0.3), 3);
  }
  cairo_move_to(cr, x - w * 0.12, base - h + 4);
  cairo_line_to(cr, x + w / 2, base - h - w * 0.45);
  cairo_line_to(cr, x + w * 1.12, base - h + 4);
  cairo_close_path(cr);
  Shape(cr, roof, 3);
  if (snow) {
    // a cap of snow over the top of the roof, its lower edge in soft lumps
    const double ax = x + w / 2, ay = base - h - w * 0.5, t = 0.72;
    // The edge of the snow lies 0.72 of the way from its peak to a point just outside the eaves,
    // so the cap keeps the roof's slope. For a cottage at x 120, base 1190, width 180, the peak is
    // (210, 988.4), the left end about (124.5, 1059) and the right end about 295.5. The snow's
    // peak is 0.05 w above the roof's, which gives it thickness.
    const double lx = ax + (x - w * 0.16 - ax) * t, ly = ay + (base - h + 8 - ay) * t;
    const double rx = ax + (x + w * 1.16 - ax) * t;
    cairo_move_to(cr, lx, ly);
    cairo_line_to(cr, ax, ay);
    cairo_line_to(cr, rx, ly);
    // The outline has arrived at the right end, so the lumpy edge is walked from right to left.
    // Counting upwards instead would send a line back across the cap. Odd points hang 14 pixels
    // down and even ones 4.
    for (int k = 5; k >= 0; --k) {
      const double sx = lx + (rx - lx) * k / 5, sy = ly + (k % 2 ? 14 : 4);
      cairo_line_to(cr, sx, sy);
    }
    cairo_close_path(cr);
    Shape(cr, Hex("ffffff"), 3);
    // The chimney's own cap is 0.02 w wider than the chimney on both sides and covers its top
    // edge.
    RoundRect(cr, x + w * 0.6, base - h - w * 0.46, w * 0.18, w * 0.07, w * 0.03);
    SetColor(cr, Hex("ffffff"));
    cairo_fill(cr);
  }
}

// A round-bellied snowman with a scarf, a hat and stick arms.
void Snowman(cairo_t* cr, double x, double base, double s) {
  GroundShadow(cr, x, base, s * 0.7, s * 0.12, 0.35);
  // The arms come before the body so that the balls cover their inner ends. The arm and its twig
  // are two separate lines in one path, stroked together.
  for (double a : {-1.0, 1.0}) {
    cairo_move_to(cr, x + a * s * 0.3, base - s * 0.95);
    cairo_line_to(cr, x + a * s * 0.75, base - s * 1.2);
    cairo_move_to(cr, x + a * s * 0.62, base - s * 1.13);
    cairo_line_to(cr, x + a * s * 0.7, base - s * 1.3);
    Line(cr, Hex("9a6a50"), s * 0.05);
  }
  const double r[] = {s * 0.5, s * 0.38, s * 0.28};
  // The balls are stacked from the ground up, each sunk 0.08 s into the one below. For s at 230
  // the radii are 115, 87.4 and 64.4, and the centres lie 115, 299 and 432.4 above the base. The
  // buttons, face, scarf and hat are placed from these two arrays, so a changed radius carries
  // them along.
  const double cy[] = {base - r[0], base - 2 * r[0] - r[1] + s * 0.08, base - 2 * r[0] - 2 * r[1] - r[2] + s * 0.16};
  // Drawing from the bottom ball upwards lets an upper ball overlap the lower one. The pale blue
  // patch is set down and to the right, which puts the light at the upper left.
  for (int k = 0; k < 3; ++k) {
    Ellipse(cr, x, cy[k], r[k], r[k] * 0.95);
    Shape(cr, Hex("f4f8ff"), 4);
    Ellipse(cr, x + r[k] * 0.3, cy[k] + r[k] * 0.3, r[k] * 0.6, r[k] * 0.5);
    SetColor(cr, WithAlpha(Hex("c8d8f0"), 0.35));
    cairo_fill(cr);
  }
  for (int k = 0; k < 3; ++k) {
    Ellipse(cr, x, cy[1] - r[1] * 0.4 + k * r[1] * 0.4, s * 0.04, s * 0.04);
    SetColor(cr, Hex("4a3f55"));
    cairo_fill(cr);
  }
  for (int e : {-1, 1}) {
    Ellipse(cr, x + e * r[2] * 0.35, cy[2] - r[2] * 0.15, s * 0.035, s * 0.035);
    SetColor(cr, Hex("4a3f55"));
    cairo_fill(cr);
  }
  cairo_move_to(cr, x, cy[2]);
  cairo_line_to(cr, x + s * 0.28, cy[2] + s * 0.05);
  cairo_line_to(cr, x, cy[2] + s * 0.1);
  cairo_close_path(cr);
  Shape(cr, Hex("ffa04a"), 2);
  // The scarf goes over the seam between the middle ball and the head, so it must follow both. Its
  // hanging end is a second bar, placed right of the middle.
  RoundRect(cr, x - r[1] * 0.9, cy[1] - r[1] - s * 0.02, r[1] * 1.8, s * 0.12, s * 0.05);
  Shape(cr, Hex("ff6f8f"), 3);
  RoundRect(cr, x + r[1] * 0.3, cy[1] - r[1], s * 0.12, s * 0.36, s * 0.04);
  Shape(cr, Hex("ff6f8f"), 3);
  // Brim first, then the crown of the hat standing in it, then the ribbon across the crown. In
  // another order the crown would hide the ribbon.
  RoundRect(cr, x - r[2] * 0.95, cy[2] - r[2] * 0.82, r[2] * 1.9, s * 0.06, s * 0.03);
  Shape(cr, Hex("5a4a7a"), 3);
  RoundRect(cr, x - r[2] * 0.6, cy[2] - r[2] * 0.8 - s * 0.3, r[2] * 1.2, s * 0.32, s * 0.04);
  Shape(cr, Hex("5a4a7a"), 3);
  RoundRect(cr, x - r[2] * 0.6, cy[2] - r[2] * 0.8 - s * 0.1, r[2] * 1.2, s * 0.06, 0);
  SetColor(cr, Hex("ff8fb1"));
  cairo_fill(cr);
}

// A street lamp with a warm glow.
void Lamp(cairo_t* cr, double x, double base, double h, Color post, Color light) {
  // Only the post follows h; the foot, lantern and cap have fixed sizes in pixels. The cap's point
  // is 118 above the top of the post, so a lamp with h at 380 is 498 tall.
  GroundShadow(cr, x, base, 70, 14, 0.35);
  RoundRect(cr, x - 9, base - h, 18, h, 6);
  Shape(cr, post, 3);
  RoundRect(cr, x - 26, base - 30, 52, 30, 8);
  Shape(cr, post, 3);
  // The glow falls between post and lantern: it lights the top of the post, and the lantern is
  // then painted over it.
  Glow(cr, x, base - h - 40, 160, light, 0.55);
  RoundRect(cr, x - 32, base - h - 80, 64, 80, 14);
  Shape(cr, Lighter(light, 0.5), 4);
  cairo_move_to(cr, x - 46, base - h - 76);
  cairo_line_to(cr, x, base - h - 118);
  cairo_line_to(cr, x + 46, base - h - 76);
  cairo_close_path(cr);
  Shape(cr, post, 3);
}

// Branching coral: a stem that forks twice, with round tips.
void Coral(cairo_t* cr, double x, double base, double s, Color c, Rand& r) {
  // Branches wait on a stack instead of in recursive calls. An entry holds a start point, an
  // angle, a length and a depth, and -M_PI / 2 points up because y grows downwards. Depths 0, 1
  // and 2 fork, giving 1 + 2 + 4 + 8 = 15 pieces and eight tips.
  std::vector<std::tuple<double, double, double, double, int>> todo = {{x, base, -M_PI / 2, s, 0}};
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  std::vector<std::pair<double, double>> tips;
  while (!todo.empty()) {
    // The entry is copied out before it is popped. A reference would point into the removed
    // element, and the pushes below may move the vector's storage.
    auto [bx, by, a, len, depth] = todo.back();
    todo.pop_back();
    const double ex = bx + len * std::cos(a), ey = by + len * std::sin(a);
    cairo_move_to(cr, bx, by);
    cairo_curve_to(cr, bx + len * 0.3 * std::cos(a + 0.3), by + len * 0.3 * std::sin(a + 0.3), ex - len * 0.3 * std::cos(a - 0.3),
                   ey - len * 0.3 * std::sin(a - 0.3), ex, ey);
    // The same curve is stroked twice, first darker and 4 pixels wider, which leaves a rim of 2
    // pixels on both sides. For s at 260 the stem's coloured stroke is 52 wide and the last twigs'
    // 16.9. The path is built again for the second stroke.
    Line(cr, Darker(c, 0.3), (40 - depth * 9) * s / 200 + 4);
    cairo_move_to(cr, bx, by);
    cairo_curve_to(cr, bx + len * 0.3 * std::cos(a + 0.3), by + len * 0.3 * std::sin(a + 0.3), ex - len * 0.3 * std::cos(a - 0.3),
                   ey - len * 0.3 * std::sin(a - 0.3), ex, ey);
    Line(cr, c, (40 - depth * 9) * s / 200);
    if (depth < 3) {
      // A child has 0.62 of its parent's length, so 260 becomes about 161, 100 and 62. The last
      // one pushed is taken first, so the right-hand side is finished before the left. That order
      // decides both the overlaps and which branch receives which random angle.
      todo.push_back({ex, ey, a - r.Range(0.3, 0.6), len * 0.62, depth + 1});
      todo.push_back({ex, ey, a + r.Range(0.3, 0.6), len * 0.62, depth + 1});
    } else {
      tips.push_back({ex, ey});
    }
  }
  // The tips are kept back until the branches are done, so that no later branch can cross a tip.
  for (auto [tx, ty] : tips) {
    Ellipse(cr, tx, ty, s * 0.035, s * 0.035);
    SetColor(cr, Lighter(c, 0.4));
    cairo_fill(cr);
  }
}

// A little fish facing left or right.
void Fish(cairo_t* cr, double x, double y, double s, Color c, int dir) {
  // The fish is drawn around (0, 0) facing left, with the eye at -0.32 s and the tail on the
  // right. A dir of 1 keeps it so and -1 mirrors it to face right. It must not be 0, since a scale
  // of zero cannot be inverted and puts the cairo context into an error state.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, dir, 1);
  cairo_move_to(cr, s * 0.5, 0);
  cairo_line_to(cr, s * 0.95, -s * 0.35);
  cairo_line_to(cr, s * 0.9, s * 0.35);
  cairo_close_path(cr);
  // The tail is painted before the body, whose edge at 0.6 s covers the tail's point at 0.5 s.
  Shape(cr, Darker(c, 0.1), 2);
  Ellipse(cr, 0, 0, s * 0.6, s * 0.36);
  Shape(cr, c, 2);
  cairo_move_to(cr, s * 0.05, -s * 0.34);
  cairo_curve_to(cr, s * 0.15, -s * 0.1, s * 0.15, s * 0.1, s * 0.05, s * 0.34);
  Line(cr, WithAlpha(Hex("ffffff"), 0.8), s * 0.1);
  Ellipse(cr, -s * 0.32, -s * 0.06, s * 0.07, s * 0.07);
  SetColor(cr, Hex("3a2f45"));
  cairo_fill(cr);
  cairo_restore(cr);
}

// A lollipop on a stick: a swirl of two colours.
void Lollipop(cairo_t* cr, double x, double base, double h, double r, Color a, Color b) {
  // h is the height of the stick alone. The disc's centre sits 0.8 r above it, so the disc hides
  // the last 0.2 r of the stick.
  RoundRect(cr, x - 8, base - h, 16, h, 6);
  Shape(cr, Hex("ffffff"), 3);
  Ellipse(cr, x, base - h - r * 0.8, r, r);
  Shape(cr, a, 4);
  cairo_save(cr);
  // The disc is outlined a second time to serve as a clip. The swirl is a thick line that runs out
  // to the rim, and the clip cuts off what would spill over. The restore below lifts the clip
  // before the highlight and the bow are drawn.
  Ellipse(cr, x, base - h - r * 0.8, r, r);
  cairo_clip(cr);
  cairo_move_to(cr, x, base - h - r * 0.8);
  // The angle runs to 6 pi, three full turns, while the radius grows evenly from 0 to r. Steps of
  // 0.15 give about 126 short straight pieces, enough to look round.
  for (double t = 0; t < 6 * M_PI; t += 0.15) {
    const double rr = r * t / (6 * M_PI);
    cairo_line_to(cr, x + rr * std::cos(t), base - h - r * 0.8 + rr * std::sin(t));
  }
  Line(cr, b, r * 0.16);
  cairo_restore(cr);
  Ellipse(cr, x - r * 0.4, base - h - r * 1.2, r * 0.22, r * 0.14);
  SetColor(cr, WithAlpha(Hex("ffffff"), 0.7));
  cairo_fill(cr);
  RoundRect(cr, x - r * 0.3, base - h + r * 0.05, r * 0.6, r * 0.14, r * 0.07);  // a bow on the stick
  Shape(cr, b, 2);
}

// A candy cane stuck in the ground, striped.
void CandyCane(cairo_t* cr, double x, double base, double h, Color stripe) {
  // The cane's centre line is kept as a function because it is stroked three times. It rises from
  // (x, base), bends over to the right on a radius of 50 and ends at x + 100, so x is the straight
  // leg and not the middle of the cane.
  auto path = [&]() {
    cairo_move_to(cr, x, base);
    cairo_line_to(cr, x, base - h + 60);
    cairo_arc(cr, x + 50, base - h + 60, 50, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + 100, base - h + 110);
  };
  path();
  // A dark stroke of 40 below a white one of 32 leaves a rim of 4 pixels on each side.
  Line(cr, Darker(stripe, 0.35), 40);
  path();
  Line(cr, Hex("ffffff"), 32);
  path();
  const double dash[] = {22, 22};
  // The stripes are a dashed stroke of the same width over the white one, 22 pixels on and 22 off,
  // so they follow the bend by themselves. The dash pattern belongs to the context and is cleared
  // afterwards, otherwise later lines would be broken up too.
  cairo_set_dash(cr, dash, 2, 0);
  Line(cr, stripe, 32);
  cairo_set_dash(cr, nullptr, 0, 0);
}

// A gumdrop with sugar sparkles.
void Gumdrop(cairo_t* cr, double x, double base, double s, Color c) {
  // s is half the width. The control points are 1.4 s up, but the curve reaches only three
  // quarters of that, so a gumdrop is about 1.05 s tall: 73.5 pixels for an s of 70.
  cairo_move_to(cr, x - s, base);
  cairo_curve_to(cr, x - s, base - s * 1.4, x + s, base - s * 1.4, x + s, base);
  cairo_close_path(cr);
  Shape(cr, c, 3);
  for (int k = 0; k < 5; ++k) {
    // (k * 37) % 5 runs through 0, 2, 4, 1, 3, so the grains sit at 0.3, 0.5, 0.7, 0.4 and 0.6 of
    // s. This looks scattered without using the random generator.
    Ellipse(cr, x - s * 0.5 + k * s * 0.25, base - s * (0.3 + 0.5 * ((k * 37) % 5) / 5.0), 3, 3);
    SetColor(cr, WithAlpha(Hex("ffffff"), 0.9));
    cairo_fill(cr);
  }
}

// The candy shop: a gingerbread house with icing on the roof, a striped
// awning over a window of sweets and a round sign.
void CandyHouse(cairo_t* cr, double x, double base, double w) {
  // x is the left wall and w its width; the roof overhangs by 40 pixels on both sides. Wall, roof,
  // door, window and sign follow w, while the strokes, dots on the roof and icing steps keep fixed
  // sizes.
  const double h = w * 0.75;
  GroundShadow(cr, x + w / 2, base, w * 0.7, 30, 0.3);
  cairo_rectangle(cr, x, base - h, w, h);
  Shape(cr, Hex("d9965a"), 4);
  for (double by = base - h + 30; by < base; by += 46) {  // icing trim lines
    cairo_move_to(cr, x + 10, by);
    // Points start 10 pixels in and are 20 apart, so (bx - x) / 20 is 0.5, 1.5, 2.5 and so on.
    // Cutting it to a whole number gives the point's index, and the odd ones drop by 6 to make the
    // zigzag. The rows are collected and stroked together after the loop, so their
    // half-transparent lines have one even tone.
    for (double bx = x + 10; bx <= x + w - 10; bx += 20) cairo_line_to(cr, bx, by + ((static_cast<int>((bx - x) / 20)) % 2 ? 6 : 0));
  }
  Line(cr, WithAlpha(Hex("ffffff"), 0.5), 3);
  cairo_move_to(cr, x - 40, base - h + 10);
  cairo_line_to(cr, x + w / 2, base - h - w * 0.5);
  cairo_line_to(cr, x + w + 40, base - h + 10);
  cairo_close_path(cr);
  Shape(cr, Hex("ff8fb1"), 4);
  cairo_move_to(cr, x - 40, base - h + 10);
  // The icing crosses the full width of the eaves, w + 80, in twelve steps, with odd points 26
  // pixels lower. It begins and ends on even points, at the corners of the roof.
  for (int k = 0; k <= 12; ++k) {
    const double t = k / 12.0, ex = x - 40 + (w + 80) * t;
    cairo_line_to(cr, ex, base - h + 10 + (k % 2 ? 26 : 0));
  }
  Line(cr, Hex("ffffff"), 14);
  for (int k = 0; k < 6; ++k) {
    // The distance from the middle, k - 2.5, pushes the outer sweets down so that the row bends
    // with the roof. For w at 360 the two middle ones are 43.2 pixels higher than the two at the
    // ends.
    Ellipse(cr, x + w * (0.15 + 0.14 * k), base - h - w * 0.1 + std::abs(k - 2.5) * w * 0.06, 12, 12);
    SetColor(cr, Hex(k % 2 ? "fff0a0" : "b3dcff"));
    cairo_fill(cr);
  }
  // the door and the shop window with its awning
  RoundRect(cr, x + w * 0.62, base - h * 0.62, w * 0.24, h * 0.62, w * 0.12);
  Shape(cr, Hex("ff6f8f"), 4);
  Ellipse(cr, x + w * 0.66, base - h * 0.3, 7, 7);
  Shape(cr, Hex("ffe58a"), 2);
  RoundRect(cr, x + w * 0.1, base - h * 0.55, w * 0.42, h * 0.35, 10);
  Shape(cr, Hex("fff4f8"), 4);
  for (int k = 0; k < 4; ++k) {
    Ellipse(cr, x + w * (0.16 + k * 0.1), base - h * 0.28, w * 0.04, w * 0.04);
    SetColor(cr, Hex(k % 2 ? "b5ecd4" : "ffb7cf"));
    cairo_fill(cr);
  }
  // Six stripes of 0.085 w run from 0.06 w to 0.57 w, slightly past both sides of the window,
  // which spans 0.1 to 0.52 w. They are painted after the window and its sweets, so the scallops
  // hang in front of the glass.
  for (int k = 0; k < 6; ++k) {
    const double ax = x + w * 0.06 + k * w * 0.085;
    cairo_move_to(cr, ax, base - h * 0.62);
    cairo_line_to(cr, ax + w * 0.085, base - h * 0.62);
    cairo_line_to(cr, ax + w * 0.085, base - h * 0.54);
    cairo_curve_to(cr, ax + w * 0.06, base - h * 0.5, ax + w * 0.025, base - h * 0.5, ax, base - h * 0.54);
    cairo_close_path(cr);
    Shape(cr, Hex(k % 2 ? "ffffff" : "ff8fb1"), 2);
  }
  Ellipse(cr, x + w / 2, base - h - w * 0.22, w * 0.13, w * 0.13);
  Shape(cr, Hex("fff0a0"), 4);
  Heart(cr, x + w / 2, base - h - w * 0.22, w * 0.06);
  Shape(cr, Hex("ff6f8f"), 2);
}

// A scalloped, striped shop awning between x0 and x1 hanging from y.
void Awning(cairo_t* cr, double x0, double x1, double y, double depth, Color a, Color b) {
  // The number of stripes comes from the width, about one per 60 pixels and at least four, and the
  // width is then shared out so that the last stripe ends at x1. From 10 to 350 the division gives
  // 5.67, cut to five stripes of 68 pixels.
  const int n = std::max(4, static_cast<int>((x1 - x0) / 60));
  const double w = (x1 - x0) / n;
  for (int k = 0; k < n; ++k) {
    const double x = x0 + k * w;
    // The upper edge is shifted 6 pixels to the right of the lower one, which gives the cloth a
    // slight slant. The lower curve bulges about 0.3 w below depth, so leave room for that under
    // an awning.
    cairo_move_to(cr, x + 6, y);
    cairo_line_to(cr, x + w + 6, y);
    cairo_line_to(cr, x + w, y + depth);
    cairo_curve_to(cr, x + w * 0.75, y + depth + w * 0.4, x + w * 0.25, y + depth + w * 0.4, x, y + depth);
    cairo_close_path(cr);
    Shape(cr, k % 2 ? b : a, 3);
  }
  // The shade is laid on after the stripes and tints what is already painted beneath them. Window
  // contents must therefore be drawn before the awning is called.
  GlowEllipse(cr, (x0 + x1) / 2, y + depth + 40, (x1 - x0) * 0.5, 30, Hex("4a2f45"), 0.12);
}

// An upper-floor window with shutters and a box of flowers.
void HouseWindow(cairo_t* cr, double x, double y, double w, double h, Color shutter, Rand& r) {
  // (x, y) is the upper left corner of the glass. The same outline is laid down twice, once for
  // the gradient and once for the white frame over its edge. Shutters and flower box lie outside w
  // and h, so a window needs about a third of w free on either side.
  RoundRect(cr, x, y, w, h, w * 0.2);
  FillStops(cr, y, y + h, {{0, Hex("d8ecff")}, {1, Hex("a8c8f0")}});
  RoundRect(cr, x, y, w, h, w * 0.2);
  Line(cr, Hex("ffffff"), 6);
  cairo_move_to(cr, x + w / 2, y + 4);
  cairo_line_to(cr, x + w / 2, y + h);
  Line(cr, Hex("ffffff"), 4);
  cairo_move_to(cr, x + w * 0.2, y + h * 0.7);
  cairo_line_to(cr, x + w * 0.4, y + h * 0.3);
  Line(cr, WithAlpha(Hex("ffffff"), 0.6), 5);
  for (int s : {-1, 1}) {
    // The left shutter starts 0.32 w out and is 0.28 w wide; the right one starts 0.04 w past the
    // glass. Both therefore leave the same narrow gap.
    RoundRect(cr, s < 0 ? x - w * 0.32 : x + w + w * 0.04, y, w * 0.28, h, 4);
    Shape(cr, shutter, 2);
  }
  RoundRect(cr, x - 8, y + h - 6, w + 16, 24, 6);
  Shape(cr, Hex("c98f7a"), 2);
  // The flowers come after the box so that they stand in front of its upper edge. A window takes
  // five draws from r, one per flower.
  for (int k = 0; k < 5; ++k) Flower(cr, x + k * w / 4, y + h - 12 + r.Range(-4, 4), 9, Hex(k % 2 ? "ff8fb1" : "fff0a0"));
}

// A little cloud island floating with a pavilion on it.
void FloatingIsland(cairo_t* cr, double x, double y, double s, Color roof) {
  // The cloud is first, so that the columns stand in it: they reach 0.15 s below y. The roof is
  // last and hides their upper ends, since its eaves hang at 0.45 s and the columns start at 0.5
  // s.
  Puff(cr, x, y + s * 0.5, s * 0.6, Hex("ffffff"), 0.95);
  for (int k : {-1, 1}) {
    RoundRect(cr, x + k * s * 0.35 - 6, y - s * 0.5, 12, s * 0.65, 4);
    Shape(cr, Hex("ffffff"), 2);
  }
  cairo_move_to(cr, x - s * 0.55, y - s * 0.45);
  cairo_curve_to(cr, x - s * 0.3, y - s * 0.6, x - s * 0.1, y - s * 0.9, x, y - s * 1.05);
  cairo_curve_to(cr, x + s * 0.1, y - s * 0.9, x + s * 0.3, y - s * 0.6, x + s * 0.55, y - s * 0.45);
  cairo_close_path(cr);
  Shape(cr, roof, 3);
  Ellipse(cr, x, y - s * 1.08, 6, 6);
  SetColor(cr, Hex("f3cf70"));
  cairo_fill(cr);
}

// A palace tower: a round body with windows and a roof (a cone, or an onion
// dome when `dome`), and a pennant on top.
void Tower(cairo_t* cr, double x, double top, double base, double w, Color body, Color roof, bool dome) {
  // x is the middle of the tower. top is where the body meets the roof, and must be less than base
  // because y grows downwards. Roof, pole and pennant all rise above top, so the tower is a good
  // deal taller than base - top.
  RoundRect(cr, x - w / 2, top, w, base - top, 10);
  // The gradient runs across the tower, dark at both edges and lightest at 0.35, which makes the
  // body look round and lit from the left. The fill keeps the path so that Line can outline it.
  // The context holds its own reference to the pattern, and the destroy call gives up ours.
  cairo_pattern_t* p = cairo_pattern_create_linear(x - w / 2, 0, x + w / 2, 0);
  const Color l = Lighter(body, 0.5), d = Darker(body, 0.12);
  cairo_pattern_add_color_stop_rgb(p, 0, d.r, d.g, d.b);
  cairo_pattern_add_color_stop_rgb(p, 0.35, l.r, l.g, l.b);
  cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  Line(cr, Darker(body, 0.35), 4);
  // Windows repeat every 130 pixels from 60 below the top and stop 80 short of the base. A side
  // tower from 640 to 1150 gets them at 700, 830 and 960; the next, at 1090, would be too low.
  for (double wy = top + 60; wy < base - 80; wy += 130) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, wy + w * 0.12, w * 0.14, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + w * 0.14, wy + w * 0.42);
    cairo_line_to(cr, x - w * 0.14, wy + w * 0.42);
    cairo_close_path(cr);
    Shape(cr, Hex("fff0c0"), 3);
  }
  RoundRect(cr, x - w / 2 - 10, top - 12, w + 20, 24, 8);
  Shape(cr, Hex("f3cf70"), 3);
  // Both roof shapes record where their point ends, because the pole and pennant hang from it. The
  // dome rises 1.05 w and the cone 1.3 w: the middle tower (top 440, w 160) ends at 272 and a side
  // tower (top 640, w 110) at 497.
  double tip;
  if (dome) {
    cairo_move_to(cr, x - w / 2, top - 10);
    cairo_curve_to(cr, x - w * 0.8, top - w * 0.5, x - w * 0.1, top - w * 0.7, x, top - w * 1.05);
    cairo_curve_to(cr, x + w * 0.1, top - w * 0.7, x + w * 0.8, top - w * 0.5, x + w / 2, top - 10);
    cairo_close_path(cr);
    tip = top - w * 1.05;
  } else {
    cairo_move_to(cr, x - w / 2 - 20, top - 8);
    cairo_line_to(cr, x, top - w * 1.3);
    cairo_line_to(cr, x + w / 2 + 20, top - 8);
    cairo_close_path(cr);
    tip = top - w * 1.3;
  }
  Shape(cr, roof, 4);
  cairo_move_to(cr, x, tip);
  cairo_line_to(cr, x, tip - 70);
  Line(cr, Hex("c99a40"), 4);
  cairo_move_to(cr, x, tip - 70);
  cairo_curve_to(cr, x + 30, tip - 78, x + 40, tip - 56, x + 70, tip - 60);
  cairo_line_to(cr, x, tip - 40);
  cairo_close_path(cr);
  Shape(cr, Hex("ff8fb1"), 2);
}

}  // namespace

// Painted from back to front, so the order of the blocks is the order of depth, and moving a block
// changes what covers what. c.tint enters only through the top colour of the sky. Random positions
// come from c.r, shared by the whole scene.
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
  auto farLand = [&]() {
    Hills(cr, horizon - 280, 40, 1.3, 0.6, Hex("cfeed8"), Hex("b8e4c4"));
    for (int i = 0; i < 5; ++i) LeafyTree(cr, 80 + i * 230, horizon - 250 + (i % 2) * 16, 150, Hex(i % 2 ? "b8e4c4" : "ffd6e6"), Hex("c9a89a"));
    Hills(cr, horizon - 170, 20, 2.1, 2.0, Hex("a8dcb4"), Hex("98d0a6"));
  };
  farLand();
  const Color hedge = Hex("6fc08a");
  cairo_rectangle(cr, -10, horizon - 300, kW + 20, 300);
  FillStops(cr, horizon - 300, horizon, {{0, Lighter(hedge, 0.15)}, {1, Darker(hedge, 0.15)}});
  // The scallops are 88 wide but only 64 apart, so they overlap into an unbroken wavy top. They
  // rise 26 pixels above the hedge, which matters for the clip of the arch below.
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
  // The view is cut out as a plain rectangle, 260 wide. Its 340 pixels exceed the hedge's 300 plus
  // the 26 of the scallops, so no green is left at the top. The sky is repeated with the same
  // stops and height, so its gradient continues the one outside without a seam.
  cairo_rectangle(cr, ax - aw / 2, horizon - 340, aw, 340);  // over the hedge's scalloped top too
  cairo_clip(cr);
  Sky(cr, horizon, {{0, Mix(Hex("8cc8f8"), c.tint, 0.12)}, {0.7, Hex("cfe8ff")}, {1, Hex("fdeef5")}});
  farLand();
  cairo_restore(cr);
  // the rose arch
  for (int s : {-1, 1}) {
    // The posts stand 14 pixels outside the opening, on the same radius of 144 as the arch over
    // them, so posts and arch meet.
    RoundRect(cr, ax + s * (aw / 2 + 14) - 16, atop + aw / 2, 32, horizon - atop - aw / 2, 8);
    Shape(cr, Hex("ffffff"), 3);
  }
  // A new sub-path is started because cairo_arc would otherwise draw a line from the last point to
  // the start of the arc. The arch is stroked at 38 and again at 30, leaving a rim of 4 pixels on
  // both sides.
  cairo_new_sub_path(cr);
  cairo_arc(cr, ax, atop + aw / 2, aw / 2 + 14, M_PI, 2 * M_PI);
  Line(cr, Hex("a898b0"), 38);
  cairo_new_sub_path(cr);
  cairo_arc(cr, ax, atop + aw / 2, aw / 2 + 14, M_PI, 2 * M_PI);
  Line(cr, Hex("ffffff"), 30);
  for (int k = 0; k < 16; ++k) {
    // Sixteen roses with fifteen steps between them, so the first sits exactly at the left end of
    // the arch and the last at the right. Only x is jittered. A leaf is painted before its flower,
    // which covers part of it.
    const double a = M_PI + k * M_PI / 15;
    const double rx = ax + (aw / 2 + 14) * std::cos(a) + c.r.Range(-10, 10), ry = atop + aw / 2 + (aw / 2 + 14) * std::sin(a);
    Ellipse(cr, rx + 12, ry + 10, 16, 10);
    SetColor(cr, Hex("7cc890"));
    cairo_fill(cr);
    Flower(cr, rx, ry, 17, Hex(k % 3 ? "ff8fb1" : "ffc2d8"));
  }
  for (int s : {-1, 1})
    for (int k = 0; k < 6; ++k) {
      // The roses go down the posts every 80 pixels from 850. The sixth, at 1250, lies below the
      // horizon at 1180, where the lawn painted next covers it.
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
  // Seven mown stripes, 100 wide with gaps of 100 on the bottom edge. at() moves a bottom position
  // xb towards the vanishing point (540, 480) for a higher y: at kH it returns xb itself, and
  // further up a smaller share of the distance from 540. That makes the stripes narrow towards the
  // horizon.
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
    // The power of 1.4 crowds the stones near the horizon and spreads them at the front: the
    // middle one, t = 0.5, is only 38% of the way down. Size and sideways wander grow with t too,
    // so the far stones are small and nearly in line.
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
  // The two beds mirror each other in position and height, but the right one starts two colours
  // further on, so that the colours do not mirror as well.
  for (int i = 0; i < 9; ++i) Tulip(cr, 20 + i * 36, kH - 200 + (i % 2) * 30, 130 + (i % 3) * 20, Hex(tulips[i % 5]));
  for (int i = 0; i < 9; ++i) Tulip(cr, kW - 20 - i * 36, kH - 200 + (i % 2) * 30, 130 + (i % 3) * 20, Hex(tulips[(i + 2) % 5]));
  for (int i = 0; i < 30; ++i) {
    // A first draw picks the side and a second the place, which keeps the strip from 300 to 780
    // free of grass. This is where the dolls stand.
    const double x = c.r.Uniform() < 0.5 ? c.r.Range(0, 300) : c.r.Range(780, kW);
    Tuft(cr, x, c.r.Range(horizon + 60, kH), 30, Hex("6fbf7e"));
  }
  Butterfly(cr, 780, 900, 28, Hex("ffb7cf"));
  Butterfly(cr, 300, 1020, 22, Hex("b3dcff"));
  Butterfly(cr, 900, 1500, 24, Hex("fff0a0"));
}

// sea is the height of the horizon and shore the mean line where water meets sand. Sun, glitter,
// water and sand are placed from these two, while the palm, parasol and towel use positions of
// their own.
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
    // The fronds fan out from 0.1 to 0.9 of a half turn, and the fixed 20 pixels added to y let
    // their tips hang. Palm and island share one flat colour, which keeps them far away.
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
    // The glints lie below the sun at x 800. Their spread depends on y, which is therefore drawn
    // first: 72 pixels across near the horizon and 348 near the shore, so the light widens towards
    // the viewer.
    const double y = c.r.Range(sea + 10, shore - 20), x = 800 + (c.r.Uniform() - 0.5) * (60 + (y - sea) * 1.2);
    cairo_move_to(cr, x - 16, y);
    cairo_line_to(cr, x + 16, y);
    Line(cr, WithAlpha(Hex("fffbe0"), 0.85), 4);
  }
  for (int k = 0; k < 4; ++k) {
    const double y = sea + 50 + k * 55;
    // A row starts at a random place and steps by at least 140, more than the 60 of a crest, so
    // crests in a row do not touch. The number of draws from c.r depends on the steps themselves.
    for (double x = c.r.Range(0, 120); x < kW; x += c.r.Range(140, 240)) {
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x + 20, y - 8, x + 40, y - 8, x + 60, y);
      Line(cr, WithAlpha(Hex("ffffff"), 0.55), 4);
    }
  }
  // sand, the wet edge and the foam
  cairo_move_to(cr, 0, shore);
  // The edge of the beach is shore + 18 sin(x / 130) plus a constant. The foam stroke and the
  // bubbles below repeat the formula with other constants, so a change to the wave has to be made
  // in all three. The foam, 14 wide around +4, hides the sand's edge at +10.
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
    // The phase k shifts a ripple against its neighbour, so the lines do not run parallel. They
    // are stroked in one go after the loop.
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
  // White triangles fan out from the crown over the second, fourth and sixth panel. They run down
  // to ty + 80, past the lowest point of the hem near ty + 54, and leave it to the clip to give
  // them the scalloped edge.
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
  // The outline is drawn again because the white panels and the highlight have painted over the
  // inner half of the first one.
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
  // a striped towel laid out in the palm's shade, a beach ball beside it
  cairo_move_to(cr, 150, 1575);
  cairo_line_to(cr, 400, 1570);
  cairo_line_to(cr, 430, 1665);
  cairo_line_to(cr, 135, 1675);
  cairo_close_path(cr);
  // The outline is saved before Shape uses it up, and put back as the clip for the stripes. These
  // run from 1560 to 1690, beyond the towel at both ends, and are 64 apart at the top but 70 at
  // the bottom, to follow its slant. A copied path belongs to the caller and has to be destroyed.
  cairo_path_t* towel = cairo_copy_path(cr);
  Shape(cr, Hex("b3dcff"), 3);
  cairo_save(cr);
  cairo_append_path(cr, towel);
  cairo_clip(cr);
  for (int k = 0; k < 4; ++k) {
    cairo_move_to(cr, 185 + k * 64, 1560);
    cairo_line_to(cr, 213 + k * 64, 1560);
    cairo_line_to(cr, 220 + k * 70, 1690);
    cairo_line_to(cr, 192 + k * 70, 1690);
    cairo_close_path(cr);
  }
  SetColor(cr, WithAlpha(Hex("ffffff"), 0.85));
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_path_destroy(towel);
  const double bx = 470, by = 1680, br = 46;
  GroundShadow(cr, bx + 10, by + br - 4, br * 1.1, 14, 0.35);
  static const char* ball[] = {"ff8fb1", "ffffff", "fff0a0", "ffffff", "8fd0f0", "ffffff"};
  // Six wedges of 60 degrees, starting straight up. Moving to the centre first makes the arc join
  // on with a straight line, and closing the path draws the other side of the wedge.
  for (int k = 0; k < 6; ++k) {
    cairo_move_to(cr, bx, by);
    cairo_arc(cr, bx, by, br, k * M_PI / 3 - M_PI / 2, (k + 1) * M_PI / 3 - M_PI / 2);
    cairo_close_path(cr);
    SetColor(cr, Hex(ball[k]));
    cairo_fill(cr);
  }
  Ellipse(cr, bx, by, br, br);
  Line(cr, Hex("c9a0b4"), 3);
  Ellipse(cr, bx - br * 0.35, by - br * 0.4, br * 0.2, br * 0.12);
  SetColor(cr, WithAlpha(Hex("ffffff"), 0.8));
  cairo_fill(cr);
  // a sandcastle with a flag, shells and a starfish
  const double sx = 920, sb = 1800;
  GroundShadow(cr, sx, sb, 150, 24, 0.3);
  for (int k = -1; k <= 1; ++k) {
    // The middle tower is 170 high and the outer two 110. Three battlements of 20 pixels with gaps
    // of 10 fill the width of 80 exactly, and they reach 2 pixels into the tower so that no gap
    // shows. The flagpole starts at 188, the middle tower's height plus 18.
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
  cairo_move_to(cr, 740, 1790);
  cairo_line_to(cr, 800, 1790);
  cairo_line_to(cr, 790, 1850);
  cairo_line_to(cr, 750, 1850);
  cairo_close_path(cr);
  Shape(cr, Hex("ff8fb1"), 3);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 770, 1790, 30, M_PI, 2 * M_PI);
  Line(cr, Hex("c9a0b4"), 3);
  cairo_move_to(cr, 812, 1850);
  cairo_line_to(cr, 840, 1760);
  Line(cr, Hex("8fd0f0"), 6);
  Ellipse(cr, 810, 1852, 12, 8);
  SetColor(cr, Hex("8fd0f0"));
  cairo_fill(cr);
  for (auto [x, y] : {std::pair{270.0, 1840.0}, std::pair{580.0, 1770.0}, std::pair{660.0, 1860.0}}) {
    cairo_move_to(cr, x - 24, y + 10);
    cairo_curve_to(cr, x - 24, y - 26, x + 24, y - 26, x + 24, y + 10);
    cairo_close_path(cr);
    Shape(cr, Hex("ffd6e0"), 2);
    // Three ribs spread from the foot of the shell, collected in one path and stroked once.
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
  // In this turned frame the band can be laid out as if it were level. The negative angle, about
  // 29 degrees, tips its right end upwards. The restore after the loop brings back upright
  // coordinates for the loose stars.
  cairo_rotate(cr, -0.5);
  GlowEllipse(cr, 0, 0, 900, 150, Hex("c8b8ff"), 0.28);
  for (int i = 0; i < 160; ++i) {
    // Two uniform draws added together, less 1, lie between -1 and 1 but mostly near 0. The stars
    // therefore crowd along the middle of the band and thin out towards 150 pixels on either side.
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
  // The moon is painted on a layer of its own. The second disc, drawn with CLEAR, erases part of
  // the first and leaves a crescent open to the upper right. Without the layer it would also punch
  // a hole in the sky and the halo.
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
  // The gradient runs along the same two points as the line, from fully transparent to nearly
  // opaque, so the tail fades in towards the head. The twinkle is set where the line ends.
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
  // The strips lie under the moon at x 800. They widen from 30 to 142 pixels while their opacity
  // falls from 0.7 to 0.3, which spreads the reflection as it comes nearer.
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
    // Every third tuft gets a flower at y - 34. That is the height of the blades, since the tuft's
    // size is 34, so the flower sits on their tips.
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
      // The width is divided into n equal slots with one trunk in each, moved by up to 40 pixels.
      // The middle row is shifted by 0.3 of a slot so that its trunks do not hide behind those of
      // the other rows. Trunks also grow from 26 to 70 pixels in basic width.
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
          // The height is drawn between 260 and 400 above the foot, which keeps the branches clear
          // of the ground. The first goes left and the second right, with a clump of leaves at the
          // end.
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
    // After every row a pale veil at 30% is laid over all that has been painted so far. The first
    // row is covered three times and keeps 0.7 cubed, about 34%, of its colour; the second keeps
    // 49% and the last 70%. This is where the mist comes from, so the veil has to stay inside the
    // loop.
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
    // Cairo stores path points already transformed, so the leaf keeps its tilt after the restore.
    // The context can be back in plain coordinates before the fill.
    cairo_restore(cr);
    SetColor(cr, WithAlpha(Hex("b8ecc0"), 0.55));
    cairo_fill(cr);
  }
  // the forest floor and a path winding away into it
  Hills(cr, horizon, 20, 1.5, 0.5, Hex("8ccf88"), Hex("74bc78"));
  // The path is 20 pixels wide at the horizon and 360 at the bottom edge. Both sides bend the same
  // way, which makes it wind instead of merely widen.
  cairo_move_to(cr, 480, horizon);
  cairo_curve_to(cr, 420, horizon + 200, 700, horizon + 300, 620, kH);
  cairo_line_to(cr, 260, kH);
  cairo_curve_to(cr, 400, horizon + 340, 380, horizon + 160, 460, horizon);
  cairo_close_path(cr);
  FillStops(cr, horizon, kH, {{0, Hex("e0c8a0")}, {1, Hex("f0d8b0")}});
  // A wash of light over the whole floor, path included. It is transparent at both ends and
  // strongest in the middle, so it has no visible edge.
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
  // the trunk lit from the clearing on its right, moss at its foot
  cairo_rectangle(cr, tx + 60, 0, 60, 1250);
  FillStops(cr, 0, 1250, {{0, WithAlpha(Hex("fff8d0"), 0.0)}, {0.5, WithAlpha(Hex("fff8d0"), 0.25)}, {1, WithAlpha(Hex("fff8d0"), 0.0)}});
  // The moss follows the spread of the roots: the middle clump lies lowest at 1590 and the outer
  // ones 32 pixels higher.
  for (int k = 0; k < 9; ++k) Ellipse(cr, tx - 150 + k * 45, 1590 - std::abs(k - 4) * 8, 46, 22);
  SetColor(cr, Hex("7cc890"));
  cairo_fill(cr);
  for (auto [fy, fw] : {std::pair{820.0, 54.0}, std::pair{880.0, 40.0}, std::pair{1080.0, 48.0}}) {  // shelf fungi
    cairo_move_to(cr, tx + 118, fy);
    cairo_curve_to(cr, tx + 118 + fw, fy - 4, tx + 118 + fw, fy + 22, tx + 118, fy + 18);
    cairo_close_path(cr);
    Shape(cr, Hex("ffe0b8"), 3);
  }
  Ellipse(cr, tx - 30, 700, 26, 40);  // a knothole with an owl's eyes in it
  SetColor(cr, Hex("5a3f30"));
  cairo_fill(cr);
  for (int e : {-1, 1}) {
    Ellipse(cr, tx - 30 + e * 10, 692, 7, 7);
    SetColor(cr, Hex("ffe27a"));
    cairo_fill(cr);
  }
  // a round window over the door, stepping stones up to it
  Ellipse(cr, tx + 10, 1300, 26, 26);
  Shape(cr, Hex("ff9fc0"), 4);
  Ellipse(cr, tx + 10, 1300, 16, 16);
  SetColor(cr, Hex("ffe9a0"));
  cairo_fill(cr);
  Glow(cr, tx + 10, 1300, 50, Hex("ffd060"), 0.5);
  for (int k = 0; k < 3; ++k) Stone(cr, tx + 40 + k * 70, 1590 + k * 50, 34 + k * 6, 12 + k * 2, Hex("e8e0d8"));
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
    // As in the garden, the side is drawn first. The gap from 330 to 760 keeps the path free, and
    // nothing grows left of 230, where the great tree stands.
    const double x = c.r.Uniform() < 0.5 ? c.r.Range(230, 330) : c.r.Range(760, kW);
    Tuft(cr, x, c.r.Range(horizon + 80, kH), 34, Hex("5fae74"));
  }
  for (int i = 0; i < 8; ++i) Flower(cr, c.r.Range(700, kW - 40), c.r.Range(horizon + 100, 1700), 11, Hex(i % 2 ? "ffffff" : "d6c4ff"));
  for (int i = 0; i < 24; ++i) Firefly(cr, c.r.Range(0, kW), c.r.Range(400, kH - 200), c.r.Range(3, 6), Hex("fff8a0"));
  // The vignette comes last so that it falls on the finished picture, fireflies included.
  Vignette(cr, Hex("2f5a48"), 0.3);
}

void Snow(Ctx& c) {
  cairo_t* cr = c.cr;
  const double horizon = 1230;
  Sky(cr, horizon, {{0, Mix(Hex("a8cdf0"), c.tint, 0.12)}, {0.6, Hex("dcebfa")}, {1, Hex("f4f0fa")}});
  Glow(cr, 780, 330, 260, Hex("fff6e0"), 0.6);
  Ellipse(cr, 780, 330, 70, 70);
  SetColor(cr, WithAlpha(Hex("fffbf0"), 0.95));
  cairo_fill(cr);
  Puff(cr, 260, 300, 50, Hex("ffffff"), 0.9);
  // snowy peaks, shaded on their right
  const double peaks[][3] = {{120, 560, 300}, {420, 480, 380}, {760, 600, 330}, {1020, 520, 300}};
  for (const auto& p : peaks) {
    const double px = p[0], py = p[1], w = p[2], foot = horizon - 160;
    cairo_move_to(cr, px - w, foot);
    cairo_line_to(cr, px, py);
    cairo_line_to(cr, px + w, foot);
    cairo_close_path(cr);
    FillStops(cr, py, foot, {{0, Hex("c8d4f0")}, {1, Hex("a8b8e0")}});
    cairo_move_to(cr, px, py);
    cairo_line_to(cr, px + w, foot);
    cairo_line_to(cr, px + w * 0.2, foot);
    cairo_close_path(cr);
    SetColor(cr, WithAlpha(Hex("8898c8"), 0.35));
    cairo_fill(cr);
    // The snow starts 35% of the way down and 35% of the half width out, which lies exactly on
    // both slopes. For the first peak that is y 738.5, from x 15 to 225. The lower edge returns
    // from right to left and swings between 32% and 42%, or 723 and 774.
    cairo_move_to(cr, px - w * 0.35, py + (foot - py) * 0.35);
    cairo_line_to(cr, px, py);
    cairo_line_to(cr, px + w * 0.35, py + (foot - py) * 0.35);
    for (int k = 4; k >= 0; --k) cairo_line_to(cr, px - w * 0.35 + w * 0.7 * k / 4, py + (foot - py) * (k % 2 ? 0.42 : 0.32));
    cairo_close_path(cr);
    SetColor(cr, Hex("ffffff"));
    cairo_fill(cr);
  }
  Hills(cr, horizon - 170, 30, 1.4, 0.8, Hex("eef4ff"), Hex("dde8f8"));
  for (int i = 0; i < 9; ++i) Pine(cr, 40 + i * 130 + c.r.Range(-20, 20), horizon - 140 + c.r.Range(-10, 10), c.r.Range(130, 180), Hex("8ab0c8"), true);
  // the village: cottages with warm windows, smoke from the chimneys
  const double houses[][3] = {{120, horizon - 40, 180}, {360, horizon - 70, 150}, {600, horizon - 60, 160}, {820, horizon - 30, 190}};
  const char* walls[] = {"ffb7c8", "b8d8f8", "ffe0a8", "d6c4ff"};
  const char* roofs[] = {"d0607f", "6d8fd8", "e09050", "9a78d0"};
  for (int i = 0; i < 4; ++i) {
    const double hx = houses[i][0], hb = houses[i][1], hw = houses[i][2];
    for (int k = 0; k < 3; ++k) {
      // The smoke starts over the middle of the chimney, at 0.69 of the width, the figure Cottage
      // uses for its chimney (0.62 plus half of 0.14). The puffs then rise 40 and drift 14 pixels
      // at a time, growing and fading. They are painted before the cottage, so they stay behind
      // it.
      Ellipse(cr, hx + hw * 0.69 + k * 14, hb - hw * 0.62 - hw * 0.5 - k * 40, 18 + k * 8, 14 + k * 6);
      SetColor(cr, WithAlpha(Hex("ffffff"), 0.7 - k * 0.15));
      cairo_fill(cr);
    }
    Cottage(cr, hx, hb, hw, Hex(walls[i]), Hex(roofs[i]), true);
  }
  // the snowfield, soft blue hollows, a trodden path between the houses
  cairo_move_to(cr, -10, horizon - 40);
  cairo_curve_to(cr, 300, horizon - 10, 700, horizon + 20, kW + 10, horizon - 30);
  cairo_line_to(cr, kW + 10, kH);
  cairo_line_to(cr, -10, kH);
  cairo_close_path(cr);
  FillStops(cr, horizon - 40, kH, {{0, Hex("f4f8ff")}, {1, Hex("ffffff")}});
  for (int k = 0; k < 5; ++k) {
    GlowEllipse(cr, c.r.Range(0, kW), c.r.Range(horizon + 80, kH - 100), c.r.Range(180, 300), c.r.Range(30, 50), Hex("b8cdf0"), 0.35);
  }
  for (int k = 0; k < 12; ++k) {  // footprints wandering up to the village
    // t runs from 0 at the front to 1 at the horizon. The steps shrink to 40% of their size, the
    // alternating 16 pixels that separate left and right foot shrink with them, and the winding of
    // the trail dies away.
    const double t = k / 11.0, y = kH - 80 - t * (kH - horizon - 80), x = 560 + std::sin(t * 5) * 60 * (1 - t) + (k % 2 ? 16 : -16) * (1 - t * 0.6);
    Ellipse(cr, x, y, 12 * (1 - t * 0.6), 6 * (1 - t * 0.6));
    SetColor(cr, WithAlpha(Hex("b8c8e8"), 0.7));
    cairo_fill(cr);
  }
  // a fence with snow caps, a snowman and a lamp
  for (double x = 640; x < kW; x += 56) {
    RoundRect(cr, x, horizon + 50, 20, 110, 6);
    Shape(cr, Hex("c9a08a"), 2);
    Ellipse(cr, x + 10, horizon + 50, 16, 8);
    SetColor(cr, Hex("ffffff"));
    cairo_fill(cr);
  }
  // The rail is painted after the posts, so it runs in front of them. It goes 10 pixels past the
  // right edge of the picture to hide its end.
  RoundRect(cr, 630, horizon + 80, kW - 620, 16, 6);
  Shape(cr, Hex("c9a08a"), 2);
  Pine(cr, 70, horizon + 300, 420, Hex("6f9ab8"), true);
  Pine(cr, 1010, horizon + 380, 460, Hex("6f9ab8"), true);
  Snowman(cr, 210, horizon + 400, 230);
  Lamp(cr, 860, horizon + 300, 380, Hex("5a6a90"), Hex("ffd890"));
  // The flakes are painted over the whole scene, snowman and lamp included, so that snow also
  // falls in front of them. Only the vignette comes later.
  for (int i = 0; i < 120; ++i) {
    const double rr = c.r.Range(3, 9);
    Ellipse(cr, c.r.Range(0, kW), c.r.Range(0, kH), rr, rr);
    SetColor(cr, WithAlpha(Hex("ffffff"), c.r.Range(0.6, 0.95)));
    cairo_fill(cr);
  }
  Vignette(cr, Hex("6a80b0"), 0.18);
}

void Underwater(Ctx& c) {
  cairo_t* cr = c.cr;
  // Inside this scene floor is the height of the sea bed and hides the maths function of that
  // name.
  const double floor = 1260;
  Sky(cr, kH, {{0, Mix(Hex("9ee8f0"), c.tint, 0.1)}, {0.35, Hex("5cc8e0")}, {0.7, Hex("3a9fc8")}, {1, Hex("2f86b8")}});
  // the surface far above, and the light coming down through it
  for (int k = 0; k < 6; ++k) {
    // Six wavy lines, 22 pixels apart. They are stroked one at a time because the opacity falls
    // from 0.35 to 0.1 with depth.
    cairo_move_to(cr, 0, 30 + k * 22);
    for (double x = 0; x <= kW; x += 30) cairo_line_to(cr, x, 30 + k * 22 + 8 * std::sin(x / 60 + k * 1.7));
    Line(cr, WithAlpha(Hex("ffffff"), 0.35 - k * 0.05), 5);
  }
  for (int k = 0; k < 6; ++k) Beam(cr, 100 + k * 190, -10, 80, 40 + k * 220, floor + 200, 260, Hex("f0fff8"), 0.22);
  // a far reef and the ruin of an arch in the blue haze
  Hills(cr, floor - 250, 60, 1.6, 0.4, Hex("6ab8d8"), Hex("5aa8d0"));
  for (int s : {-1, 1}) {
    // The pillars are centred 170 from the middle and 72 wide, so they span 134 to 206, exactly
    // the inner and outer radius of the arch below. They start 20 pixels above the arch's
    // springing line; as both have the same flat colour, the overlap does not show.
    RoundRect(cr, 540 + s * 170 - 36, floor - 620, 72, 520, 12);
    SetColor(cr, Hex("7ac0dc"));
    cairo_fill(cr);
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, 540, floor - 600, 206, M_PI, 2 * M_PI);
  // The outer arc runs from left to right and the inner one back from right to left. This gives a
  // single closed band, with its two ends joined by straight lines.
  cairo_arc_negative(cr, 540, floor - 600, 134, 2 * M_PI, M_PI);
  cairo_close_path(cr);
  SetColor(cr, Hex("7ac0dc"));
  cairo_fill(cr);
  Star(cr, 540, floor - 740, 40, 18, 5);
  SetColor(cr, Hex("a8e0ec"));
  cairo_fill(cr);
  // the sea floor: rippled sand, lit in the middle
  cairo_move_to(cr, -10, floor);
  cairo_curve_to(cr, 300, floor - 40, 700, floor + 40, kW + 10, floor - 10);
  cairo_line_to(cr, kW + 10, kH);
  cairo_line_to(cr, -10, kH);
  cairo_close_path(cr);
  FillStops(cr, floor - 40, kH, {{0, Hex("e8d8b0")}, {1, Hex("f8e8c0")}});
  GlowEllipse(cr, 540, 1500, 480, 200, Hex("fffbe0"), 0.3);
  for (int k = 0; k < 6; ++k) {
    const double y = floor + 90 + k * 100;
    cairo_move_to(cr, 0, y);
    for (double x = 0; x <= kW; x += 30) cairo_line_to(cr, x, y + 10 * std::sin(x / 80 + k * 2));
  }
  Line(cr, WithAlpha(Hex("c8b088"), 0.35), 4);
  // kelp swaying up both sides
  for (int i = 0; i < 8; ++i) {
    // Four stalks at the left edge and four at the right, 60 apart, with tops at random heights.
    // The seven points run from the bottom of the picture upwards, swinging 30 pixels to either
    // side.
    const double x = i < 4 ? 20 + i * 60 : kW - 20 - (i - 4) * 60, top = c.r.Range(300, 700);
    std::vector<std::pair<double, double>> pts;
    for (int k = 0; k <= 6; ++k) pts.push_back({x + 30 * std::sin(k * 1.1 + i), kH - (kH - top) * k / 6.0});
    SmoothOpen(cr, pts);
    Line(cr, Hex(i % 2 ? "4fae7e" : "6fc08a"), 26);
    // The leaves use the same points as the stalk, so they stay attached however it sways. They
    // alternate sides, and the two end points go without.
    for (int k = 1; k < 6; ++k) {
      const double lx = pts[k].first, ly = pts[k].second;
      Ellipse(cr, lx + (k % 2 ? 26 : -26), ly, 26, 12);
      SetColor(cr, Hex(i % 2 ? "5fbe8a" : "7fd09a"));
      cairo_fill(cr);
    }
  }
  // coral beds at the sides
  Coral(cr, 180, 1500, 260, Hex("ff8fa8"), c.r);
  Coral(cr, 330, 1560, 170, Hex("ffb36b"), c.r);
  Coral(cr, 900, 1470, 240, Hex("c89af0"), c.r);
  for (auto [x, y, rr, col] : {std::tuple{90.0, 1560.0, 90.0, "ffcf7a"}, std::tuple{1000.0, 1560.0, 100.0, "ff9fc0"}}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, rr, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    Shape(cr, Hex(col), 4);
    for (int k = 1; k < 4; ++k) {
      // The ribs are arcs at a quarter, half and three quarters of the shell's radius. They stop
      // 18 degrees short of the flat edge at both ends.
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, y, rr * k / 4, M_PI * 1.1, M_PI * 1.9);
    }
    Line(cr, WithAlpha(Darker(Hex(col), 0.3), 0.5), 4);
  }
  // a treasure chest spilling pearls
  const double tx = 820, tb = 1640;
  GroundShadow(cr, tx, tb, 130, 22, 0.35);
  RoundRect(cr, tx - 100, tb - 110, 200, 110, 12);
  Shape(cr, Hex("c98f60"), 4);
  cairo_move_to(cr, tx - 104, tb - 110);
  cairo_curve_to(cr, tx - 100, tb - 190, tx + 100, tb - 190, tx + 104, tb - 110);
  cairo_close_path(cr);
  Shape(cr, Hex("d9a070"), 4);
  for (double bx : {tx - 60, tx + 60}) {
    cairo_move_to(cr, bx, tb - 170);
    cairo_line_to(cr, bx, tb);
  }
  Line(cr, Hex("f3cf70"), 12);
  RoundRect(cr, tx - 18, tb - 124, 36, 40, 8);
  Shape(cr, Hex("f3cf70"), 3);
  Glow(cr, tx - 40, tb - 150, 70, Hex("fff3c4"), 0.6);
  for (int k = 0; k < 6; ++k) {
    Ellipse(cr, tx - 130 + k * 16, tb - 6 - (k % 2) * 10, 10, 10);
    Shape(cr, Hex("fff4f8"), 2);
  }
  Star(cr, 250, 1800, 40, 18, 5, 0.4);
  Shape(cr, Hex("ff8f70"), 3);
  // fish, a school of little ones, a jellyfish and bubbles
  Fish(cr, 760, 560, 90, Hex("ffb36b"), -1);
  Fish(cr, 300, 860, 70, Hex("ff9fc0"), 1);
  // Nine fish in three rows of three: k % 3 is the place in the row and k / 3, a whole-number
  // division, the row. A row is moved 24 pixels right of the one above, which makes the school
  // slant.
  for (int k = 0; k < 9; ++k) Fish(cr, 800 + (k % 3) * 60 + (k / 3) * 24, 840 + (k / 3) * 42, 30, Hex("fff0a0"), -1);
  const double jx = 200, jy = 420;
  // The tentacles come before the bell, so that it covers their upper ends. The phase k makes them
  // wave out of step.
  for (int k = 0; k < 4; ++k) {
    std::vector<std::pair<double, double>> pts;
    for (int t = 0; t <= 4; ++t) pts.push_back({jx - 36 + k * 24 + 10 * std::sin(t * 1.4 + k), jy + t * 40});
    SmoothOpen(cr, pts);
    Line(cr, WithAlpha(Hex("f0c0f8"), 0.8), 6);
  }
  cairo_move_to(cr, jx - 70, jy);
  cairo_curve_to(cr, jx - 70, jy - 90, jx + 70, jy - 90, jx + 70, jy);
  cairo_curve_to(cr, jx + 30, jy + 14, jx - 30, jy + 14, jx - 70, jy);
  cairo_close_path(cr);
  Shape(cr, WithAlpha(Hex("f0c0f8"), 0.9), 3);
  for (int i = 0; i < 34; ++i) {
    const double rr = c.r.Range(5, 20), x = c.r.Uniform() < 0.5 ? c.r.Range(0, 330) : c.r.Range(750, kW);
    Ellipse(cr, x, c.r.Range(150, floor), rr, rr);
    SetColor(cr, WithAlpha(Hex("ffffff"), 0.18));
    // The outline is kept after the faint fill so that the same circle can be stroked as the
    // bubble's rim.
    cairo_fill_preserve(cr);
    Line(cr, WithAlpha(Hex("ffffff"), 0.7), 3);
  }
  Vignette(cr, Hex("1f5a88"), 0.3);
}

void Candy(Ctx& c) {
  cairo_t* cr = c.cr;
  const double horizon = 1220;
  Sky(cr, horizon, {{0, Mix(Hex("ffb8d8"), c.tint, 0.12)}, {0.55, Hex("ffd8ec")}, {1, Hex("fff0e0")}});
  // a rainbow and cotton-candy clouds
  static const char* bands[] = {"ff9fb8", "ffc48a", "fff0a0", "b5ecd4", "b3dcff", "d6c4ff"};
  // The radii go from 520 to 370 in steps of 30, the same as the stroke width, so the bands touch
  // without a gap. Changing one figure means changing the other.
  for (int k = 0; k < 6; ++k) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 540, 900, 520 - k * 30, M_PI, 2 * M_PI);
    Line(cr, WithAlpha(Hex(bands[k]), 0.75), 30);
  }
  Puff(cr, 150, 840, 70, Hex("ffe0f0"), 1);
  Puff(cr, 930, 860, 80, Hex("fff0f8"), 1);
  Puff(cr, 700, 230, 50, Hex("ffffff"), 0.9);
  Puff(cr, 260, 360, 40, Hex("ffe0f0"), 0.9);
  // ice-cream hills far off, their cream dripping
  const double scoops[][3] = {{140, 260, 0}, {420, 320, 1}, {720, 280, 2}, {980, 250, 3}};
  const char* cream[] = {"ffe4b8", "ffa8c8", "a8e4c4", "c8b4f8"};
  for (const auto& sc : scoops) {
    const double x = sc[0], rr = sc[1], top = horizon - 140 - rr * 0.9;
    const Color col = Hex(cream[static_cast<int>(sc[2])]);
    cairo_move_to(cr, x - rr, horizon - 100);
    cairo_curve_to(cr, x - rr, top - rr * 0.2, x + rr, top - rr * 0.2, x + rr, horizon - 100);
    cairo_close_path(cr);
    // The outline is copied because the gradient and the edge line both need it, and the copy is
    // freed after the second use. The edge then lies on top of the fill.
    cairo_path_t* scoop = cairo_copy_path(cr);
    FillStops(cr, top, horizon - 100, {{0, Lighter(col, 0.4)}, {1, col}});
    cairo_append_path(cr, scoop);
    Line(cr, WithAlpha(Darker(col, 0.3), 0.6), 4);
    cairo_path_destroy(scoop);
    for (int k = 0; k < 5; ++k) {
      // The remainder grows by 3 from drip to drip, so dl runs 30, 33, 36, 39, 42. The drips are
      // painted over the outline of the scoop, inside its sides.
      const double dx = x - rr * 0.7 + k * rr * 0.35, dl = 30 + (k * 53) % 50;
      RoundRect(cr, dx - 14, top + rr * 0.55, 28, dl + 40, 14);
      SetColor(cr, Lighter(col, 0.25));
      cairo_fill(cr);
    }
    // The dome's highest point is a quarter of its foot height plus three quarters of its control
    // height. For a radius of 320 the foot is 1120 and the control 728, so the crown is at 826 and
    // the cherry's centre at 830, almost on it. A change to the curve above needs a new formula
    // here.
    Ellipse(cr, x, horizon - 126 - 0.825 * rr, 18, 18);  // on the scoop's crown
    Shape(cr, Hex("ff4f7a"), 2);
  }
  // frosting ground with a scalloped, dripping edge and a wafer path
  Hills(cr, horizon - 100, 24, 2.0, 0.3, Hex("ffd8e8"), Hex("ffc8dc"));
  cairo_move_to(cr, -10, horizon);
  // One bump is added per 60 pixels. The control points are 26 above the horizon, but the curve
  // reaches only 19.5.
  for (double x = -10; x <= kW + 10; x += 60) cairo_curve_to(cr, x + 15, horizon - 26, x + 45, horizon - 26, x + 60, horizon);
  cairo_line_to(cr, kW + 10, kH);
  cairo_line_to(cr, -10, kH);
  cairo_close_path(cr);
  FillStops(cr, horizon - 26, kH, {{0, Hex("c8f0dc")}, {1, Hex("a8e4c8")}});
  for (double x = 20; x < kW; x += 120) {
    RoundRect(cr, x, horizon - 10, 26, 50 + (static_cast<int>(x) * 7) % 40, 13);
    SetColor(cr, Hex("c8f0dc"));
    cairo_fill(cr);
  }
  const double vx = 540, vy = horizon - 700;
  // The same projection as for the garden's stripes: a position on the bottom edge moves towards
  // (540, horizon - 700) as y goes up.
  auto at = [&](double xb, double y) { return vx + (xb - vx) * (y - vy) / (kH - vy); };
  for (int k = 0; k < 8; ++k) {  // wafer tiles up the middle
    // The power of 1.4 makes the tiles longer towards the front. A tile ends at k + 0.85 instead
    // of k + 1, which leaves a strip of frosting before the next one begins.
    const double y0 = horizon + 40 + (kH - horizon) * std::pow(k / 8.0, 1.4), y1 = horizon + 40 + (kH - horizon) * std::pow((k + 0.85) / 8.0, 1.4);
    cairo_move_to(cr, at(380, y0), y0);
    cairo_line_to(cr, at(700, y0), y0);
    cairo_line_to(cr, at(700, y1), y1);
    cairo_line_to(cr, at(380, y1), y1);
    cairo_close_path(cr);
    Shape(cr, Hex("f8d8a0"), 3);
    for (int g = 1; g < 4; ++g) {
      // The grooves go through at() as well, so they converge with the sides of the tile and split
      // it into four equal columns.
      cairo_move_to(cr, at(380 + g * 80, y0), y0);
      cairo_line_to(cr, at(380 + g * 80, y1), y1);
    }
    Line(cr, WithAlpha(Hex("d8a060"), 0.5), 3);
  }
  for (int i = 0; i < 50; ++i) {  // sprinkles, kept off the path
    const double x = c.r.Uniform() < 0.5 ? c.r.Range(0, 300) : c.r.Range(780, kW), y = c.r.Range(horizon + 40, kH);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, c.r.Range(0, M_PI));
    RoundRect(cr, -10, -3, 20, 6, 3);
    // Built while the coordinates are turned and filled after the restore, like the leaves in the
    // forest. The path keeps its rotation.
    cairo_restore(cr);
    SetColor(cr, Hex(bands[i % 6]));
    cairo_fill(cr);
  }
  // the shop, lollipop trees, canes and gumdrops
  CandyHouse(cr, 660, horizon + 60, 360);
  Lollipop(cr, 90, horizon + 120, 420, 90, Hex("ff9fc0"), Hex("ffffff"));
  Lollipop(cr, 260, horizon + 40, 300, 70, Hex("b3dcff"), Hex("ffffff"));
  Lollipop(cr, 560, horizon - 60, 200, 50, Hex("fff0a0"), Hex("ff9fb8"));
  CandyCane(cr, 330, horizon + 280, 360, Hex("ff6f8f"));
  CandyCane(cr, 960, horizon + 420, 300, Hex("8fd0a0"));
  Gumdrop(cr, 120, 1700, 70, Hex("ff8fb1"));
  Gumdrop(cr, 230, 1760, 50, Hex("b3dcff"));
  Gumdrop(cr, 860, 1800, 60, Hex("fff0a0"));
  Gumdrop(cr, 980, 1720, 48, Hex("d6c4ff"));
  Twinkles(cr, c.r, 14, 0, 0, kW, horizon, 12, 26, WithAlpha(Hex("ffffff"), 0.9));
}

void City(Ctx& c) {
  cairo_t* cr = c.cr;
  const double horizon = 1250;
  Sky(cr, horizon, {{0, Mix(Hex("b0c0f4"), c.tint, 0.12)}, {0.5, Hex("ffc8c8")}, {1, Hex("ffe8c8")}});
  Puff(cr, 820, 200, 50, Hex("fff4f0"), 0.9);
  Puff(cr, 200, 150, 40, Hex("fff4f0"), 0.85);
  // the skyline far off, windows lit
  for (int i = 0; i < 12; ++i) {
    // A tower block takes its width and roof height from c.r. The blocks are 92 pixels apart and
    // 70 to 120 wide, so some overlap and others leave a gap of sky.
    const double bw = c.r.Range(70, 120), x = i * 92 - 20, top = c.r.Range(300, 520);
    cairo_rectangle(cr, x, top, bw, horizon - top);
    SetColor(cr, Hex(i % 2 ? "c8b4e0" : "b8a8d8"));
    cairo_fill(cr);
    for (double wy = top + 24; wy < 700; wy += 40)
      for (double wx = x + 12; wx < x + bw - 16; wx += 26)
        if (c.r.Uniform() < 0.45) cairo_rectangle(cr, wx, wy, 12, 18);
    SetColor(cr, WithAlpha(Hex("fff0c0"), 0.8));
    cairo_fill(cr);
  }
  // three shop houses side by side
  struct House {
    // x is the left wall, w the width and top the upper edge; the houses all end at the horizon.
    // wall and shutter are colour strings in the form Hex takes.
    double x, w, top;
    const char* wall;
    const char* shutter;
  };
  // The houses meet without gaps: -10 + 370 = 360, 360 + 360 = 720, and the last ends at 1090. The
  // shop fronts below use fixed positions chosen to match, so a changed width has to be carried
  // over to them.
  const House houses[] = {{-10, 370, 470, "bfe8d4", "6fbf9a"}, {360, 360, 380, "ffd0dc", "e07a9a"}, {720, 370, 300, "d8ccf8", "8a78d0"}};
  for (const House& h : houses) {
    cairo_rectangle(cr, h.x, h.top, h.w, horizon - h.top);
    Shape(cr, Hex(h.wall), 4);
    RoundRect(cr, h.x - 10, h.top - 30, h.w + 20, 40, 8);
    Shape(cr, Darker(Hex(h.wall), 0.12), 3);
    for (double y = h.top + 20; y < horizon - 400; y += 12) {  // brick courses, faint
      cairo_move_to(cr, h.x, y);
      cairo_line_to(cr, h.x + h.w, y);
    }
    Line(cr, WithAlpha(Darker(Hex(h.wall), 0.2), 0.12), 2);
    // Rows of two windows, 200 apart, as long as they start above 730. This gives one row for the
    // first house and two for each of the others. The lower row in the middle house reaches below
    // 750, where the boutique's awning, painted later, covers its end.
    for (double wy = h.top + 60; wy < horizon - 520; wy += 200)
      for (int k = 0; k < 2; ++k) HouseWindow(cr, h.x + h.w * (0.2 + 0.42 * k), wy, h.w * 0.18, 130, Hex(h.shutter), c.r);
  }
  // the flower shop on the left: its window, an awning, buckets of flowers
  RoundRect(cr, 30, horizon - 360, 220, 250, 14);
  FillStops(cr, horizon - 360, horizon - 110, {{0, Hex("e8f6ff")}, {1, Hex("c8e4f8")}});
  for (int k = 0; k < 5; ++k) Flower(cr, 60 + k * 40, horizon - 150 - (k % 2) * 30, 16, Hex(k % 2 ? "ff8fb1" : "fff0a0"));
  RoundRect(cr, 270, horizon - 300, 70, 300, 10);
  Shape(cr, Hex("6fbf9a"), 3);
  Awning(cr, 10, 350, horizon - 420, 70, Hex("6fbf9a"), Hex("ffffff"));
  // the boutique in the middle: dresses in the window, a dress sign
  RoundRect(cr, 400, horizon - 420, 280, 330, 14);
  FillStops(cr, horizon - 420, horizon - 90, {{0, Hex("fff4f8")}, {1, Hex("ffe0ec")}});
  // A head, a dress and a short stand make up one figure. The second is 140 pixels to the right,
  // so both fit in the window, which spans 400 to 680. The awning is painted afterwards and hangs
  // over the top of the glass.
  for (int k = 0; k < 2; ++k) {
    const double dx = 470 + k * 140, dy = horizon - 360;
    const Color dress = Hex(k ? "b3dcff" : "ff9fc0");
    Ellipse(cr, dx, dy, 14, 14);
    SetColor(cr, Hex("e8d8e0"));
    cairo_fill(cr);
    cairo_move_to(cr, dx - 22, dy + 20);
    cairo_line_to(cr, dx + 22, dy + 20);
    cairo_line_to(cr, dx + 14, dy + 80);
    cairo_line_to(cr, dx + 58, dy + 210);
    cairo_line_to(cr, dx - 58, dy + 210);
    cairo_line_to(cr, dx - 14, dy + 80);
    cairo_close_path(cr);
    Shape(cr, dress, 3);
    RoundRect(cr, dx - 4, dy + 210, 8, 40, 3);
    SetColor(cr, Hex("c9a0b4"));
    cairo_fill(cr);
  }
  Awning(cr, 380, 700, horizon - 500, 80, Hex("ff8fb1"), Hex("ffffff"));
  cairo_move_to(cr, 540, horizon - 600);
  cairo_line_to(cr, 540, horizon - 640);
  Line(cr, Hex("9a7a8a"), 4);
  Ellipse(cr, 540, horizon - 690, 56, 56);
  Shape(cr, Hex("fff0a0"), 4);
  DrawDressIcon(cr, 540, horizon - 690, 70, Hex("ff8fb1"));
  // the apartment's shop on the right: balloons and a round door
  RoundRect(cr, 760, horizon - 330, 120, 330, 60);
  Shape(cr, Hex("8a78d0"), 4);
  RoundRect(cr, 900, horizon - 360, 170, 240, 14);
  FillStops(cr, horizon - 360, horizon - 120, {{0, Hex("e8f6ff")}, {1, Hex("c8e4f8")}});
  for (int k = 0; k < 3; ++k) {
    const double bx = 940 + k * 44, by = horizon - 300 + (k % 2) * 30;
    cairo_move_to(cr, bx, by + 40);
    // The strings all end at one point, (985, horizon - 140). A string is painted before its own
    // balloon, which covers the upper end.
    cairo_line_to(cr, 985, horizon - 140);
    Line(cr, Hex("9a7a8a"), 2);
    Ellipse(cr, bx, by, 26, 32);
    Shape(cr, Hex(k == 0 ? "ff8fb1" : k == 1 ? "fff0a0" : "b5ecd4"), 3);
  }
  Awning(cr, 740, 1090, horizon - 430, 70, Hex("8a78d0"), Hex("ffffff"));
  // bunting across the street
  FairyLights(cr, -10, 330, 1090, 300, 130, 14);
  // the pavement, lamps with flower baskets, a tree in a planter
  Tiles(cr, horizon, Hex("f0e4e4"), Hex("e0d0d8"), 10, 8);
  cairo_rectangle(cr, -10, horizon - 8, kW + 20, 22);
  Shape(cr, Hex("d8c8d0"), 3);
  for (int s : {-1, 1}) Lamp(cr, s < 0 ? 70 : kW - 70, horizon + 380, 560, Hex("5a6a90"), Hex("fff0c0"));
  for (int k = 0; k < 3; ++k) {
    const double bx = 170 + k * 80, bb = horizon + 120 + (k % 2) * 20;
    GroundShadow(cr, bx, bb, 50, 12, 0.3);
    // The flowers are placed before their bucket, whose rim then covers the lower ones. The same
    // order sets the bush into its planter below.
    for (int f = 0; f < 5; ++f) Flower(cr, bx - 30 + f * 15, bb - 100 - (f % 2) * 20, 14, Hex(k == 0 ? "ff8fb1" : k == 1 ? "fff0a0" : "d6c4ff"));
    cairo_move_to(cr, bx - 36, bb - 80);
    cairo_line_to(cr, bx + 36, bb - 80);
    cairo_line_to(cr, bx + 28, bb);
    cairo_line_to(cr, bx - 28, bb);
    cairo_close_path(cr);
    Shape(cr, Hex("a8b8d0"), 3);
  }
  GroundShadow(cr, 890, horizon + 190, 100, 20, 0.3);
  Bush(cr, 890, horizon + 110, 110, Hex("7cc890"), Hex("ffffff"), c.r);
  RoundRect(cr, 820, horizon + 100, 140, 90, 14);
  Shape(cr, Hex("d9a878"), 3);
}

void CloudPalace(Ctx& c) {
  cairo_t* cr = c.cr;
  const double horizon = 1230;
  Sky(cr, kH, {{0, Mix(Hex("b8a8f4"), c.tint, 0.12)}, {0.35, Hex("e8c8f4")}, {0.6, Hex("ffe0ec")}, {1, Hex("fff4e0")}});
  // rays of gold behind the palace
  for (int k = 0; k < 18; ++k) {
    // The half circle above the centre is divided into eighteen parts, and a ray fills half of its
    // part. The rays form one path with a single fill, so the tone stays even around the centre
    // where they meet.
    const double a0 = M_PI + k * M_PI / 18 - 0.02, a1 = a0 + M_PI / 36;
    cairo_move_to(cr, 540, 760);
    cairo_line_to(cr, 540 + 1400 * std::cos(a0), 760 + 1400 * std::sin(a0));
    cairo_line_to(cr, 540 + 1400 * std::cos(a1), 760 + 1400 * std::sin(a1));
    cairo_close_path(cr);
  }
  SetColor(cr, WithAlpha(Hex("fff6d0"), 0.28));
  cairo_fill(cr);
  Glow(cr, 540, 720, 520, Hex("fff3c4"), 0.7);
  Twinkles(cr, c.r, 22, 0, 0, kW, 700, 12, 30, Hex("ffffff"));
  FloatingIsland(cr, 150, 420, 120, Hex("b8a0f0"));
  FloatingIsland(cr, 930, 300, 100, Hex("ff9fc0"));
  Birds(cr, c.r, 5, 300, 300, 800, 460, WithAlpha(Hex("ffffff"), 0.95));
  // the palace: side towers, the hall, the great domed tower and a gate
  const Color body = Hex("fff0f6"), roof = Hex("b8a0f0");
  Tower(cr, 230, 640, horizon - 80, 110, body, roof, false);
  Tower(cr, 850, 640, horizon - 80, 110, body, roof, false);
  // The hall is 370 high and so ends at horizon - 80, the same foot as the side towers. It is
  // painted after them and stands in front. The gate further down uses that line too.
  cairo_rectangle(cr, 300, 780, 480, horizon - 860);
  Shape(cr, body, 4);
  for (int k = 0; k < 10; ++k) {  // battlements
    // The battlements reach from 750 to 790 and so overlap the hall's upper edge at 780, which
    // hides the outline there.
    RoundRect(cr, 300 + k * 48, 750, 34, 40, 6);
  }
  Shape(cr, body, 3);
  for (int k = 0; k < 4; ++k) {
    const double wx = 350 + k * 110 + (k > 1 ? 40 : 0) - (k < 2 ? 0 : 40);
    cairo_new_sub_path(cr);
    cairo_arc(cr, wx + 24, 860, 24, M_PI, 2 * M_PI);
    cairo_line_to(cr, wx + 48, 950);
    cairo_line_to(cr, wx, 950);
    cairo_close_path(cr);
    Shape(cr, Hex("fff0c0"), 3);
  }
  // The great tower's body ends at 800, just below the top of the hall. It is painted after hall
  // and battlements, and therefore seems to rise from the middle of the building.
  Tower(cr, 540, 440, 800, 160, body, Hex("f3cf70"), true);
  Heart(cr, 540, 560, 30);
  Shape(cr, Hex("ff8fb1"), 3);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 540, 1000, 80, M_PI, 2 * M_PI);
  cairo_line_to(cr, 620, horizon - 80);
  cairo_line_to(cr, 460, horizon - 80);
  cairo_close_path(cr);
  Shape(cr, Hex("f3cf70"), 5);
  cairo_move_to(cr, 540, 930);
  cairo_line_to(cr, 540, horizon - 80);
  Line(cr, Hex("d8a840"), 4);
  for (int s : {-1, 1}) {
    Ellipse(cr, 540 + s * 24, 1060, 7, 7);
    SetColor(cr, Hex("fff6c0"));
    cairo_fill(cr);
  }
  // the cloud bank it stands on, and a floor of cloud at the front
  cairo_rectangle(cr, 0, horizon, kW, kH - horizon);
  FillStops(cr, horizon, kH, {{0, Hex("fffaff")}, {1, Hex("f0e4ff")}});
  // These clouds sit around the foot of the palace, at horizon - 80 and 30 lower in turn, and
  // cover the straight bottom edges of towers, hall and gate. They have to come after the palace.
  for (int k = 0; k < 8; ++k) Puff(cr, k * 150 - 20, horizon - 80 + (k % 2) * 30, 90, Hex("ffffff"), 1);
  GlowEllipse(cr, 540, 1500, 500, 220, Hex("ffffff"), 0.6);
  // The steps go from far to near and widen from 200 to 480 on either side of the middle. The
  // violet ellipse, 14 pixels lower, is painted first and shows as a shadow under the front edge.
  // A nearer step overlaps nothing but the ones behind it.
  for (int k = 0; k < 5; ++k) {  // soft cloud steps leading up to the gate
    const double y = horizon + 20 + k * 110, w = 200 + k * 70;
    Ellipse(cr, 540, y + 14, w, 36 + k * 6);
    SetColor(cr, WithAlpha(Hex("d8c8f4"), 0.35));
    cairo_fill(cr);
    Ellipse(cr, 540, y, w, 34 + k * 6);
    SetColor(cr, WithAlpha(Hex("ffffff"), 0.9));
    cairo_fill(cr);
  }
  for (int s : {-1, 1})
    for (int k = 0; k < 3; ++k) Puff(cr, 540 + s * (420 + k * 20), 1450 + k * 170, 110 - k * 10, Hex("ffffff"), 0.97);
  Twinkles(cr, c.r, 12, 0, horizon, kW, kH, 10, 22, WithAlpha(Hex("f3cf70"), 0.9));
}

}  // namespace artgen::scene
