// The indoor backgrounds: rooms with a back wall, furniture round the sides
// and an open floor in the middle where the dolls stand.
#include <cmath>
#include <tuple>

#include "tools/artgen/src/room_scene_kit.h"

namespace artgen::scene {
namespace {

// A wall from the top to the horizon with a gentle light from above.
void Wall(cairo_t* cr, double horizon, Color top, Color bottom) {
  // Nothing is painted below the horizon, so a scene has to lay its floor afterwards.
  cairo_rectangle(cr, 0, 0, kW, horizon);
  FillStops(cr, 0, horizon, {{0, top}, {1, bottom}});
}

// A skirting board along the foot of the wall, with the wall's shade on the floor.
void Skirting(cairo_t* cr, double horizon, Color c) {
  cairo_rectangle(cr, 0, horizon, kW, 60);
  FillStops(cr, horizon, horizon + 60, {{0, WithAlpha(Hex("4a2f45"), 0.22)}, {1, WithAlpha(Hex("4a2f45"), 0)}});
  // The board overshoots the canvas by 10 on both sides so that the outline of its ends falls out
  // of view.
  cairo_rectangle(cr, -10, horizon - 34, kW + 20, 38);
  Shape(cr, c, 3);
  cairo_move_to(cr, 0, horizon - 24);
  cairo_line_to(cr, kW, horizon - 24);
  Line(cr, WithAlpha(Hex("ffffff"), 0.6), 3);
}

// An arched window with a day sky, clouds and a far hill, a sill and a
// glazing bar cross.
void ArchedWindow(cairo_t* cr, double x, double y, double w, double h, Color frame) {
  auto opening = [&](double inset) {
    // `inset` moves the whole outline inwards, and a negative one grows it: -22 gives the frame, 0
    // the glass. The arch is a half circle as wide as the window, so h must be more than w / 2 to
    // leave straight sides. With y pointing down, the arc from pi to 2 pi passes over the top.
    const double r = w / 2 - inset;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w / 2, y + w / 2, r, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + w - inset, y + h - inset);
    cairo_line_to(cr, x + inset, y + h - inset);
    cairo_close_path(cr);
  };
  opening(-22);
  Shape(cr, frame, 4);
  opening(0);
  // FillStops consumes the path, so the glass outline is kept for two later uses: the clip round
  // the view and the line round the pane.
  cairo_path_t* glass = cairo_copy_path(cr);
  FillStops(cr, y, y + h, {{0, Hex("8fc8f5")}, {0.7, Hex("cfe9ff")}, {1, Hex("fde7f3")}});
  cairo_save(cr);
  cairo_append_path(cr, glass);
  cairo_clip(cr);
  Glow(cr, x + w * 0.78, y + h * 0.2, w * 0.3, Hex("fffbe0"), 0.9);
  Puff(cr, x + w * 0.3, y + h * 0.32, w * 0.12, Hex("ffffff"), 0.95);
  Puff(cr, x + w * 0.78, y + h * 0.5, w * 0.08, Hex("ffffff"), 0.85);
  cairo_move_to(cr, x - 20, y + h);
  cairo_curve_to(cr, x + w * 0.3, y + h * 0.62, x + w * 0.7, y + h * 0.7, x + w + 20, y + h * 0.78);
  cairo_line_to(cr, x + w + 20, y + h);
  cairo_close_path(cr);
  FillStops(cr, y + h * 0.6, y + h, {{0, Hex("bfe8c8")}, {1, Hex("9fd8b0")}});
  // The trees step up by 4% of the height from left to right, following the hill as it rises that
  // way. The middle one is in pink blossom.
  for (int i = 0; i < 3; ++i) LeafyTree(cr, x + w * (0.16 + 0.3 * i), y + h * (0.86 - 0.04 * i), w * 0.22, Hex(i == 1 ? "ffc2d8" : "a8dcb0"), Hex("c9a08a"));
  // the glass catches the light
  cairo_move_to(cr, x + w * 0.12, y + h * 0.55);
  cairo_line_to(cr, x + w * 0.34, y + h * 0.25);
  cairo_move_to(cr, x + w * 0.14, y + h * 0.68);
  cairo_line_to(cr, x + w * 0.42, y + h * 0.3);
  Line(cr, WithAlpha(Hex("ffffff"), 0.45), 12);
  cairo_restore(cr);
  // The pane's outline waits until the clip is gone; inside it, the outer half of the stroke would
  // be cut away.
  cairo_append_path(cr, glass);
  Line(cr, Darker(frame, 0.15), 6);
  cairo_path_destroy(glass);
  cairo_move_to(cr, x + w / 2, y);
  cairo_line_to(cr, x + w / 2, y + h);
  cairo_move_to(cr, x, y + h * 0.5);
  cairo_line_to(cr, x + w, y + h * 0.5);
  Line(cr, frame, 14);
  RoundRect(cr, x - 50, y + h + 4, w + 100, 34, 12);
  Shape(cr, frame, 4);
}

// A bookshelf board with a row of small things on it.
void Books(cairo_t* cr, double x, double y, double w, Rand& r) {
  static const char* cols[] = {"ff9fc0", "b3dcff", "d6c4ff", "fff0a0", "b5ecd4", "ffcfae"};
  double bx = x + 14;
  // The margin of 40 is wider than the thickest book (30), so the last one ends at least 10 short
  // of x + w. A width of 54 or less gets no books. `y` is the top of the board they stand on.
  while (bx < x + w - 40) {
    const double bw = r.Range(18, 30), bh = r.Range(60, 92);
    const Color c = Hex(cols[r.Int(6)]);
    RoundRect(cr, bx, y - bh, bw, bh, 5);
    Shape(cr, c, 2.5);
    cairo_move_to(cr, bx + 4, y - bh + 14);
    cairo_line_to(cr, bx + bw - 4, y - bh + 14);
    Line(cr, WithAlpha(Hex("ffffff"), 0.7), 3);
    bx += bw + 3;
    // Now and then a gap of 40 breaks up the row. A book costs four numbers from r, and how many
    // fit depends on their widths, so whatever draws from the same r afterwards shifts with them.
    if (r.Uniform() < 0.18) bx += 40;
  }
}

// `y` is the surface things stand on, so Books and Plant take the same value as their base. The
// board is 22 thick and its brackets reach down to y + 50.
void Shelf(cairo_t* cr, double x, double y, double w, Color wood) {
  RoundRect(cr, x, y, w, 22, 8);
  Shadow(cr, 14, 0.12);
  Shape(cr, wood, 3);
  for (double bx : {x + 30, x + w - 30}) {
    cairo_move_to(cr, bx, y + 22);
    cairo_line_to(cr, bx, y + 50);
    // The bracket's foot leans towards the middle of the shelf from either end: for x 10 and w 210
    // the middle is 115, so the one at 40 turns right and the one at 190 turns left.
    cairo_line_to(cr, bx + (bx < x + w / 2 ? 24 : -24), y + 22);
    Line(cr, Darker(wood, 0.25), 5);
  }
}

void Plant(cairo_t* cr, double x, double base, double s, Color pot) {
  for (int k = -2; k <= 2; ++k) {
    const double a = -M_PI / 2 + k * 0.45;
    cairo_move_to(cr, x, base - s * 0.45);
    cairo_curve_to(cr, x + std::cos(a) * s * 0.5 - s * 0.15, base - s * 0.45 + std::sin(a) * s * 0.4, x + std::cos(a) * s * 0.9,
                   base - s * 0.45 + std::sin(a) * s * 0.8, x + std::cos(a) * s, base - s * 0.45 + std::sin(a) * s);
    cairo_curve_to(cr, x + std::cos(a) * s * 0.6 + s * 0.1, base - s * 0.45 + std::sin(a) * s * 0.5, x + s * 0.05, base - s * 0.5, x,
                   base - s * 0.45);
    cairo_close_path(cr);
    // For negative k the remainder is -1, which still counts as true, so the two greens alternate
    // right across the fan.
    Shape(cr, Hex(k % 2 ? "8fd6a0" : "7cc890"), 2.5);
  }
  cairo_move_to(cr, x - s * 0.3, base - s * 0.5);
  cairo_line_to(cr, x + s * 0.3, base - s * 0.5);
  cairo_line_to(cr, x + s * 0.22, base);
  cairo_line_to(cr, x - s * 0.22, base);
  cairo_close_path(cr);
  Shape(cr, pot, 3);
}

// The bed: an arched, quilted headboard against the wall on the left, two
// pillows, a quilt with a heart patchwork folded back at the top.
void Bed(cairo_t* cr, double x, double horizon) {
  // `x` is a reference point, not the left edge: the quilt runs from x - 130 to x + 430. The
  // layers go from the back forwards, headboard, mattress, pillows, quilt and then the folded
  // sheet, and each hides the rough edge of what lies under it.
  const Color head = Hex("f7c9dc"), quilt = Hex("c9b8ff");
  GroundShadow(cr, x + 150, horizon + 330, 300, 60, 0.35);
  // headboard
  cairo_move_to(cr, x - 60, horizon + 10);
  cairo_line_to(cr, x - 60, horizon - 300);
  cairo_curve_to(cr, x - 60, horizon - 420, x + 360, horizon - 420, x + 360, horizon - 300);
  cairo_line_to(cr, x + 360, horizon + 10);
  cairo_close_path(cr);
  Shape(cr, head, 5);
  for (int row = 0; row < 2; ++row)
    for (int k = 0; k < 4; ++k) {
      // The second row of buttons is shifted by half the spacing of 100, which gives the quilted
      // diamond pattern.
      const double bx = x - 10 + k * 100 + (row % 2) * 50, by = horizon - 300 + row * 80;
      Ellipse(cr, bx, by, 7, 7);
      SetColor(cr, Darker(head, 0.25));
      cairo_fill(cr);
    }
  Heart(cr, x + 150, horizon - 330, 32);
  Shape(cr, Hex("ff8fb1"), 3);
  // mattress and quilt widening towards the viewer
  cairo_move_to(cr, x - 40, horizon - 150);
  cairo_line_to(cr, x + 340, horizon - 150);
  cairo_line_to(cr, x + 420, horizon + 260);
  cairo_line_to(cr, x - 120, horizon + 260);
  cairo_close_path(cr);
  Shape(cr, Hex("ffffff"), 4);
  for (int p = 0; p < 2; ++p) {
    RoundRect(cr, x - 20 + p * 185, horizon - 200, 165, 90, 40);
    Shape(cr, p ? Hex("fff4f8") : Hex("fff0a0"), 4);
  }
  cairo_move_to(cr, x - 50, horizon - 80);
  cairo_curve_to(cr, x + 100, horizon - 100, x + 240, horizon - 60, x + 350, horizon - 90);
  cairo_line_to(cr, x + 430, horizon + 250);
  cairo_curve_to(cr, x + 300, horizon + 300, x - 20, horizon + 280, x - 130, horizon + 250);
  cairo_close_path(cr);
  // The quilt's outline is needed again as a clip, because the grid of hearts and the shaded strip
  // on the right both run past its slanted sides.
  cairo_path_t* q = cairo_copy_path(cr);
  Shape(cr, quilt, 5);
  cairo_save(cr);
  cairo_append_path(cr, q);
  cairo_clip(cr);
  for (int row = 0; row < 4; ++row)
    for (int k = -1; k < 5; ++k) {
      const double hx = x - 40 + k * 110 + (row % 2) * 55, hy = horizon - 20 + row * 80;
      Heart(cr, hx, hy, 16);
      SetColor(cr, WithAlpha(Hex("ffffff"), 0.6));
      cairo_fill(cr);
    }
  cairo_rectangle(cr, x + 300, horizon - 120, 200, 400);
  SetColor(cr, WithAlpha(Darker(quilt, 0.4), 0.18));
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_path_destroy(q);
  // the sheet folded back over the top
  cairo_move_to(cr, x - 52, horizon - 80);
  // This is the same curve as the quilt's top edge, so the sheet lies flush along it. Move the
  // control points of both together.
  cairo_curve_to(cr, x + 100, horizon - 100, x + 240, horizon - 60, x + 350, horizon - 90);
  cairo_line_to(cr, x + 356, horizon - 50);
  cairo_curve_to(cr, x + 240, horizon - 20, x + 100, horizon - 60, x - 58, horizon - 40);
  cairo_close_path(cr);
  Shape(cr, Hex("fff4f8"), 3);
}

// A tall two-door wardrobe with a crowned top, on little feet.
void Wardrobe(cairo_t* cr, double x, double horizon, double w, double h) {
  // The body hangs from `horizon` upwards by h, the crown adds 90 on top and the feet drop 16
  // below. The doors' inner panels take 238 off the height and 128 off the width, so h and w must
  // be larger than that.
  const Color wood = Hex("fbe3ee"), trim = Hex("e8a9c4");
  GroundShadow(cr, x + w / 2, horizon + 20, w * 0.6, 30, 0.35);
  for (double fx : {x + 20, x + w - 50}) {
    RoundRect(cr, fx, horizon - 20, 30, 36, 10);
    Shape(cr, trim, 3);
  }
  RoundRect(cr, x, horizon - h, w, h - 10, 18);
  Shape(cr, wood, 5);
  cairo_move_to(cr, x - 10, horizon - h + 10);
  cairo_curve_to(cr, x + w * 0.3, horizon - h - 30, x + w * 0.35, horizon - h - 90, x + w / 2, horizon - h - 90);
  cairo_curve_to(cr, x + w * 0.65, horizon - h - 90, x + w * 0.7, horizon - h - 30, x + w + 10, horizon - h + 10);
  cairo_close_path(cr);
  Shape(cr, trim, 4);
  Heart(cr, x + w / 2, horizon - h - 40, 20);
  Shape(cr, Hex("fff0a0"), 3);
  for (int d = 0; d < 2; ++d) {
    const double dx = x + 20 + d * (w - 40) / 2;
    RoundRect(cr, dx, horizon - h + 30, (w - 40) / 2 - 8, h - 190, 14);
    Line(cr, trim, 4);
    RoundRect(cr, dx + 18, horizon - h + 54, (w - 40) / 2 - 44, h - 238, 10);
    Line(cr, WithAlpha(trim, 0.6), 3);
    // The knobs sit on the inner edges of the two doors. For x 790 and w 280 the doors start at
    // 810 and 930, which puts the knobs at 908 and 944.
    Ellipse(cr, d ? dx + 14 : dx + (w - 40) / 2 - 22, horizon - h / 2 - 60, 9, 9);
    Shape(cr, Hex("ffe58a"), 2);
  }
  RoundRect(cr, x + 20, horizon - 140, w - 40, 100, 14);
  Line(cr, trim, 4);
  Ellipse(cr, x + w / 2, horizon - 90, 16, 8);
  Shape(cr, Hex("ffe58a"), 2);
}

// A round rug with a border, a ring of hearts and tassels.
void RoundRug(cairo_t* cr, double x, double y, double rx, double ry, Color c) {
  // Tassels go round every 10 degrees and are drawn first, so that the rug covers their inner
  // ends. They are 22 long at the sides but 10 at the front and back, to match the flattened
  // circle.
  for (int i = 0; i < 36; ++i) {
    const double a = i * 2 * M_PI / 36;
    cairo_move_to(cr, x + rx * std::cos(a), y + ry * std::sin(a));
    cairo_line_to(cr, x + (rx + 22) * std::cos(a), y + (ry + 10) * std::sin(a));
  }
  Line(cr, Lighter(c, 0.4), 5);
  Ellipse(cr, x, y, rx, ry);
  Shadow(cr, 6, 0.1);
  Shape(cr, c, 4);
  Ellipse(cr, x, y, rx * 0.82, ry * 0.8);
  Line(cr, WithAlpha(Hex("ffffff"), 0.75), 6);
  Ellipse(cr, x, y, rx * 0.5, ry * 0.48);
  SetColor(cr, WithAlpha(Lighter(c, 0.35), 0.8));
  cairo_fill(cr);
}

// A wall clock with hour marks and hands at ten past ten.
void WallClock(cairo_t* cr, double x, double y, double r, Color rim) {
  Ellipse(cr, x, y, r, r);
  Shadow(cr, 8, 0.12);
  Shape(cr, rim, 5);
  Ellipse(cr, x, y, r * 0.82, r * 0.82);
  Shape(cr, Hex("ffffff"), 3);
  for (int h = 0; h < 12; ++h) {
    // Hour marks are 30 degrees apart, so the four quarters fall exactly on the axes.
    const double a = h * M_PI / 6;
    cairo_move_to(cr, x + r * 0.7 * std::cos(a), y + r * 0.7 * std::sin(a));
    cairo_line_to(cr, x + r * 0.76 * std::cos(a), y + r * 0.76 * std::sin(a));
  }
  Line(cr, Hex("6d5a6a"), 5);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x - r * 0.36, y - r * 0.22);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + r * 0.5, y - r * 0.3);
  Line(cr, Hex("4a2f45"), 6);
  Ellipse(cr, x, y, 6, 6);
  SetColor(cr, Hex("ff6f8f"));
  cairo_fill(cr);
}

