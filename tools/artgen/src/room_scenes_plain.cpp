// The first, plain drawings of the scenes not yet redrawn on their own.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/artgen/src/room_scene_kit.h"

namespace artgen::scene {
namespace {

// Four ovals go into one path and are filled once, so the overlaps do not turn more opaque when a
// is below 1. With s = 100 the centres sit at -105, -35, 35 and 105 from x, and every second puff
// is raised by 30.
void Cloud(cairo_t* cr, double x, double y, double s, double a) {
  for (int k = 0; k < 4; ++k) Ellipse(cr, x + (k - 1.5) * s * 0.7, y - (k % 2) * s * 0.3, s * 0.6, s * 0.45);
  SetColor(cr, WithAlpha(Hex("ffffff"), a));
  cairo_fill(cr);
}

// y is the ground line, not the middle: the trunk runs from half of s above it to a little below
// it. The crown is drawn second and reaches down to 0.34 * s above y, which hides the trunk's top
// end.
void Tree(cairo_t* cr, double x, double y, double s, Color leaf) {
  RoundRect(cr, x - s * 0.08, y - s * 0.5, s * 0.16, s * 0.55, s * 0.05);
  Shape(cr, Hex("c9936b"), 4);
  for (int k = 0; k < 3; ++k) Ellipse(cr, x + (k - 1) * s * 0.22, y - s * 0.62 - (k % 2) * s * 0.18, s * 0.3, s * 0.28);
  UnionShape(cr, Lighter(leaf, 0.25), Darker(leaf, 0.06), Darker(leaf, 0.45), 4);
}

void Window(cairo_t* cr, double x, double y, double w, double h, Color sky, bool night) {
  RoundRect(cr, x - 14, y - 14, w + 28, h + 28, 30);
  Shape(cr, Hex("ffffff"), 5);
  RoundRect(cr, x, y, w, h, 22);
  FillVGrad(cr, sky, Lighter(sky, 0.6), y, y + h);
  cairo_new_path(cr);
  // The clip keeps stars, moon and clouds inside the rounded glass. It has to sit between save and
  // restore, or the glazing bars, the curtains and whatever the caller draws next would be cut to
  // the pane as well.
  cairo_save(cr);
  RoundRect(cr, x, y, w, h, 22);
  cairo_clip(cr);
  if (night) {
    for (int i = 0; i < 8; ++i) DrawTwinkle(cr, x + w * (0.1 + 0.11 * i), y + h * (0.2 + 0.3 * (i % 3)), 18, Hex("fff6c0"));
    Ellipse(cr, x + w * 0.72, y + h * 0.28, w * 0.12, w * 0.12);
    SetColor(cr, Hex("fff6c0"));
    cairo_fill(cr);
  } else {
    Cloud(cr, x + w * 0.3, y + h * 0.35, w * 0.16, 0.9);
    Cloud(cr, x + w * 0.75, y + h * 0.6, w * 0.12, 0.8);
  }
  cairo_restore(cr);
  cairo_move_to(cr, x + w / 2, y);
  cairo_line_to(cr, x + w / 2, y + h);
  cairo_move_to(cr, x, y + h / 2);
  cairo_line_to(cr, x + w, y + h / 2);
  Line(cr, Hex("ffffff"), 12);
  // curtains
  for (int s : {-1, 1}) {
    // s mirrors one curtain into two. For s = -1 the edge starts 20 left of the pane, the first
    // control point is 120 to the right, over the glass, and the outer side is 40 to the left; for
    // s = 1 each offset changes sign.
    double cx = s < 0 ? x - 20 : x + w + 20;
    cairo_move_to(cr, cx, y - 30);
    cairo_curve_to(cr, cx - s * 120, y + h * 0.3, cx - s * 40, y + h * 0.6, cx - s * 10, y + h + 40);
    cairo_line_to(cr, cx + s * 40, y + h + 40);
    cairo_line_to(cr, cx + s * 40, y - 30);
    cairo_close_path(cr);
    Shape(cr, Hex("ffc2d8"), 4);
  }
}

void Bunting(cairo_t* cr, double W, double y) {
  cairo_move_to(cr, 0, y);
  cairo_curve_to(cr, W * 0.3, y + 80, W * 0.7, y + 80, W, y);
  Line(cr, Hex("c9a0b4"), 4);
  static const char* c[5] = {"ffb7cf", "fff0a0", "b5ecd4", "b3dcff", "d6c4ff"};
  for (int i = 0; i < 11; ++i) {
    double t = (i + 0.5) / 11;
    // The string's curve, with both control points 80 below its ends, sags by 240 * t * (1 - t),
    // and 80 * 4 * 0.75 is that same 240. The middle flag, i = 5, has t = 0.5 and hangs 60 below
    // y, right on the string. Changing the 80 in one place means changing it in the other.
    double x = W * t, yy = y + 80 * 4 * t * (1 - t) * 0.75;
    cairo_move_to(cr, x - 30, yy);
    cairo_line_to(cr, x + 30, yy);
    cairo_line_to(cr, x, yy + 64);
    cairo_close_path(cr);
    Shape(cr, Hex(c[i % 5]), 3);
  }
}

// The cafe's wall: pendant lamps, shelves of cups and jars, a clock, and a
// counter with a cake under a glass dome and cupcakes along it.
void DrawCafeWall(cairo_t* cr, double W, double H, double horizon, Color tint) {
  // lamps
  for (int i = 0; i < 3; ++i) {
    // The cord stops at y - 30 while the shade's curve peaks at y - 35, so the shade, drawn later,
    // covers the cord's end. The glow goes in before the shade for the same reason: it must shine
    // from behind it.
    const double x = W * (0.2 + 0.3 * i), y = H * (0.07 + 0.02 * (i % 2));
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, y - 30);
    Line(cr, Hex("8d6e63"), 4);
    Ellipse(cr, x, y + 30, 130, 90);
    FillRadial(cr, WithAlpha(Hex("fff3c4"), 0.55), WithAlpha(Hex("fff3c4"), 0), x, y + 30, 130);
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
    // y is the upper face of the shelf board, and cups and jars are placed upwards from it. Row 0
    // fills the left part of the wall, and row 1 the right part, 0.11 * H lower.
    const double y = H * (0.24 + 0.11 * row), x0 = row ? W * 0.52 : W * 0.08, x1 = row ? W * 0.92 : W * 0.48;
    for (int k = 0; k < 4; ++k) {
      const double cx = x0 + (x1 - x0) * (k + 0.5) / 4;
      const Color c = cups[(k + row * 2) % 5];
      // Adding row to k swaps the pattern between shelves: the upper one starts with a cup, the
      // lower one with a jar.
      if ((k + row) % 2 == 0) {  // a teacup
        cairo_move_to(cr, cx - 34, y - 50);
        cairo_line_to(cr, cx + 34, y - 50);
        cairo_curve_to(cr, cx + 32, y - 10, cx + 20, y - 4, cx, y - 4);
        cairo_curve_to(cr, cx - 20, y - 4, cx - 32, y - 10, cx - 34, y - 50);
        cairo_close_path(cr);
        Shape(cr, c, 3);
        // A new sub-path stops cairo from joining the arc to an earlier point with a straight
        // line. The arc runs from -90 to +90 degrees, which is the right half of the circle, so
        // the handle opens towards the cup.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + 36, y - 32, 12, -M_PI / 2, M_PI / 2);
        Line(cr, Darker(c, 0.2), 4);
      } else {  // a jar of sweets
        RoundRect(cr, cx - 30, y - 78, 60, 74, 16);
        Shape(cr, WithAlpha(Hex("ffffff"), 0.8), 3);
        for (int b = 0; b < 5; ++b) {
          // Sweets fill from the bottom: b = 0 to 2 make a row of three at y - 22, and b = 3 and 4
          // a row of two at y - 40.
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
  // The clock's circle is laid down twice, once for the white face and once for the pink rim, so
  // centre and radii must stay equal in both calls.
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
  cairo_rectangle(cr, 0, top, W, horizon - top);
  FillVGrad(cr, Hex("f3d2b5"), Hex("d9a878"), top, horizon);
  cairo_new_path(cr);
  for (double x = 60; x < W; x += 120) {
    cairo_move_to(cr, x, top + 30);
    cairo_line_to(cr, x, horizon - 10);
  }
  Line(cr, WithAlpha(Hex("8d5a3c"), 0.3), 4);
  // The worktop reaches 10 past both sides of the picture, which keeps its rounded ends out of
  // sight. It spans top - 14 to top + 22, so the grooves starting at top + 30 stay clear of it.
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
  // The glass comes after the cake because it is a see-through layer over it. Its curve peaks
  // about 176 above base, while the cherries end at 134, so the cake fits below the dome.
  cairo_move_to(cr, cx - 115, base - 14);
  cairo_curve_to(cr, cx - 115, base - 230, cx + 115, base - 230, cx + 115, base - 14);
  SetColor(cr, WithAlpha(Hex("dff4ff"), 0.35));
  // The preserving fill keeps the dome's outline in the path for the Line call that follows; a
  // plain cairo_fill would leave nothing to stroke.
  cairo_fill_preserve(cr);
  Line(cr, WithAlpha(Hex("ffffff"), 0.9), 5);
  cairo_move_to(cr, cx - 80, base - 120);
  cairo_curve_to(cr, cx - 78, base - 170, cx - 50, base - 190, cx - 20, base - 196);
  Line(cr, WithAlpha(Hex("ffffff"), 0.8), 7);
  for (int s2 : {-1, 1})
    for (int k = 0; k < 2; ++k) {
      // Cupcakes stand 230 and 380 from the middle on both sides. The frosting is 50 wide to each
      // side, so the nearest one begins 180 out, clear of the plate's edge at 120.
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

// Draws a whole scene back to front, so the order of the blocks decides what covers what. Indoor
// themes paint wall, furnishings and floor and return early without using r; any other string,
// even one not named here, falls through to the outdoor part. The horizon at 0.68 * H divides wall
// from floor and sky from ground.
void PlainScene(cairo_t* cr, double W, double H, const std::string& theme, Color tint, Rand& r) {
  bool indoor = theme == "bedroom" || theme == "castle" || theme == "cafe" || theme == "stage" || theme == "classroom";
  double horizon = H * 0.68;
  if (indoor) {
    Color wall = Mix(Hex("fff2f6"), tint, 0.35);
    if (theme == "castle") wall = Mix(Hex("f1e8ff"), tint, 0.25);
    if (theme == "stage") wall = Hex("8e5fb8");
    cairo_rectangle(cr, 0, 0, W, horizon);
    FillVGrad(cr, Lighter(wall, 0.3), wall, 0, horizon);
    cairo_new_path(cr);
    // wallpaper
    if (theme == "bedroom" || theme == "classroom") {
      for (double x = 0; x < W; x += 90) cairo_rectangle(cr, x, 0, 45, horizon);
      SetColor(cr, WithAlpha(Hex("ffffff"), 0.28));
      cairo_fill(cr);
    } else if (theme == "cafe") {
      for (double y = 30; y < horizon; y += 110)
        for (double x = (static_cast<int>(y / 110) % 2) * 55; x < W; x += 110) Heart(cr, x, y, 12);
      SetColor(cr, WithAlpha(Hex("ffffff"), 0.5));
      cairo_fill(cr);
    } else if (theme == "castle") {
      for (int i = 0; i < 3; ++i) {
        double x = W * (0.2 + 0.3 * i);
        cairo_move_to(cr, x - 90, horizon);
        cairo_line_to(cr, x - 90, H * 0.2);
        // With y pointing down, going from pi to 2 * pi passes over the top, so the arc continues
        // the left side and ends where the right side begins.
        cairo_arc(cr, x, H * 0.2, 90, M_PI, 2 * M_PI);
        cairo_line_to(cr, x + 90, horizon);
        cairo_close_path(cr);
        SetColor(cr, WithAlpha(Hex("ffffff"), 0.35));
        cairo_fill(cr);
      }
    }
    if (theme == "stage") {
      // curtains and a spotlight
      Ellipse(cr, W / 2, horizon, W * 0.4, H * 0.1);
      FillRadial(cr, WithAlpha(Hex("fff6c0"), 0.9), WithAlpha(Hex("fff6c0"), 0), W / 2, horizon, W * 0.4);
      cairo_new_path(cr);
      for (int s : {-1, 1}) {
        double x = s < 0 ? 0 : W;
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x - s * W * 0.3, 0);
        cairo_curve_to(cr, x - s * W * 0.18, H * 0.3, x - s * W * 0.26, H * 0.6, x - s * W * 0.12, H * 0.8);
        cairo_line_to(cr, x, H * 0.8);
        cairo_close_path(cr);
        Shape(cr, Hex("ff6f8f"), 6);
      }
      // The top band follows the side curtains so that it covers their upper edges. The scallops
      // below are W / 12 wide each, so twelve of them fill the width exactly, centred on the
      // band's lower edge.
      cairo_rectangle(cr, 0, 0, W, 120);
      Shape(cr, Hex("ff6f8f"), 6);
      for (int i = 0; i < 12; ++i) {
        Ellipse(cr, W * (i + 0.5) / 12, 120, W / 24, 40);
        Shape(cr, Hex("ff8fa8"), 4);
      }
    } else if (theme == "classroom") {
      RoundRect(cr, W * 0.15, H * 0.12, W * 0.7, H * 0.3, 24);
      Shape(cr, Hex("7fbf9c"), 8);
      RoundRect(cr, W * 0.15, H * 0.12, W * 0.7, H * 0.3, 24);
      Line(cr, Hex("c9936b"), 20);
      Text(cr, "A B C", W / 2, H * 0.24, 90, WithAlpha(Hex("ffffff"), 0.85));
      Text(cr, "1 + 2 = 3", W / 2, H * 0.33, 60, WithAlpha(Hex("ffffff"), 0.75));
    } else if (theme == "cafe") {
      DrawCafeWall(cr, W, H, horizon, tint);
    } else {
      Window(cr, W * 0.28, H * 0.14, W * 0.44, H * 0.26, Hex(theme == "castle" ? "8fa8f0" : "a8d8ff"), theme == "castle");
      if (theme == "castle") {
        // chandelier
        cairo_move_to(cr, W / 2, 0);
        cairo_line_to(cr, W / 2, H * 0.05);
        Line(cr, Hex("e0a040"), 5);
        for (int i = -2; i <= 2; ++i) {
          Ellipse(cr, W / 2 + i * 50, H * 0.06, 12, 18);
          SetColor(cr, Hex("fff0a0"));
          cairo_fill(cr);
        }
      }
    }
    if (theme == "bedroom") Bunting(cr, W, H * 0.04);
    // picture frames
    if (theme == "bedroom" || theme == "castle") {
      for (int s : {-1, 1}) {
        // The frames are centred at 0.13 * W and 0.87 * W, outside the window's span of 0.28 * W
        // to 0.72 * W.
        double x = W / 2 + s * W * 0.37;
        RoundRect(cr, x - 70, H * 0.24, 140, 170, 20);
        Shape(cr, Hex("ffe58a"), 6);
        Heart(cr, x, H * 0.24 + 85, 34);
        Shape(cr, Hex("ff9fc0"), 4);
      }
    }
    // floor
    Color floor = Mix(Hex("f4d9c0"), tint, 0.15);
    if (theme == "castle") floor = Hex("e8dcff");
    if (theme == "stage") floor = Hex("d9a878");
    cairo_rectangle(cr, 0, horizon, W, H - horizon);
    FillVGrad(cr, floor, Darker(floor, 0.1), horizon, H);
    cairo_new_path(cr);
    if (theme == "cafe") {
      // warm checkered tiles
      for (double y = horizon; y < H; y += 110)
        for (double x = (static_cast<int>((y - horizon) / 110) % 2) * 110; x < W; x += 220) cairo_rectangle(cr, x, y, 110, 110);
      SetColor(cr, WithAlpha(Hex("8d5a3c"), 0.22));
      cairo_fill(cr);
    } else if (theme == "castle") {
      for (double y = horizon; y < H; y += 120)
        for (double x = (static_cast<int>((y - horizon) / 120) % 2) * 120; x < W; x += 240) cairo_rectangle(cr, x, y, 120, 120);
      SetColor(cr, WithAlpha(Hex("ffffff"), 0.35));
      cairo_fill(cr);
    } else {
      for (double y = horizon + 70; y < H; y += 90) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, W, y);
      }
      Line(cr, WithAlpha(Darker(floor, 0.3), 0.25), 3);
    }
    // The skirting covers the seam from 18 above the horizon to 8 below it, so it has to come
    // after both wall and floor. In the cafe it also covers the foot of the counter.
    cairo_rectangle(cr, 0, horizon - 18, W, 26);
    Shape(cr, Hex("ffffff"), 3);
    if (theme == "cafe") return;  // the counter stands on bare tiles
    // rug
    Ellipse(cr, W / 2, H * 0.84, W * 0.38, H * 0.07);
    Shape(cr, Mix(Hex("ffb7cf"), tint, 0.4), 5);
    Ellipse(cr, W / 2, H * 0.84, W * 0.3, H * 0.05);
    Line(cr, WithAlpha(Hex("ffffff"), 0.7), 6);
    return;
  }
  // Outdoor scenes.
  Color skyTop = Hex("a8d8ff"), skyBottom = Hex("fde7f3"), ground = Hex("b5ecd4");
  if (theme == "night") skyTop = Hex("4a4a8a"), skyBottom = Hex("b79cf2"), ground = Hex("6a8fb8");
  if (theme == "beach") skyBottom = Hex("fff4d6"), ground = Hex("fbe3b4");
  if (theme == "candy") skyTop = Hex("ffc2e0"), skyBottom = Hex("fff0f8"), ground = Hex("ffd1e2");
  if (theme == "snow") skyTop = Hex("c8e4ff"), skyBottom = Hex("f4f8ff"), ground = Hex("ffffff");
  if (theme == "underwater") skyTop = Hex("7fd0e8"), skyBottom = Hex("c8f0f4"), ground = Hex("f6e2b8");
  if (theme == "forest") ground = Hex("9fdc8f");
  if (theme == "city") skyTop = Hex("ffc9a8"), skyBottom = Hex("ffe9f0"), ground = Hex("d8d4dc");
  if (theme == "cloudpalace") skyTop = Hex("c8b8ff"), skyBottom = Hex("ffe4f4"), ground = Hex("ffffff");
  // The tint goes into the upper sky alone. It must be mixed in before the sky is filled, and the
  // night branch reuses the tinted value for its moon.
  skyTop = Mix(skyTop, tint, 0.12);
  cairo_rectangle(cr, 0, 0, W, H);
  FillVGrad(cr, skyTop, skyBottom, 0, horizon);
  cairo_new_path(cr);
  if (theme == "night") {
    for (int i = 0; i < 40; ++i) DrawTwinkle(cr, r.Range(0, W), r.Range(0, horizon * 0.9), r.Range(10, 30), Hex("fff6c0"));
    Ellipse(cr, W * 0.75, H * 0.15, 110, 110);
    SetColor(cr, Hex("fff6c0"));
    cairo_fill(cr);
    // A second disc in the upper sky's colour, shifted right and up, covers part of the moon and
    // leaves a crescent at the lower left. It is opaque, so it hides any twinkle beneath it.
    Ellipse(cr, W * 0.75 + 50, H * 0.15 - 30, 100, 100);
    SetColor(cr, skyTop);
    cairo_fill(cr);
  } else if (theme == "underwater") {
    for (int i = 0; i < 30; ++i) {
      double x = r.Range(0, W), y = r.Range(0, H * 0.9), s = r.Range(8, 30);
      Ellipse(cr, x, y, s, s);
      Line(cr, WithAlpha(Hex("ffffff"), 0.7), 4);
    }
    for (int i = 0; i < 6; ++i) {
      // The body reaches 60 to each side, so this range keeps it inside the picture; the tail
      // extends 100 to the right and may run past the edge. With the eye on the other side, the
      // fish faces left.
      double x = r.Range(60, W - 60), y = r.Range(H * 0.2, H * 0.6);
      Ellipse(cr, x, y, 60, 36);
      Color f = Hex(i % 2 ? "ffb36b" : "ff9fc0");
      Shape(cr, f, 4);
      cairo_move_to(cr, x + 50, y);
      cairo_line_to(cr, x + 100, y - 30);
      cairo_line_to(cr, x + 100, y + 30);
      cairo_close_path(cr);
      Shape(cr, f, 4);
      Ellipse(cr, x - 30, y - 6, 6, 6);
      SetColor(cr, Hex("4a2f45"));
      cairo_fill(cr);
    }
  } else {
    Ellipse(cr, W * 0.8, H * 0.1, 90, 90);
    FillRadial(cr, Hex("fffbe0"), Hex("ffe27a"), W * 0.8, H * 0.1, 90);
    cairo_new_path(cr);
    for (int i = 0; i < 5; ++i) Cloud(cr, r.Range(0, W), r.Range(H * 0.05, H * 0.4), r.Range(60, 110), 0.85);
  }
  if (theme == "beach") {
    // The sea is painted before the ground, whose curve rises above the horizon and so overlaps
    // the water's lower edge.
    cairo_rectangle(cr, 0, horizon - H * 0.12, W, H * 0.12);
    FillVGrad(cr, Hex("8ad6f0"), Hex("bfeaf6"), horizon - H * 0.12, horizon);
    cairo_new_path(cr);
    for (int i = 0; i < 6; ++i) {
      cairo_move_to(cr, W * i / 6.0, horizon - H * 0.05);
      cairo_curve_to(cr, W * (i + 0.3) / 6.0, horizon - H * 0.06, W * (i + 0.6) / 6.0, horizon - H * 0.04, W * (i + 1) / 6.0, horizon - H * 0.05);
    }
    Line(cr, WithAlpha(Hex("ffffff"), 0.8), 6);
  }
  // ground
  cairo_move_to(cr, 0, horizon);
  // The ground covers the scene from a gently waving line downwards. The control point 70 above
  // the horizon lifts the curve by only about 23 on the left, so the gradient's start at horizon -
  // 70 lies above the whole shape.
  cairo_curve_to(cr, W * 0.3, horizon - 70, W * 0.6, horizon + 50, W, horizon - 30);
  cairo_line_to(cr, W, H);
  cairo_line_to(cr, 0, H);
  cairo_close_path(cr);
  FillVGrad(cr, ground, Darker(ground, 0.08), horizon - 70, H);
  cairo_new_path(cr);
  if (theme == "garden" || theme == "forest") {
    Color leaf = Hex(theme == "forest" ? "7fcf88" : "9fdc8f");
    int trees = theme == "forest" ? 6 : 2;
    // Trees are spread from 0.08 * W to 0.92 * W with one at each end, hence the division by trees
    // - 1. The max keeps that divisor from becoming zero if the count is ever set to 1.
    for (int i = 0; i < trees; ++i) Tree(cr, W * (0.08 + 0.84 * i / std::max(1, trees - 1)), horizon + 20 + (i % 2) * 40, theme == "forest" ? 420 : 480, leaf);
    for (int i = 0; i < 40; ++i) {
      double x = r.Range(0, W), y = r.Range(horizon + 60, H);
      Color pc = Hex(i % 3 == 0 ? "ffb7cf" : i % 3 == 1 ? "fff0a0" : "d6c4ff");
      // 1.2566 is about a fifth of a full turn in radians, so five petals ring the centre.
      for (int p = 0; p < 5; ++p) Ellipse(cr, x + 10 * std::cos(p * 1.2566), y + 10 * std::sin(p * 1.2566), 8, 8);
      SetColor(cr, pc);
      cairo_fill(cr);
    }
    if (theme == "garden") {
      // a white fence
      for (double x = 20; x < W; x += 80) {
        cairo_move_to(cr, x, horizon + 10);
        cairo_line_to(cr, x, horizon - 110);
        cairo_line_to(cr, x + 25, horizon - 140);
        cairo_line_to(cr, x + 50, horizon - 110);
        cairo_line_to(cr, x + 50, horizon + 10);
        cairo_close_path(cr);
      }
      Shape(cr, Hex("ffffff"), 4);
    }
  } else if (theme == "beach") {
    // palm tree and a parasol
    cairo_move_to(cr, W * 0.12, H * 0.95);
    cairo_curve_to(cr, W * 0.16, H * 0.7, W * 0.1, H * 0.55, W * 0.2, H * 0.42);
    Line(cr, Hex("c9936b"), 40);
    for (int i = 0; i < 5; ++i) {
      // The fronds fan out from the trunk's tip at 18, 54, 90, 126 and 162 degrees; the minus sign
      // points them upwards because y grows downwards. The extra 60 at each end makes the tips
      // droop.
      double a = -M_PI * (0.1 + i * 0.2);
      cairo_move_to(cr, W * 0.2, H * 0.42);
      cairo_curve_to(cr, W * 0.2 + 150 * std::cos(a), H * 0.42 + 150 * std::sin(a) - 40, W * 0.2 + 260 * std::cos(a),
                     H * 0.42 + 260 * std::sin(a), W * 0.2 + 300 * std::cos(a), H * 0.42 + 300 * std::sin(a) + 60);
      Line(cr, Hex("7fcf88"), 36);
    }
    cairo_move_to(cr, W * 0.78, H * 0.92);
    cairo_line_to(cr, W * 0.72, H * 0.7);
    Line(cr, Hex("ffffff"), 10);
    cairo_new_sub_path(cr);
    cairo_arc(cr, W * 0.72, H * 0.7, 200, M_PI * 1.05, M_PI * 1.95);
    cairo_close_path(cr);
    Shape(cr, Hex("ff9fc0"), 6);
    for (int i = 0; i < 8; ++i) {
      Star(cr, r.Range(0, W), r.Range(horizon + 80, H), 20, 9, 5, r.Range(0, 1));
      Shape(cr, Hex("ffcfae"), 3);
    }
  } else if (theme == "candy") {
    for (int i = 0; i < 5; ++i) {
      double x = W * (0.1 + 0.2 * i), y = horizon + 20 + (i % 2) * 50;
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x, y - 300);
      Line(cr, Hex("ffffff"), 18);
      Ellipse(cr, x, y - 360, 80, 80);
      Shape(cr, Hex(i % 2 ? "ff9fc0" : "b3dcff"), 5);
      cairo_new_sub_path(cr);
      // The swirl makes three turns while its radius grows from 0 to just under 70, inside the
      // sweet's 80. After the new sub-path there is no current point, so the first cairo_line_to
      // acts as a move and no stray line leads in.
      for (double a = 0; a < 6 * M_PI; a += 0.2) {
        double rr = 70 * a / (6 * M_PI);
        cairo_line_to(cr, x + rr * std::cos(a), y - 360 + rr * std::sin(a));
      }
      Line(cr, WithAlpha(Hex("ffffff"), 0.9), 10);
    }
  } else if (theme == "snow") {
    for (int i = 0; i < 60; ++i) {
      Ellipse(cr, r.Range(0, W), r.Range(0, H), r.Range(4, 12), r.Range(4, 12));
      SetColor(cr, WithAlpha(Hex("ffffff"), 0.95));
      cairo_fill(cr);
    }
    double x = W * 0.25, y = horizon + 160;
    for (int k = 0; k < 3; ++k) {
      // Three balls shrink upwards with half-widths 120, 90 and 60. Steps of 150 are less than the
      // neighbouring half-heights added together, so the balls overlap; the scarf below is placed
      // over the join between head and middle.
      Ellipse(cr, x, y - k * 150, 120 - k * 30, 110 - k * 28);
      Shape(cr, Hex("ffffff"), 5);
    }
    cairo_move_to(cr, x, y - 300);
    cairo_line_to(cr, x + 60, y - 290);
    cairo_line_to(cr, x, y - 280);
    cairo_close_path(cr);
    Shape(cr, Hex("ffb36b"), 3);
    RoundRect(cr, x - 90, y - 240, 180, 26, 12);
    Shape(cr, Hex("ff8fb1"), 3);
    for (int i = 0; i < 3; ++i) Tree(cr, W * (0.6 + 0.15 * i), horizon + 30, 380, Hex("dff2ff"));
  } else if (theme == "underwater") {
    for (int i = 0; i < 7; ++i) {
      double x = W * (0.05 + 0.15 * i);
      cairo_move_to(cr, x, H);
      // Each plant is rooted at the bottom edge, and the two control points pull it to opposite
      // sides for an S shape. Heights cycle through 460, 400 and 340.
      cairo_curve_to(cr, x + 40, H - 200, x - 40, H - 300, x + 20, H - 460 + (i % 3) * 60);
      Line(cr, Hex(i % 2 ? "7fcf88" : "ff9fc0"), 22);
    }
  } else if (theme == "night") {
    for (int i = 0; i < 3; ++i) Tree(cr, W * (0.15 + 0.35 * i), horizon + 40, 360, Hex("7a8fd8"));
  } else if (theme == "city") {
    static const char* cols[] = {"b3dcff", "ffcfae", "d6c4ff", "ffb7cf", "b5ecd4"};
    for (int i = 0; i < 8; ++i) {
      // The multiplication and remainder scatter the heights without using r: i = 0 to 4 give 0,
      // 2, 4, 1, 3, so the houses are 300, 480, 660, 390 and 570 high, then the pattern repeats.
      // The step of 0.95 * bw against a width of 0.9 * bw leaves a narrow gap.
      double bw = W / 7.0, x = i * bw * 0.95 - 30, h = 300 + (i * 137 % 5) * 90;
      RoundRect(cr, x, horizon + 40 - h, bw * 0.9, h + 40, 16);
      Shape(cr, Hex(cols[i % 5]), 5);
      // Rows of windows begin 40 below the roof and stop before the street. A house 300 high gets
      // rows at 220, 150 and 80 above the horizon; the next, at 10 above, fails the test.
      for (double wy = horizon + 40 - h + 40; wy < horizon - 20; wy += 70)
        for (int wx = 0; wx < 2; ++wx) {
          RoundRect(cr, x + 24 + wx * bw * 0.4, wy, bw * 0.22, 40, 8);
          SetColor(cr, WithAlpha(Hex("fff6c0"), 0.9));
          cairo_fill(cr);
        }
    }
    // The houses end at horizon + 80, so a road starting at horizon + 60 hides their feet. It must
    // follow them, and the lane marks must follow the road.
    cairo_rectangle(cr, 0, horizon + 60, W, 90);
    SetColor(cr, Hex("b8b4c0"));
    cairo_fill(cr);
    for (double x = 20; x < W; x += 140) cairo_rectangle(cr, x, horizon + 100, 70, 10);
    SetColor(cr, Hex("ffffff"));
    cairo_fill(cr);
  } else if (theme == "cloudpalace") {
    for (int i = 0; i < 3; ++i) {
      double x = W * (0.3 + 0.2 * i), h = i == 1 ? 620 : 440;
      RoundRect(cr, x - 60, horizon - h, 120, h, 20);
      Shape(cr, Hex(i == 1 ? "ffd1e2" : "e8dcff"), 5);
      // The roof's base lies 10 below the tower's top and sticks out 20 on each side, so no gap
      // shows between the two.
      cairo_move_to(cr, x - 80, horizon - h + 10);
      cairo_line_to(cr, x, horizon - h - 130);
      cairo_line_to(cr, x + 80, horizon - h + 10);
      cairo_close_path(cr);
      Shape(cr, Hex("b79cf2"), 5);
      Heart(cr, x, horizon - h + 80, 22);
      Shape(cr, Hex("fff0a0"), 3);
    }
    // The clouds come after the towers to hide where they meet the ground. Dividing by 7.0 puts
    // the first of the eight on the left edge and the last on the right edge.
    for (int i = 0; i < 8; ++i) Cloud(cr, W * i / 7.0, horizon + 20 + (i % 2) * 40, 130, 0.95);
  }
  // Sparkles everywhere make every scene feel magical.
  for (int i = 0; i < 12; ++i) DrawTwinkle(cr, r.Range(0, W), r.Range(0, H), r.Range(12, 26), WithAlpha(Hex("ffffff"), 0.8));
}

// The theme is compared letter for letter in PlainScene. A misspelt name raises no error but gives
// the default blue sky and green ground with no props.
void Plain(Ctx& c, const char* theme) { PlainScene(c.cr, kW, kH, theme, c.tint, c.r); }

}  // namespace

// Of the six scenes here this is the one indoor theme, so it takes nothing from c.r, while the
// others draw their clouds, bubbles or sparkles from it.
void Cafe(Ctx& c) { Plain(c, "cafe"); }
void Candy(Ctx& c) { Plain(c, "candy"); }
void Snow(Ctx& c) { Plain(c, "snow"); }
void Underwater(Ctx& c) { Plain(c, "underwater"); }
void City(Ctx& c) { Plain(c, "city"); }
void CloudPalace(Ctx& c) { Plain(c, "cloudpalace"); }

}  // namespace artgen::scene