// A school desk seen from the front with its chair tucked in behind.
void Desk(cairo_t* cr, double x, double floor, double w, Color top, Color chair) {
  // `floor` is the line the desk's feet stand on. The chair back is drawn before the desk top,
  // which covers its lowest 16 units and so places it behind.
  GroundShadow(cr, x + w / 2, floor + 6, w * 0.62, 26, 0.35);
  // chair back above the desk top
  RoundRect(cr, x + w * 0.25, floor - 250, w * 0.5, 90, 20);
  Shape(cr, chair, 4);
  for (double lx : {x + 16, x + w - 30}) {
    RoundRect(cr, lx, floor - 150, 14, 150, 6);
    Shape(cr, Hex("a8b4c0"), 3);
  }
  RoundRect(cr, x + 30, floor - 150, w - 60, 70, 10);
  Shape(cr, Lighter(top, 0.2), 3);
  RoundRect(cr, x - 10, floor - 176, w + 20, 32, 10);
  Shape(cr, top, 4);
}

// A globe on a curved stand.
void Globe(cairo_t* cr, double x, double base, double r) {
  RoundRect(cr, x - r * 0.6, base - 16, r * 1.2, 16, 8);
  Shape(cr, Hex("e0a040"), 3);
  cairo_move_to(cr, x, base - 16);
  // The post ends 0.05 r inside the sphere, whose lowest point is 0.45 r above the base, so no gap
  // shows between them.
  cairo_line_to(cr, x, base - r * 0.5);
  Line(cr, Hex("e0a040"), 8);
  Ellipse(cr, x, base - r * 1.45, r, r);
  Shape(cr, Hex("8fd0f0"), 4);
  cairo_save(cr);
  Ellipse(cr, x, base - r * 1.45, r, r);
  cairo_clip(cr);
  for (auto [dx, dy, s] : {std::tuple{-0.35, -0.3, 0.4}, std::tuple{0.3, 0.15, 0.45}, std::tuple{-0.2, 0.5, 0.25}}) {
    Ellipse(cr, x + dx * r, base - r * 1.45 + dy * r, s * r, s * r * 0.7);
    SetColor(cr, Hex("9fdc8f"));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  cairo_new_sub_path(cr);
  // The bracket is an arc of slightly larger radius from just past the bottom, round the left
  // side, to just past the top, leaving the right side open.
  cairo_arc(cr, x, base - r * 1.45, r * 1.18, M_PI * 0.55, M_PI * 1.45);
  Line(cr, Hex("e0a040"), 7);
}

// A cork board with pinned drawings, a star and notes.
void CorkBoard(cairo_t* cr, double x, double y, double w, double h) {
  RoundRect(cr, x - 12, y - 12, w + 24, h + 24, 14);
  Shadow(cr, 10, 0.12);
  Shape(cr, Hex("d9a878"), 4);
  RoundRect(cr, x, y, w, h, 8);
  Shape(cr, Hex("e9c49a"), 2);
  static const char* notes[] = {"fff0a0", "ffc2d8", "b3dcff", "b5ecd4"};
  for (int i = 0; i < 4; ++i) {
    const double nx = x + 14 + (i % 2) * (w / 2 - 4), ny = y + 16 + (i / 2) * (h / 2 - 6);
    cairo_save(cr);
    // The origin moves to the note's own centre before the turn, so a note tilts in place and its
    // lines and pin tilt with it. The notes are w / 2 - 28 by h / 2 - 36, so the board must be
    // wider than 56 and taller than 72.
    cairo_translate(cr, nx + w / 4 - 10, ny + h / 4 - 12);
    cairo_rotate(cr, (i % 2 ? 0.08 : -0.07));
    RoundRect(cr, -(w / 4 - 14), -(h / 4 - 18), w / 2 - 28, h / 2 - 36, 4);
    Shape(cr, Hex(notes[i]), 2);
    for (int l = 0; l < 3; ++l) {
      cairo_move_to(cr, -(w / 4 - 26), -12 + l * 16);
      cairo_line_to(cr, (w / 4 - 30) - l * 8, -12 + l * 16);
    }
    Line(cr, WithAlpha(Hex("6d5a6a"), 0.35), 3);
    Ellipse(cr, 0, -(h / 4 - 24), 6, 6);
    SetColor(cr, Hex("ff6f8f"));
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

// A low bookcase with two rows of books and a plant on top.
void Bookcase(cairo_t* cr, double x, double floor, double w, double h, Color wood, Rand& r) {
  GroundShadow(cr, x + w / 2, floor + 6, w * 0.6, 24, 0.3);
  RoundRect(cr, x, floor - h, w, h, 12);
  Shape(cr, wood, 4);
  for (int row = 0; row < 2; ++row) {
    // The two bays share the height below a top board of 24. For h = 300 they run from floor - 276
    // to floor - 156 and from floor - 144 to floor - 24, which is 120 each and clears the tallest
    // book (92). Below a height of 244 books could stick out at the top.
    const double y0 = floor - h + 24 + row * (h - 36) / 2, y1 = y0 + (h - 36) / 2 - 12;
    RoundRect(cr, x + 18, y0, w - 36, y1 - y0, 6);
    SetColor(cr, Darker(wood, 0.3));
    cairo_fill(cr);
    // The books are given y1, the bottom of the bay, as their shelf. With Books' own margins they
    // begin at x + 24 and stop 2 short of the bay's right side.
    Books(cr, x + 10, y1, w - 20, r);
  }
}

// A tall arched window of coloured glass: panes in rows below, a fan in the arch.
void StainedGlass(cairo_t* cr, double x, double y, double w, double h) {
  auto arch = [&](double inset) {
    // As in ArchedWindow, a negative inset grows the outline. The surround at -28 and the gold
    // line at -10 come first, and the glass is then clipped to the opening at 0.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w / 2, y + w / 2, w / 2 - inset, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + w - inset, y + h - inset);
    cairo_line_to(cr, x + inset, y + h - inset);
    cairo_close_path(cr);
  };
  arch(-28);
  Shape(cr, Hex("e8dcff"), 5);
  arch(-10);
  Line(cr, Hex("e0b050"), 8);
  cairo_save(cr);
  arch(0);
  cairo_clip(cr);
  static const char* panes[] = {"ffb7cf", "b3dcff", "fff0a0", "d6c4ff", "b5ecd4", "ffcfae"};
  const int cols = 3;
  // The panes fill the straight part below the arch: for w 320 and h 760 that is 600 high, giving
  // four rows of 150.
  const double pw = w / cols, ph = (h - w / 2) / 4;
  for (int row = 0; row < 4; ++row)
    for (int k = 0; k < cols; ++k) {
      cairo_rectangle(cr, x + k * pw, y + w / 2 + row * ph, pw, ph);
      // Stepping the colour by two per row and one per column keeps neighbouring panes different,
      // both sideways and up and down.
      SetColor(cr, Hex(panes[(row * 2 + k) % 6]));
      cairo_fill(cr);
      Ellipse(cr, x + (k + 0.5) * pw, y + w / 2 + (row + 0.5) * ph, pw * 0.22, ph * 0.22);
      SetColor(cr, WithAlpha(Hex("ffffff"), 0.55));
      cairo_fill(cr);
    }
  for (int k = 0; k < 6; ++k) {
    cairo_move_to(cr, x + w / 2, y + w / 2);
    // The wedges are drawn with radius w, twice that of the arch, and the clip trims them to
    // shape. The move to the hub makes cairo join it to the start of the arc, so closing the path
    // gives a full slice.
    cairo_arc(cr, x + w / 2, y + w / 2, w, M_PI + k * M_PI / 6, M_PI + (k + 1) * M_PI / 6);
    cairo_close_path(cr);
    SetColor(cr, Hex(panes[(k + 3) % 6]));
    cairo_fill(cr);
  }
  Ellipse(cr, x + w / 2, y + w / 2, w * 0.16, w * 0.16);
  SetColor(cr, Hex("fff6c0"));
  cairo_fill(cr);
  // lead lines
  for (int k = 1; k < cols; ++k) {
    cairo_move_to(cr, x + k * pw, y + w / 2);
    cairo_line_to(cr, x + k * pw, y + h);
  }
  for (int row = 0; row < 4; ++row) {
    cairo_move_to(cr, x, y + w / 2 + row * ph);
    cairo_line_to(cr, x + w, y + w / 2 + row * ph);
  }
  for (int k = 1; k < 6; ++k) {
    cairo_move_to(cr, x + w / 2, y + w / 2);
    // The spokes use the same 30-degree steps as the wedges, so they run along the colour seams.
    cairo_line_to(cr, x + w / 2 + w * std::cos(M_PI + k * M_PI / 6), y + w / 2 + w * std::sin(M_PI + k * M_PI / 6));
  }
  Line(cr, Hex("8a7aa8"), 5);
  Ellipse(cr, x + w / 2, y + w / 2, w * 0.16, w * 0.16);
  Line(cr, Hex("8a7aa8"), 5);
  // light through the glass
  cairo_rectangle(cr, x, y, w, h);
  FillStops(cr, y, y + h, {{0, WithAlpha(Hex("ffffff"), 0.35)}, {0.5, WithAlpha(Hex("ffffff"), 0.05)}, {1, WithAlpha(Hex("ffffff"), 0.2)}});
  cairo_restore(cr);
}

// A stone column with a gilded capital and base, and a candle sconce.
void Column(cairo_t* cr, double x, double top, double floor, double w) {
  RoundRect(cr, x - w / 2, top, w, floor - top, 6);
  // The gradient runs across the column, not down it. Its brightest point at 35% and its darker
  // right edge make the flat rectangle look round and lit from the left.
  cairo_pattern_t* p = cairo_pattern_create_linear(x - w / 2, 0, x + w / 2, 0);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.86, 0.82, 0.96);
  cairo_pattern_add_color_stop_rgb(p, 0.35, 1, 0.98, 1);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.74, 0.68, 0.88);
  cairo_set_source(cr, p);
  // The path is preserved so that the outline can be stroked from the same shape.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  Line(cr, Hex("9a88c0"), 4);
  for (int k = 1; k < 4; ++k) {
    cairo_move_to(cr, x - w / 2 + k * w / 4, top + 40);
    cairo_line_to(cr, x - w / 2 + k * w / 4, floor - 50);
  }
  Line(cr, WithAlpha(Hex("9a88c0"), 0.4), 3);
  RoundRect(cr, x - w / 2 - 22, top - 10, w + 44, 50, 10);
  Shape(cr, Hex("f3cf70"), 4);
  RoundRect(cr, x - w / 2 - 22, floor - 56, w + 44, 56, 10);
  Shape(cr, Hex("f3cf70"), 4);
}

// A hanging banner with a crown, ending in a swallowtail.
void Banner(cairo_t* cr, double x, double top, double w, double h, Color c) {
  // `x` is the centre line. The middle point of the hem sits 50 above the corners, which cuts the
  // swallowtail.
  cairo_move_to(cr, x - w / 2, top);
  cairo_line_to(cr, x + w / 2, top);
  cairo_line_to(cr, x + w / 2, top + h);
  cairo_line_to(cr, x, top + h - 50);
  cairo_line_to(cr, x - w / 2, top + h);
  cairo_close_path(cr);
  Shape(cr, c, 4);
  cairo_move_to(cr, x - w / 2 + 14, top);
  // The gold stripes stop 22 above the corners because the hem climbs inwards: on a banner 130
  // wide it has risen by about 11 at the stripe, so the line ends inside the cloth.
  cairo_line_to(cr, x - w / 2 + 14, top + h - 22);
  cairo_move_to(cr, x + w / 2 - 14, top);
  cairo_line_to(cr, x + w / 2 - 14, top + h - 22);
  Line(cr, Hex("f3cf70"), 5);
  const double cy = top + h * 0.4;
  // The crown has a fixed width of 80, whatever the banner's size, so narrow banners need care.
  cairo_move_to(cr, x - 36, cy + 24);
  cairo_line_to(cr, x - 40, cy - 20);
  cairo_line_to(cr, x - 18, cy);
  cairo_line_to(cr, x, cy - 30);
  cairo_line_to(cr, x + 18, cy);
  cairo_line_to(cr, x + 40, cy - 20);
  cairo_line_to(cr, x + 36, cy + 24);
  cairo_close_path(cr);
  Shape(cr, Hex("ffe58a"), 3);
  RoundRect(cr, x - w / 2 - 20, top - 14, w + 40, 18, 9);
  Shape(cr, Hex("e0b050"), 3);
}

// A gold chandelier of two tiers of candles, hung from the top.
void Chandelier(cairo_t* cr, double x, double y, double w) {
  cairo_move_to(cr, x, 0);
  cairo_line_to(cr, x, y - 40);
  Line(cr, Hex("c99a40"), 6);
  // The wide glow is laid before the arms and candles, so that the gold and the wax stay crisp on
  // top of it.
  Glow(cr, x, y, w * 0.9, Hex("fff3c4"), 0.5);
  for (int tier = 0; tier < 2; ++tier) {
    // The second tier is 55% as wide and 50 higher, and is drawn over the first.
    const double tw = w * (tier ? 0.55 : 1), ty = y + (tier ? -50 : 0);
    cairo_move_to(cr, x - tw / 2, ty);
    cairo_curve_to(cr, x - tw / 2, ty + 60, x + tw / 2, ty + 60, x + tw / 2, ty);
    Line(cr, Hex("e0b050"), 9);
    const int n = tier ? 3 : 5;
    for (int k = 0; k < n; ++k) {
      // Dividing by n - 1 puts the outer candles right at the ends of the arm, so n must be at
      // least 2. The sine drops the middle ones by up to 30, following the arm's sag.
      const double cx = x - tw / 2 + tw * k / (n - 1), cy = ty + 30 * std::sin(M_PI * k / (n - 1));
      RoundRect(cr, cx - 8, cy - 44, 16, 40, 5);
      Shape(cr, Hex("fffaf0"), 2);
      Glow(cr, cx, cy - 56, 30, Hex("ffe27a"), 0.8);
      Ellipse(cr, cx, cy - 54, 7, 11);
      SetColor(cr, Hex("ffc94a"));
      cairo_fill(cr);
    }
  }
  for (int k = -2; k <= 2; ++k) {  // crystal drops
    // The outer drops hang up to 16 higher than the middle one, in line with the curve above them.
    Ellipse(cr, x + k * w * 0.2, y + 50 + std::abs(k) * -8, 7, 12);
    SetColor(cr, WithAlpha(Hex("e8f6ff"), 0.95));
    cairo_fill(cr);
  }
}

// A spotlight can hung from the truss, tilted by `angle`, its lens lit.
void Spotlight(cairo_t* cr, double x, double y, double angle, Color lens) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  RoundRect(cr, -30, -10, 60, 80, 14);
  Shape(cr, Hex("4a4060"), 3);
  Ellipse(cr, 0, 72, 30, 12);
  SetColor(cr, Lighter(lens, 0.5));
  cairo_fill(cr);
  cairo_restore(cr);
  // The lens sits at (0, 72) in the turned frame. After the restore that point has to be worked
  // out by hand, and turning by `angle` takes it to x - 72 sin, y + 72 cos. A positive angle
  // therefore swings the lens to the left.
  Glow(cr, x - 72 * std::sin(angle), y + 72 * std::cos(angle), 60, lens, 0.7);
}

// A speaker box with two cones.
void Speaker(cairo_t* cr, double x, double floor, double w, double h) {
  GroundShadow(cr, x + w / 2, floor + 4, w * 0.65, 20, 0.5);
  RoundRect(cr, x, floor - h, w, h, 14);
  Shape(cr, Hex("3c3450"), 4);
  for (int k = 0; k < 2; ++k) {
    // The cones' centres depend on h but their radii on w, so the box must stay taller than about
    // 1.33 w or the two would overlap. At 170 x 280 the radii are about 37 and 58, with the
    // centres about 118 apart.
    const double cy = floor - h + h * (k ? 0.68 : 0.26), rr = w * (k ? 0.34 : 0.22);
    Ellipse(cr, x + w / 2, cy, rr, rr);
    Shape(cr, Hex("5a5070"), 3);
    Ellipse(cr, x + w / 2, cy, rr * 0.4, rr * 0.4);
    SetColor(cr, Hex("8a80a8"));
    cairo_fill(cr);
  }
}

// The cafe's wall: pendant lamps, shelves of cups and jars, a clock, and a
// counter with a cake under a glass dome and cupcakes along it.
void DrawCafeWall(cairo_t* cr, double W, double H, double horizon, Color tint) {
  // lamps
  for (int i = 0; i < 3; ++i) {
    // The middle lamp hangs lower by 2% of H. Cafe repeats these formulas to place the light
    // beams, so change both together.
    const double x = W * (0.2 + 0.3 * i), y = H * (0.07 + 0.02 * (i % 2));
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, y - 30);
    Line(cr, Hex("8d6e63"), 4);
    Ellipse(cr, x, y + 30, 130, 90);
    FillRadial(cr, WithAlpha(Hex("fff3c4"), 0.55), WithAlpha(Hex("fff3c4"), 0), x, y + 30, 130);
    // Clears whatever path the glow may have left, so that the lamp shade is outlined on its own.
    cairo_new_path(cr);
    cairo_move_to(cr, x - 60, y + 10);
    cairo_curve_to(cr, x - 60, y - 50, x + 60, y - 50, x + 60, y + 10);
    cairo_close_path(cr);
    Shape(cr, Mix(Hex("ffb7cf"), tint, 0.3), 4);
    Ellipse(cr, x, y + 16, 18, 14);
    SetColor(cr, Hex("fff6c0"));
    cairo_fill(cr);
  }
  // shelves with cups and jars
  const Color cups[] = {Hex("ffb7cf"), Hex("b3dcff"), Hex("fff0a0"), Hex("d6c4ff"), Hex("b5ecd4")};
  for (int row = 0; row < 2; ++row) {
    // The first shelf fills the left half and the second, lower one the right half, which leaves
    // room for the window beneath the first.
    const double y = H * (0.24 + 0.11 * row), x0 = row ? W * 0.52 : W * 0.08, x1 = row ? W * 0.92 : W * 0.48;
    for (int k = 0; k < 4; ++k) {
      const double cx = x0 + (x1 - x0) * (k + 0.5) / 4;
      const Color c = cups[(k + row * 2) % 5];
      // Adding the row flips the alternation: the upper shelf begins with a teacup, the lower one
      // with a jar.
      if ((k + row) % 2 == 0) {  // a teacup
        cairo_move_to(cr, cx - 34, y - 50);
        cairo_line_to(cr, cx + 34, y - 50);
        cairo_curve_to(cr, cx + 32, y - 10, cx + 20, y - 4, cx, y - 4);
        cairo_curve_to(cr, cx - 20, y - 4, cx - 32, y - 10, cx - 34, y - 50);
        cairo_close_path(cr);
        Shape(cr, c, 3);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + 36, y - 32, 12, -M_PI / 2, M_PI / 2);
        Line(cr, Darker(c, 0.2), 4);
      } else {  // a jar of sweets
        RoundRect(cr, cx - 30, y - 78, 60, 74, 16);
        Shape(cr, WithAlpha(Hex("ffffff"), 0.8), 3);
        for (int b = 0; b < 5; ++b) {
          // Three sweets lie along the bottom of the jar and the remaining two on top of them.
          Ellipse(cr, cx - 16 + (b % 3) * 16, y - 22 - (b / 3) * 18, 8, 8);
          SetColor(cr, cups[(b + k) % 5]);
          cairo_fill(cr);
        }
        RoundRect(cr, cx - 34, y - 90, 68, 16, 6);
        Shape(cr, Darker(c, 0.1), 3);
      }
    }
    RoundRect(cr, x0 - 20, y, x1 - x0 + 40, 22, 8);
    Shape(cr, Hex("c9936b"), 4);
  }
  // a round clock
  const double kx = W * 0.8, ky = H * 0.2;
  Ellipse(cr, kx, ky, 62, 62);
  Shape(cr, Hex("ffffff"), 8);
  Ellipse(cr, kx, ky, 62, 62);
  Line(cr, Hex("ffb7cf"), 10);
  cairo_move_to(cr, kx, ky);
  cairo_line_to(cr, kx, ky - 38);
  cairo_move_to(cr, kx, ky);
  cairo_line_to(cr, kx + 26, ky + 8);
  Line(cr, Hex("8a3e5a"), 6);
  // the counter
  const double top = horizon - H * 0.15;
  // The counter rises 15% of H above the horizon. Its ledge runs from top - 14 to top + 22, and
  // the cakes take the ledge's upper face as their base.
  cairo_rectangle(cr, 0, top, W, horizon - top);
  FillVGrad(cr, Hex("f3d2b5"), Hex("d9a878"), top, horizon);
  cairo_new_path(cr);
  for (double x = 60; x < W; x += 120) {
    cairo_move_to(cr, x, top + 30);
    cairo_line_to(cr, x, horizon - 10);
  }
  Line(cr, WithAlpha(Hex("8d5a3c"), 0.3), 4);
  RoundRect(cr, -10, top - 14, W + 20, 36, 14);
  Shape(cr, Hex("fff4f8"), 4);
  // cake under a glass dome in the middle, cupcakes either side
  const double cx = W / 2, base = top - 14;
  RoundRect(cr, cx - 120, base - 14, 240, 16, 8);
  Shape(cr, Hex("ffffff"), 3);
  RoundRect(cr, cx - 80, base - 110, 160, 96, 14);
  Shape(cr, Hex("ffd1e2"), 4);
  RoundRect(cr, cx - 80, base - 118, 160, 30, 14);
  Shape(cr, Hex("ffffff"), 3);
  for (int k = -2; k <= 2; ++k) {
    Ellipse(cr, cx + k * 30, base - 124, 10, 10);
    SetColor(cr, Hex("ff6f8f"));
    cairo_fill(cr);
  }
  // The dome comes after the cake and is mostly transparent, so the cake shows through it. Its
  // foot is 5 narrower than the plate on either side.
  cairo_move_to(cr, cx - 115, base - 14);
  cairo_curve_to(cr, cx - 115, base - 230, cx + 115, base - 230, cx + 115, base - 14);
  SetColor(cr, WithAlpha(Hex("dff4ff"), 0.35));
  cairo_fill_preserve(cr);
  Line(cr, WithAlpha(Hex("ffffff"), 0.9), 5);
  cairo_move_to(cr, cx - 80, base - 120);
  cairo_curve_to(cr, cx - 78, base - 170, cx - 50, base - 190, cx - 20, base - 196);
  Line(cr, WithAlpha(Hex("ffffff"), 0.8), 7);
  for (int s2 : {-1, 1})
    for (int k = 0; k < 2; ++k) {
      // The cupcakes stand 230 and 380 from the middle on both sides, clear of the plate, which
      // ends at 120.
      const double x = cx + s2 * (230 + k * 150);
      cairo_move_to(cr, x - 42, base - 60);
      cairo_line_to(cr, x + 42, base - 60);
      cairo_line_to(cr, x + 32, base);
      cairo_line_to(cr, x - 32, base);
      cairo_close_path(cr);
      Shape(cr, cups[(k + (s2 > 0)) % 5], 3);
      for (int b = -1; b <= 1; ++b) Ellipse(cr, x + b * 24, base - 74, 26, 24);
      Ellipse(cr, x, base - 96, 26, 24);
      UnionShape(cr, Hex("fff4f8"), Hex("ffe0ec"), Hex("e0a0b8"), 3);
      Ellipse(cr, x, base - 124, 10, 10);
      SetColor(cr, Hex("ff4f7a"));
      cairo_fill(cr);
    }
}

}  // namespace

void Bedroom(Ctx& c) {
  cairo_t* cr = c.cr;
  const double horizon = 1300;
  const Color wall = Mix(Hex("fbe1ec"), c.tint, 0.3);
  Wall(cr, horizon, Lighter(wall, 0.5), wall);
  // wallpaper: little white flowers in a half-drop
  for (double y = 60; y < horizon - 300; y += 120)
    for (double x = (static_cast<int>(y / 120) % 2) * 60; x < kW + 60; x += 120) {
      // The flowers of the whole wall are gathered in one path and filled once. The petals overlap
      // slightly (centres about 12.7 apart, radius 7), and separate half-clear fills would show
      // brighter spots there. Odd rows start 60 further right for the half-drop.
      for (int p = 0; p < 4; ++p) Ellipse(cr, x + 9 * std::cos(p * M_PI / 2), y + 9 * std::sin(p * M_PI / 2), 7, 7);
    }
  SetColor(cr, WithAlpha(Hex("ffffff"), 0.45));
  cairo_fill(cr);
  // wainscot panels on the lower wall
  cairo_rectangle(cr, 0, horizon - 300, kW, 300);
  FillStops(cr, horizon - 300, horizon, {{0, Hex("fff7fa")}, {1, Hex("f6dde8")}});
  for (double x = 30; x < kW; x += 210) {
    RoundRect(cr, x, horizon - 250, 170, 190, 12);
    Line(cr, WithAlpha(Hex("e8b8cc"), 0.8), 4);
  }
  // The rail runs from 14 above to 12 below the line where wallpaper and panels meet, and so hides
  // the seam.
  RoundRect(cr, -10, horizon - 314, kW + 20, 26, 8);
  Shape(cr, Hex("ffffff"), 3);
  // the window with its light falling across the room
  Beam(cr, 540, 900, 420, 540, 1750, 900, Hex("fffbe6"), 0.28);
  ArchedWindow(cr, 360, 300, 360, 560, Hex("ffffff"));
  cairo_move_to(cr, 200, 250);
  cairo_line_to(cr, 880, 250);
  Line(cr, Hex("e0b060"), 10);
  for (double fx : {200.0, 880.0}) {
    Ellipse(cr, fx, 250, 18, 18);
    Shape(cr, Hex("ffe58a"), 3);
  }
  // The two drapes mirror each other about x = 540 and overlap the window opening by 40 on either
  // side. Their tops start at 256, just under the rod at 250.
  Curtain(cr, 230, 256, 170, 700, Hex("ffb7cf"), -1, 0.55);
  Curtain(cr, 680, 256, 170, 700, Hex("ffb7cf"), 1, 0.55);
  // fairy lights round the top of the room
  FairyLights(cr, -20, 50, 540, 70, 110, 9);
  FairyLights(cr, 540, 70, 1100, 50, 110, 9);
  // shelves over the bed
  Shelf(cr, 10, 560, 210, Hex("e8c0a0"));
  // The books get 170 of the shelf's 210, which leaves the right end for the plant.
  Books(cr, 10, 560, 170, c.r);
  Plant(cr, 180, 560, 60, Hex("ff9fc0"));
  Shelf(cr, 10, 760, 210, Hex("e8c0a0"));
  RoundRect(cr, 40, 690, 70, 70, 14);
  Shape(cr, WithAlpha(Hex("ffffff"), 0.85), 3);
  for (int b = 0; b < 5; ++b) {
    Ellipse(cr, 58 + (b % 3) * 16, 742 - (b / 3) * 18, 8, 8);
    SetColor(cr, Hex(b % 2 ? "ff9fc0" : "b3dcff"));
    cairo_fill(cr);
  }
  DrawBigStar(cr, 160, 718, 70, Hex("fff0a0"));
  // a round mirror over the wardrobe's side and a heart frame
  Ellipse(cr, 900, 450, 90, 90);
  Shape(cr, Hex("ffe58a"), 6);
  Ellipse(cr, 900, 450, 70, 70);
  FillStops(cr, 380, 520, {{0, Hex("e8f6ff")}, {1, Hex("c8e4f8")}});
  cairo_move_to(cr, 860, 430);
  cairo_line_to(cr, 900, 390);
  Line(cr, WithAlpha(Hex("ffffff"), 0.9), 8);
  Skirting(cr, horizon, Hex("ffffff"));
  Planks(cr, horizon, Hex("efc89e"));
  // The boards have just covered the lower part of the first beam, so the window's light is laid
  // again on the floor.
  Beam(cr, 540, horizon, 700, 540, kH, 1000, Hex("fffbe6"), 0.2);
  // The furniture is set 10 below the horizon so that it stands on the boards rather than on the
  // wall's edge.
  Wardrobe(cr, 790, horizon + 10, 280, 650);
  Bed(cr, 40, horizon + 10);
  RoundRug(cr, 600, 1600, 300, 100, Mix(Hex("ffc2d8"), c.tint, 0.3));
  Vignette(cr, Hex("8a4f70"), 0.22);
}


// The chalkboard and its drawings are placed from bx and by and move as a group, but the cork
// board, dado drawings and furniture have positions of their own. c.r goes to the bookcase alone,
// so the seed changes just its books.
void Classroom(Ctx& c) {
  cairo_t* cr = c.cr;
  const double horizon = 1280;
  // butter-yellow walls over a mint dado with a wooden rail
  const Color wall = Mix(Hex("fff0b8"), c.tint, 0.3);
  Wall(cr, horizon, Lighter(wall, 0.45), wall);
  // The stripes are collected as thin rectangles and filled together. They stop where the dado
  // begins, 380 above the horizon.
  for (double x = 0; x < kW; x += 60) cairo_rectangle(cr, x, 0, 2, horizon - 380);
  SetColor(cr, WithAlpha(Hex("ffffff"), 0.35));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, horizon - 380, kW, 380);
  FillStops(cr, horizon - 380, horizon, {{0, Hex("c8ecd8")}, {1, Hex("a8dcc0")}});
  RoundRect(cr, -10, horizon - 394, kW + 20, 28, 8);
  Shape(cr, Hex("d9a878"), 3);
  // letter cards hung along the top
  cairo_move_to(cr, -10, 70);
  cairo_curve_to(cr, 300, 120, 780, 120, kW + 10, 70);
  Line(cr, Hex("9a7a6a"), 3);
  static const char* cards[] = {"ffb7cf", "b3dcff", "fff0a0", "b5ecd4", "d6c4ff", "ffcfae", "ffb7cf", "b3dcff"};
  static const char* letters[] = {"A", "B", "C", "D", "E", "F", "G", "H"};
  for (int i = 0; i < 8; ++i) {
    // The parabola keeps the cards close to the string: the first hangs at about y = 81 and the
    // middle reaches towards 117.5. The turn below leans the cards with the slope, clockwise on
    // the left and the other way on the right.
    const double t = (i + 0.5) / 8, x = kW * t, y = 70 + 50 * 4 * t * (1 - t) * 0.95;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, (t - 0.5) * -0.25);
    RoundRect(cr, -46, 0, 92, 104, 10);
    Shape(cr, Hex(cards[i]), 3);
    Text(cr, letters[i], 0, 54, 62, Darker(Hex(cards[i]), 0.55));
    cairo_restore(cr);
  }
  WallClock(cr, 540, 290, 76, Hex("ff9fc0"));
  // the chalkboard, with chalk drawings
  const double bx = 160, by = 410, bw = 760, bh = 440;
  RoundRect(cr, bx - 26, by - 26, bw + 52, bh + 52, 20);
  Shadow(cr, 14, 0.15);
  Shape(cr, Hex("c9936b"), 5);
  RoundRect(cr, bx, by, bw, bh, 10);
  FillStops(cr, by, by + bh, {{0, Hex("5f9f80")}, {1, Hex("4f8a6e")}});
  cairo_save(cr);
  // The last smudge is centred at 720 with a half-width of 90, so it would run 50 past the board's
  // right side without this clip.
  RoundRect(cr, bx, by, bw, bh, 10);
  cairo_clip(cr);
  for (int k = 0; k < 5; ++k) {  // old chalk smudges
    Ellipse(cr, bx + 120 + k * 150, by + 80 + (k % 2) * 260, 90, 30);
    SetColor(cr, WithAlpha(Hex("ffffff"), 0.06));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  const Color chalk = WithAlpha(Hex("ffffff"), 0.88);
  Text(cr, "A B C", bx + 230, by + 110, 92, chalk);
  Text(cr, "1 + 2 = 3", bx + 230, by + 250, 64, chalk);
  // a chalk sun, a flower and a heart
  Ellipse(cr, bx + 590, by + 120, 46, 46);
  Line(cr, WithAlpha(Hex("fff0a0"), 0.9), 7);
  for (int k = 0; k < 8; ++k) {
    const double a = k * M_PI / 4;
    cairo_move_to(cr, bx + 590 + 62 * std::cos(a), by + 120 + 62 * std::sin(a));
    cairo_line_to(cr, bx + 590 + 86 * std::cos(a), by + 120 + 86 * std::sin(a));
  }
  Line(cr, WithAlpha(Hex("fff0a0"), 0.9), 7);
  // 1.2566 is a fifth of a full turn in radians, which spaces the five petals evenly.
  for (int p = 0; p < 5; ++p) Ellipse(cr, bx + 560 + 26 * std::cos(p * 1.2566), by + 300 + 26 * std::sin(p * 1.2566), 20, 20);
  Line(cr, WithAlpha(Hex("ffc2d8"), 0.9), 6);
  cairo_move_to(cr, bx + 560, by + 330);
  cairo_curve_to(cr, bx + 556, by + 360, bx + 566, by + 380, bx + 560, by + 410);
  Line(cr, WithAlpha(Hex("b5ecd4"), 0.9), 6);
  Heart(cr, bx + 680, by + 330, 34);
  Line(cr, WithAlpha(Hex("ffc2d8"), 0.9), 6);
  cairo_move_to(cr, bx + 60, by + 350);
  cairo_curve_to(cr, bx + 160, by + 330, bx + 300, by + 380, bx + 420, by + 350);
  Line(cr, WithAlpha(Hex("b3dcff"), 0.8), 6);
  // the chalk tray with chalk and an eraser
  RoundRect(cr, bx - 10, by + bh + 10, bw + 20, 26, 8);
  Shape(cr, Hex("c9936b"), 3);
  RoundRect(cr, bx + 520, by + bh - 16, 120, 30, 8);
  Shape(cr, Hex("6d8fd8"), 3);
  for (int k = 0; k < 3; ++k) {
    RoundRect(cr, bx + 80 + k * 50, by + bh - 2, 40, 14, 6);
    Shape(cr, Hex(k == 1 ? "ffc2d8" : k == 2 ? "fff0a0" : "ffffff"), 2);
  }
  // The cork board's frame ends at x = 132, just 2 short of the chalkboard's frame at 134.
  CorkBoard(cr, 20, 520, 100, 260);
  // the pupils' drawings pinned along the dado
  for (int i = 0; i < 4; ++i) {
    const double px = 290 + i * 130, py = horizon - 330 + (i % 2) * 14;
    cairo_save(cr);
    // The origin moves to the middle of the sheet, so the motifs below are drawn within -50..50 by
    // -60..60 and tilt with the paper.
    cairo_translate(cr, px + 50, py + 60);
    cairo_rotate(cr, (i % 2 ? 0.06 : -0.05));
    RoundRect(cr, -50, -60, 100, 120, 4);
    Shadow(cr, 6, 0.1);
    Shape(cr, Hex("ffffff"), 2);
    if (i == 0) {  // a house
      cairo_rectangle(cr, -26, -4, 52, 40);
      Line(cr, Hex("ff9fc0"), 5);
      cairo_move_to(cr, -32, -4);
      cairo_line_to(cr, 0, -34);
      cairo_line_to(cr, 32, -4);
      Line(cr, Hex("6d8fd8"), 5);
    } else if (i == 1) {  // a rainbow
      for (int b = 0; b < 3; ++b) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 24, 36 - b * 10, M_PI, 2 * M_PI);
        // The bands are stroked one at a time because their colours differ; the radii step down
        // from 36 to 26 to 16.
        Line(cr, Hex(b == 0 ? "ff8fa8" : b == 1 ? "ffd54f" : "8fd0f0"), 6);
      }
    } else if (i == 2) {  // a cat's face
      Ellipse(cr, 0, 6, 28, 24);
      cairo_move_to(cr, -24, -6);
      cairo_line_to(cr, -20, -30);
      cairo_line_to(cr, -6, -16);
      cairo_move_to(cr, 24, -6);
      cairo_line_to(cr, 20, -30);
      cairo_line_to(cr, 6, -16);
      Line(cr, Hex("ffb36b"), 5);
    } else {  // a tree
      cairo_move_to(cr, 0, 40);
      cairo_line_to(cr, 0, 6);
      Line(cr, Hex("c9936b"), 7);
      Ellipse(cr, 0, -12, 28, 26);
      Line(cr, Hex("7cc890"), 6);
    }
    Ellipse(cr, 0, -52, 6, 6);
    SetColor(cr, Hex(i % 2 ? "6d8fd8" : "ff6f8f"));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  Skirting(cr, horizon, Hex("d9a878"));
  Tiles(cr, horizon, Hex("e6eef4"), Hex("cfdcec"), 12, 9);
  // a desk and a bookcase either side, the middle kept clear
  Bookcase(cr, 880, horizon + 40, 200, 300, Hex("e9c49a"), c.r);
  // The globe's base is the top of the bookcase: horizon + 40 less its height of 300. Change them
  // together.
  Globe(cr, 980, horizon - 260, 56);
  Desk(cr, 20, horizon + 150, 250, Hex("e9c49a"), Hex("ffb7cf"));
  // The desk top lies at horizon - 26, which is 176 above the desk's floor line; the book's lower
  // edge lands exactly on it.
  RoundRect(cr, 80, horizon - 60, 90, 34, 6);  // an open book on the desk
  Shape(cr, Hex("ffffff"), 3);
  cairo_move_to(cr, 125, horizon - 60);
  cairo_line_to(cr, 125, horizon - 26);
  Line(cr, Hex("c9a0b4"), 3);
  RoundRect(cr, 190, horizon - 62, 14, 40, 5);  // a pencil pot
  Shape(cr, Hex("fff0a0"), 2);
  // This desk stands 290 nearer the viewer than the bookcase and is drawn later, so it passes in
  // front.
  Desk(cr, 800, horizon + 330, 260, Hex("e9c49a"), Hex("b3dcff"));
  // the sun through a window we do not see
  Beam(cr, 1080, 200, 300, 620, kH, 700, Hex("fffbe6"), 0.22);
  Vignette(cr, Hex("6f6a40"), 0.18);
}


// The stained glass, columns, banners and chandelier are drawn before the floor, the carpet and
// the vases after it, since the tiles would cover whatever lies below horizon + 6.
void Castle(Ctx& c) {
  cairo_t* cr = c.cr;
  const double horizon = 1300;
  const Color stone = Mix(Hex("e6dcf8"), c.tint, 0.25);
  Wall(cr, horizon, Lighter(stone, 0.3), Darker(stone, 0.05));
  // dressed stone blocks
  for (int row = 0; row * 70 < horizon; ++row) {
    const double y = row * 70;
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, kW, y);
    // Every other course starts 80 in, half a block, so the joints are staggered. The last course
    // runs down to 1330, and the floor later hides what hangs below the horizon.
    for (double x = (row % 2) * 80; x < kW; x += 160) {
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x, y + 70);
    }
  }
  Line(cr, WithAlpha(Hex("a898c8"), 0.28), 3);
  // the great window and its light across the hall
  StainedGlass(cr, 380, 260, 320, 760);
  Beam(cr, 540, 700, 320, 540, kH, 900, Hex("fff6e0"), 0.3);
  for (int s : {-1, 1}) {
    Column(cr, 540 + s * 330, 120, horizon + 10, 110);
    Banner(cr, 540 + s * 462, 160, 130, 520, Hex("ff8fb1"));
    // a sconce on the column
    const double sx = 540 + s * 330;
    // The shelf's top at 760 is where the candle's foot ends. Glow before flame keeps the flame
    // sharp.
    RoundRect(cr, sx - 26, 760, 52, 20, 8);
    Shape(cr, Hex("e0b050"), 3);
    RoundRect(cr, sx - 9, 716, 18, 44, 6);
    Shape(cr, Hex("fffaf0"), 2);
    Glow(cr, sx, 700, 70, Hex("ffe27a"), 0.7);
    Ellipse(cr, sx, 702, 8, 13);
    SetColor(cr, Hex("ffc94a"));
    cairo_fill(cr);
  }
  Chandelier(cr, 540, 200, 300);
  // the dais steps under the window
  for (int k = 0; k < 3; ++k) {
    // The steps go from top to bottom, and each is 80 wider and a little darker than the one
    // above. They are spaced 32 apart but 34 tall, so no wall shows between them.
    RoundRect(cr, 300 - k * 40, horizon - 90 + k * 32, 480 + k * 80, 34, 8);
    Shape(cr, Lighter(stone, 0.4 - k * 0.1), 3);
  }
  Skirting(cr, horizon + 6, Hex("f3cf70"));
  Tiles(cr, horizon + 6, Hex("f4efff"), Hex("d9ccf4"), 10, 8);
  // the royal carpet up the middle: a plain runner with a gold edge
  const double vx = kW / 2, vy = horizon - 1100;
  // This is the perspective formula the floor uses, so the carpet narrows with the tiles: it is
  // 480 wide at the bottom and about 309 at the wall.
  auto at = [&](double xb, double y) { return vx + (xb - vx) * (y - vy) / (kH - vy); };
  cairo_move_to(cr, at(300, horizon + 6), horizon + 6);
  cairo_line_to(cr, at(780, horizon + 6), horizon + 6);
  cairo_line_to(cr, 780, kH);
  cairo_line_to(cr, 300, kH);
  cairo_close_path(cr);
  FillStops(cr, horizon, kH, {{0, Hex("d9507a")}, {1, Hex("f07aa0")}});
  for (double xb : {300.0, 780.0}) {
    cairo_move_to(cr, at(xb, horizon + 6), horizon + 6);
    cairo_line_to(cr, xb, kH);
  }
  Line(cr, Hex("f3cf70"), 12);
  for (double xb : {330.0, 750.0}) {
    cairo_move_to(cr, at(xb, horizon + 6), horizon + 6);
    cairo_line_to(cr, xb, kH);
  }
  Line(cr, WithAlpha(Hex("ffe58a"), 0.6), 4);
  // tall vases of roses at the column feet
  for (int s : {-1, 1}) {
    const double vxp = 540 + s * 420, base = horizon + 180;
    GroundShadow(cr, vxp, base, 90, 22, 0.35);
    for (int k = 0; k < 7; ++k) {
      const double a = -M_PI / 2 + (k - 3) * 0.3;
      cairo_move_to(cr, vxp, base - 170);
      // The stems fan out over seven steps of 0.3 radians in a flattened arc. They start 10 below
      // the vase's rim, and the vase is drawn afterwards to cover their feet.
      cairo_line_to(cr, vxp + 90 * std::cos(a), base - 170 + 110 * std::sin(a));
      Line(cr, Hex("7cc890"), 5);
      Flower(cr, vxp + 90 * std::cos(a), base - 170 + 110 * std::sin(a), 18, Hex(k % 2 ? "ff8fb1" : "ffc2d8"));
    }
    cairo_move_to(cr, vxp - 50, base - 180);
    cairo_curve_to(cr, vxp - 90, base - 100, vxp - 60, base - 20, vxp - 36, base);
    cairo_line_to(cr, vxp + 36, base);
    cairo_curve_to(cr, vxp + 60, base - 20, vxp + 90, base - 100, vxp + 50, base - 180);
    cairo_close_path(cr);
    Shape(cr, Hex("f4efff"), 4);
    cairo_move_to(cr, vxp - 60, base - 110);
    cairo_curve_to(cr, vxp - 20, base - 90, vxp + 20, base - 90, vxp + 60, base - 110);
    Line(cr, Hex("e0b050"), 6);
  }
  // The box ends at the horizon, which keeps the sparkles off the floor where the dolls stand.
  Twinkles(cr, c.r, 14, 0, 0, kW, horizon, 10, 22, WithAlpha(Hex("ffffff"), 0.85));
  Vignette(cr, Hex("5a3f80"), 0.28);
}


// The lights, twinkles and confetti all draw from c.r in this order, so changing a count in an
// earlier loop rearranges the later ones.
void Stage(Ctx& c) {
  cairo_t* cr = c.cr;
  const double horizon = 1250;
  // the dark hall behind, a backdrop of lights
  Wall(cr, horizon, Mix(Hex("2a2050"), c.tint, 0.1), Hex("5a3a8a"));
  for (int i = 0; i < 90; ++i) {
    const double x = c.r.Range(0, kW), y = c.r.Range(160, horizon - 100);
    Ellipse(cr, x, y, 3, 3);
    SetColor(cr, WithAlpha(Hex("fff6c0"), c.r.Range(0.3, 0.8)));
    cairo_fill(cr);
  }
  // a marquee arch of bulbs round a big neon star
  const double ax = 540, ay = 700, ar = 330;
  cairo_new_sub_path(cr);
  cairo_arc(cr, ax, ay, ar, M_PI, 2 * M_PI);
  cairo_line_to(cr, ax + ar, horizon - 60);
  cairo_line_to(cr, ax - ar, horizon - 60);
  cairo_close_path(cr);
  FillStops(cr, ay - ar, horizon, {{0, Hex("7a4fb0")}, {1, Hex("b05fa8")}});
  for (int k = 0; k <= 20; ++k) {
    // The 21 bulbs are 9 degrees apart at radius 356, about 56 from one to the next, which nearly
    // matches the 60 used down the straight sides.
    const double a = M_PI + k * M_PI / 20;
    const double bx = ax + (ar + 26) * std::cos(a), by = ay + (ar + 26) * std::sin(a);
    Glow(cr, bx, by, 26, Hex("ffe27a"), 0.7);
    Ellipse(cr, bx, by, 9, 9);
    SetColor(cr, Hex("fff6c0"));
    cairo_fill(cr);
  }
  for (int s = -1; s <= 1; s += 2)
    for (double by = ay + 30; by < horizon - 60; by += 60) {
      Glow(cr, ax + s * (ar + 26), by, 26, Hex("ffe27a"), 0.7);
      Ellipse(cr, ax + s * (ar + 26), by, 9, 9);
      SetColor(cr, Hex("fff6c0"));
      cairo_fill(cr);
    }
  Glow(cr, ax, ay - 40, 300, Hex("ff8fe0"), 0.5);
  Star(cr, ax, ay - 40, 190, 82, 5);
  // A wide, half-clear stroke under a narrow bright one gives the neon look. The star's path is
  // built again for the second stroke.
  Line(cr, WithAlpha(Hex("ff9fe8"), 0.5), 34);
  Star(cr, ax, ay - 40, 190, 82, 5);
  Line(cr, Hex("ffe0fa"), 10);
  Twinkles(cr, c.r, 6, ax - 260, ay - 300, ax + 260, ay + 200, 16, 30, Hex("ffffff"));
  // the truss with its spotlights, and their beams
  const Color lens[] = {Hex("ff8fd0"), Hex("8fe0ff"), Hex("fff0a0"), Hex("8fe0ff"), Hex("ff8fd0")};
  RoundRect(cr, -10, 150, kW + 20, 44, 6);
  Shape(cr, Hex("8a84a0"), 3);
  for (double x = 0; x < kW; x += 44) {
    cairo_move_to(cr, x, 154);
    cairo_line_to(cr, x + 22, 190);
    cairo_line_to(cr, x + 44, 154);
  }
  Line(cr, Hex("5a5470"), 3);
  for (int k = 0; k < 5; ++k) {
    const double sx = 140 + k * 200, tx = 540 + (k - 2) * 120;
    // The lamp leans by 60% of the angle to its target. For k = 0, sx is 140 and tx 300, which
    // gives about -0.07 radians; a negative angle swings the lens right, towards the middle.
    Spotlight(cr, sx, 200, std::atan2(-(tx - sx), horizon + 360 - 200) * 0.6, lens[k]);
  }
  // the stage floor, glossy, with the light pooled in the middle
  Planks(cr, horizon, Hex("c98a5a"));
  cairo_rectangle(cr, 0, horizon, kW, kH - horizon);
  // A see-through dark layer over the boards, heaviest at the back and front, leaves the middle of
  // the stage brightest.
  FillStops(cr, horizon, kH, {{0, WithAlpha(Hex("2a2050"), 0.45)}, {0.5, WithAlpha(Hex("2a2050"), 0.1)}, {1, WithAlpha(Hex("2a2050"), 0.35)}});
  GlowEllipse(cr, 540, 1560, 420, 150, Hex("fff6d8"), 0.55);
  for (int k = 0; k < 5; ++k) {
    const double sx = 140 + k * 200, tx = 540 + (k - 2) * 120;
    // The beams wait until the floor is down, or it would cover their lower ends. sx, tx and
    // lens[k] repeat the spotlight loop's values and must stay in step with it.
    Beam(cr, sx, 200, 50, tx, horizon + 420, 460, lens[k], 0.22);
  }
  // the stage's front edge with footlights
  RoundRect(cr, -10, 1830, kW + 20, 100, 6);
  Shape(cr, Hex("4a3060"), 4);
  for (double x = 60; x < kW; x += 120) {
    Glow(cr, x, 1846, 50, Hex("ffe27a"), 0.6);
    RoundRect(cr, x - 26, 1836, 52, 20, 8);
    SetColor(cr, Hex("fff6c0"));
    cairo_fill(cr);
  }
  for (int s = -1; s <= 1; s += 2) Speaker(cr, s < 0 ? 110 : kW - 280, horizon + 140, 170, 280);
  // velvet curtains and their valance
  Curtain(cr, -20, 0, 230, 1420, Hex("e0306a"), -1, 0.62);
  Curtain(cr, kW - 210, 0, 230, 1420, Hex("e0306a"), 1, 0.62);
  cairo_rectangle(cr, -10, -10, kW + 20, 120);
  Shape(cr, Hex("e0306a"), 4);
  for (int i = 0; i < 9; ++i) {
    cairo_new_sub_path(cr);
    // Nine half circles of radius 60 sit side by side across the width of 1080. They hang down
    // from y = 100, inside the valance, so no gap shows above them.
    cairo_arc(cr, kW * (i + 0.5) / 9, 100, kW / 18, 0, M_PI);
    cairo_close_path(cr);
  }
  Shape(cr, Hex("f0507f"), 4);
  for (int i = 0; i < 9; ++i) {
    cairo_new_sub_path(cr);
    // The gold trim follows 16 inside the scallop and stops 0.2 radians short at both ends, so
    // neighbouring arcs stay apart.
    cairo_arc(cr, kW * (i + 0.5) / 9, 100, kW / 18 - 16, 0.2, M_PI - 0.2);
  }
  Line(cr, Hex("ffd54f"), 6);
  // confetti in the light
  static const char* conf[] = {"ff8fd0", "8fe0ff", "fff0a0", "b5ecd4", "ffffff"};
  for (int i = 0; i < 40; ++i) {
    const double x = c.r.Range(200, kW - 200), y = c.r.Range(260, horizon - 80);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, c.r.Range(0, M_PI));
    cairo_rectangle(cr, -8, -4, 16, 8);
    SetColor(cr, WithAlpha(Hex(conf[i % 5]), 0.9));
    cairo_fill(cr);
    cairo_restore(cr);
  }
}


// Nothing here draws from c.r, so the seed leaves the cafe unchanged. Wall and window come before
// DrawCafeWall, which puts its counter in front of them; the floor and the things standing on it
// follow.
void Cafe(Ctx& c) {
  cairo_t* cr = c.cr;
  const double W = kW, H = kH, horizon = H * 0.68;
  const Color wall = Mix(Hex("fff2f6"), c.tint, 0.35);
  cairo_rectangle(cr, 0, 0, W, horizon);
  FillVGrad(cr, Lighter(wall, 0.3), wall, 0, horizon);
  // The hearts are added to the current path, so it has to be empty first or the wall's rectangle
  // could be filled with them.
  cairo_new_path(cr);
  for (double y = 30; y < horizon; y += 110)
    for (double x = (static_cast<int>(y / 110) % 2) * 55; x < W; x += 110) Heart(cr, x, y, 12);
  SetColor(cr, WithAlpha(Hex("ffffff"), 0.5));
  cairo_fill(cr);
  // a window onto the street under the cups, with a cafe curtain
  ArchedWindow(cr, 110, 560, 280, 330, Hex("ffffff"));
  cairo_move_to(cr, 90, 740);
  cairo_line_to(cr, 410, 740);
  Line(cr, Hex("e0b060"), 6);
  // Seven panels of 40 cover the opening's width of 280 exactly. They stay separate outlines, so
  // the lines between them read as folds.
  for (double x = 110; x < 390; x += 40) {
    cairo_move_to(cr, x, 742);
    cairo_line_to(cr, x + 40, 742);
    cairo_line_to(cr, x + 40, 860);
    cairo_curve_to(cr, x + 30, 876, x + 10, 876, x, 860);
    cairo_close_path(cr);
  }
  Shape(cr, Hex("fff4f8"), 2);
  DrawCafeWall(cr, W, H, horizon, c.tint);
  // the lamps' light falling on the counter
  for (int i = 0; i < 3; ++i) Beam(cr, W * (0.2 + 0.3 * i), H * (0.07 + 0.02 * (i % 2)) + 40, 110, W * (0.2 + 0.3 * i), horizon - H * 0.15, 330, Hex("fff3c4"), 0.14);
  // a scalloped valance under the counter's top
  const double top = horizon - H * 0.15;
  for (double x = 0; x < W + 60; x += 60) {
    cairo_new_sub_path(cr);
    // The scallops hang from top + 22, the lower edge of the counter's ledge. With a radius of 30
    // and a step of 60 they just touch.
    cairo_arc(cr, x, top + 22, 30, 0, M_PI);
    cairo_close_path(cr);
  }
  Shape(cr, Mix(Hex("ffb7cf"), c.tint, 0.3), 3);
  for (double x = 0; x < W + 60; x += 60) {
    Ellipse(cr, x, top + 40, 5, 5);
    SetColor(cr, Hex("ffffff"));
    cairo_fill(cr);
  }
  // warm chequered tiles running back to the counter
  const Color floor = Mix(Hex("f4d9c0"), c.tint, 0.15);
  Tiles(cr, horizon, floor, Mix(floor, Hex("8d5a3c"), 0.25), 10, 8);
  // This strip straddles the horizon, from 18 above to 8 below, and covers the join between
  // counter and tiles.
  cairo_rectangle(cr, 0, horizon - 18, W, 26);
  Shape(cr, Hex("ffffff"), 3);
  // stools at the counter's ends, a potted palm and a menu board on the floor
  for (double sx : {130.0, 950.0}) {
    GroundShadow(cr, sx, horizon + 250, 80, 16, 0.35);
    for (int l : {-1, 1}) {
      cairo_move_to(cr, sx + l * 14, horizon + 80);
      cairo_line_to(cr, sx + l * 46, horizon + 250);
    }
    Line(cr, Hex("b8b0c0"), 9);
    Ellipse(cr, sx, horizon + 170, 38, 10);
    Line(cr, Hex("b8b0c0"), 6);
    // The seat is drawn after the legs and hides their upper ends.
    Ellipse(cr, sx, horizon + 70, 70, 22);
    Shadow(cr, 12, 0.15);
    Shape(cr, Hex("ff8fb1"), 4);
  }
  GroundShadow(cr, 300, horizon + 360, 80, 16, 0.35);
  cairo_move_to(cr, 240, horizon + 170);
  cairo_line_to(cr, 300, horizon + 360);
  cairo_move_to(cr, 360, horizon + 170);
  cairo_line_to(cr, 300, horizon + 360);
  Line(cr, Hex("c9936b"), 8);
  // The board covers the upper part of the two struts, so they show just below it, where they
  // meet.
  RoundRect(cr, 220, horizon + 150, 160, 190, 12);
  Shape(cr, Hex("c9936b"), 4);
  RoundRect(cr, 234, horizon + 164, 132, 162, 8);
  SetColor(cr, Hex("4f6a60"));
  cairo_fill(cr);
  Heart(cr, 300, horizon + 200, 16);
  SetColor(cr, WithAlpha(Hex("ffc2d8"), 0.9));
  cairo_fill(cr);
  for (int k = 0; k < 3; ++k) {
    cairo_move_to(cr, 256, horizon + 240 + k * 28);
    cairo_line_to(cr, 344 - (k % 2) * 20, horizon + 240 + k * 28);
  }
  Line(cr, WithAlpha(Hex("ffffff"), 0.8), 5);
  Plant(cr, 880, horizon + 420, 150, Hex("ffb7cf"));
  Vignette(cr, Hex("8d5a3c"), 0.2);
}

}  // namespace artgen::scene
