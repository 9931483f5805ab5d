// Room decorations and speech bubbles, drawn in the house style.
#include "tools/artgen/src/room_deco.h"

#include <cmath>
#include <utility>

#include "tools/artgen/src/icons.h"

namespace artgen {
namespace {

// The tree and the rainbow's clouds share the scenery's shapes.
void Cloud(cairo_t* cr, double x, double y, double s, double a) {
  for (int k = 0; k < 4; ++k) Ellipse(cr, x + (k - 1.5) * s * 0.7, y - (k % 2) * s * 0.3, s * 0.6, s * 0.45);
  SetColor(cr, WithAlpha(Hex("ffffff"), a));
  cairo_fill(cr);
}

void Tree(cairo_t* cr, double x, double y, double s, Color leaf) {
  RoundRect(cr, x - s * 0.08, y - s * 0.5, s * 0.16, s * 0.55, s * 0.05);
  Shape(cr, Hex("c9936b"), 4);
  for (int k = 0; k < 3; ++k) Ellipse(cr, x + (k - 1) * s * 0.22, y - s * 0.62 - (k % 2) * s * 0.18, s * 0.3, s * 0.28);
  UnionShape(cr, Lighter(leaf, 0.25), Darker(leaf, 0.06), Darker(leaf, 0.45), 4);
}

}  // namespace

const std::vector<std::string>& DecoKinds() {
  static const std::vector<std::string> k = {"plant", "teddy", "lamp", "cake", "balloons", "cushion", "vase", "gift",
                                             "sofa", "moonlamp", "cat", "bunny", "cupcake", "chair", "bookshelf", "star",
                                             "bed", "rug", "table", "mirror", "wardrobe", "window", "clock", "piano", "puppy",
                                             "fountain", "tree", "swing", "bench", "umbrellastand", "castletower", "rainbow",
                                             "starlights", "carousel"};
  return k;
}

void DrawDecoration(cairo_t* cr, const std::string& kind, double S, Color c, Color c2) {
  double cx = S / 2, s = S / 300;
  cairo_save(cr);
  cairo_scale(cr, s, s);
  cx = 150;
  Ellipse(cr, 150, 282, 110, 14);
  SetColor(cr, WithAlpha(Hex("6b3f5c"), 0.15));
  cairo_fill(cr);
  if (kind == "plant") {
    for (int i = 0; i < 5; ++i) {
      cairo_save(cr);
      cairo_translate(cr, 150, 170);
      cairo_rotate(cr, (i - 2) * 0.4);
      Ellipse(cr, 0, -70, 26, 70);
      Shape(cr, Hex("9fdc8f"), 4);
      cairo_restore(cr);
    }
    cairo_move_to(cr, 90, 170);
    cairo_line_to(cr, 210, 170);
    cairo_line_to(cr, 190, 280);
    cairo_line_to(cr, 110, 280);
    cairo_close_path(cr);
    Shape(cr, c, 5);
    Heart(cr, 150, 222, 16);
    Shape(cr, c2, 3);
  } else if (kind == "teddy" || kind == "bunny" || kind == "cat") {
    Color fur = kind == "teddy" ? Hex("e0b08a") : kind == "bunny" ? Hex("ffffff") : c;
    Ellipse(cr, 150, 220, 80, 66);
    Shape(cr, fur, 5);
    if (kind == "teddy")
      for (int e : {-1, 1}) {
        Ellipse(cr, 150 + e * 58, 70, 26, 26);
        Shape(cr, fur, 5);
      }
    if (kind == "bunny")
      for (int e : {-1, 1}) {
        Ellipse(cr, 150 + e * 32, 40, 20, 56);
        Shape(cr, fur, 5);
        Ellipse(cr, 150 + e * 32, 44, 9, 38);
        SetColor(cr, Hex("ffc2d8"));
        cairo_fill(cr);
      }
    if (kind == "cat")
      for (int e : {-1, 1}) {
        cairo_move_to(cr, 150 + e * 70, 90);
        cairo_line_to(cr, 150 + e * 62, 20);
        cairo_line_to(cr, 150 + e * 20, 60);
        cairo_close_path(cr);
        Shape(cr, fur, 5);
      }
    Ellipse(cr, 150, 110, 74, 64);
    Shape(cr, fur, 5);
    for (int e : {-1, 1}) {
      Ellipse(cr, 150 + e * 26, 104, 8, 10);
      SetColor(cr, Hex("4a2f45"));
      cairo_fill(cr);
      Ellipse(cr, 150 + e * 44, 126, 12, 7);
      SetColor(cr, WithAlpha(Hex("ff8fa8"), 0.6));
      cairo_fill(cr);
    }
    Ellipse(cr, 150, 126, 8, 6);
    SetColor(cr, Hex("8a3e5a"));
    cairo_fill(cr);
    Heart(cr, 150, 222, 22);
    Shape(cr, c2, 3);
  } else if (kind == "lamp" || kind == "moonlamp") {
    RoundRect(cr, 140, 120, 20, 150, 8);
    Shape(cr, Hex("ffffff"), 4);
    Ellipse(cr, 150, 272, 60, 14);
    Shape(cr, c2, 4);
    if (kind == "moonlamp") {
      Ellipse(cr, 150, 90, 80, 80);
      FillRadial(cr, WithAlpha(Hex("fff6c0"), 0.9), WithAlpha(Hex("fff6c0"), 0), 150, 90, 80);
      cairo_new_path(cr);
      cairo_new_sub_path(cr);
      cairo_arc(cr, 150, 90, 56, M_PI * 0.3, M_PI * 1.7);
      cairo_arc_negative(cr, 176, 80, 46, M_PI * 1.6, M_PI * 0.4);
      cairo_close_path(cr);
      Shape(cr, Hex("fff0a0"), 4);
    } else {
      cairo_move_to(cr, 90, 130);
      cairo_line_to(cr, 210, 130);
      cairo_line_to(cr, 180, 40);
      cairo_line_to(cr, 120, 40);
      cairo_close_path(cr);
      Shape(cr, c, 5);
    }
  } else if (kind == "cake" || kind == "cupcake") {
    if (kind == "cake") {
      RoundRect(cr, 60, 180, 180, 90, 20);
      Shape(cr, c, 5);
      RoundRect(cr, 90, 110, 120, 80, 18);
      Shape(cr, Lighter(c, 0.3), 5);
      for (int i = 0; i < 6; ++i) Ellipse(cr, 70 + i * 32, 182, 16, 12);
      Shape(cr, Hex("ffffff"), 3);
      RoundRect(cr, 144, 60, 12, 50, 5);
      Shape(cr, c2, 3);
      Ellipse(cr, 150, 50, 10, 16);
      SetColor(cr, Hex("ffb36b"));
      cairo_fill(cr);
    } else {
      cairo_move_to(cr, 90, 170);
      cairo_line_to(cr, 210, 170);
      cairo_line_to(cr, 190, 270);
      cairo_line_to(cr, 110, 270);
      cairo_close_path(cr);
      Shape(cr, c2, 5);
      for (int i = 0; i < 3; ++i) Ellipse(cr, 110 + i * 40, 160 - (i % 2) * 10, 44, 40);
      Ellipse(cr, 150, 110, 44, 40);
      Shape(cr, c, 5);
      Ellipse(cr, 150, 72, 14, 14);
      Shape(cr, Hex("ff6f7d"), 3);
    }
  } else if (kind == "balloons") {
    Color cs[3] = {c, c2, Hex("b3dcff")};
    for (int i = 0; i < 3; ++i) {
      double x = 90 + i * 60, y = 80 + (i % 2) * 40;
      cairo_move_to(cr, x, y + 60);
      cairo_curve_to(cr, x + 10, y + 120, 140, 220, 150, 276);
      Line(cr, Hex("a07890"), 3);
      Ellipse(cr, x, y, 48, 58);
      Shape(cr, cs[i], 5);
      Ellipse(cr, x - 16, y - 22, 10, 16);
      SetColor(cr, WithAlpha(Hex("ffffff"), 0.6));
      cairo_fill(cr);
    }
  } else if (kind == "cushion") {
    RoundRect(cr, 50, 120, 200, 150, 60);
    Shape(cr, c, 5);
    Heart(cr, 150, 195, 40);
    Shape(cr, c2, 4);
  } else if (kind == "vase") {
    for (int i = 0; i < 3; ++i) {
      double x = 110 + i * 40, y = 60 + (i % 2) * 30;
      cairo_move_to(cr, 150, 170);
      cairo_line_to(cr, x, y);
      Line(cr, Hex("7fcf88"), 5);
      for (int p = 0; p < 5; ++p) Ellipse(cr, x + 16 * std::cos(p * 1.2566), y + 16 * std::sin(p * 1.2566), 14, 14);
      Shape(cr, i == 1 ? c2 : c, 3);
      Ellipse(cr, x, y, 8, 8);
      SetColor(cr, Hex("ffe27a"));
      cairo_fill(cr);
    }
    cairo_move_to(cr, 120, 160);
    cairo_curve_to(cr, 70, 200, 90, 270, 120, 272);
    cairo_line_to(cr, 180, 272);
    cairo_curve_to(cr, 210, 270, 230, 200, 180, 160);
    cairo_close_path(cr);
    Shape(cr, Hex("b3dcff"), 5);
  } else if (kind == "gift") {
    DrawGiftBox(cr, 150, 190, 260, c, c2, 1);
  } else if (kind == "sofa" || kind == "chair") {
    if (kind == "sofa") {
      RoundRect(cr, 40, 100, 220, 120, 40);
      Shape(cr, c, 5);
      RoundRect(cr, 30, 170, 240, 80, 30);
      Shape(cr, Lighter(c, 0.2), 5);
      for (int e : {-1, 1}) {
        RoundRect(cr, 150 + e * 120 - 22, 150, 44, 110, 20);
        Shape(cr, c, 5);
      }
      Heart(cr, 150, 150, 26);
      Shape(cr, c2, 3);
    } else {
      // curved legs behind, a padded back with buttons and a bow, a plump seat
      for (int e : {-1, 1}) {
        cairo_move_to(cr, 150 + e * 52, 210);
        cairo_curve_to(cr, 150 + e * 58, 240, 150 + e * 70, 258, 150 + e * 66, 278);
        Line(cr, Darker(Hex("e0b08a"), 0.25), 16);
        cairo_move_to(cr, 150 + e * 52, 210);
        cairo_curve_to(cr, 150 + e * 58, 240, 150 + e * 70, 258, 150 + e * 66, 278);
        Line(cr, Hex("e0b08a"), 10);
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
  } else if (kind == "bookshelf") {
    RoundRect(cr, 60, 30, 180, 245, 16);
    Shape(cr, Hex("e0b08a"), 5);
    for (int shelf = 0; shelf < 3; ++shelf) {
      double y = 50 + shelf * 76;
      for (int b = 0; b < 5; ++b) {
        RoundRect(cr, 76 + b * 30, y + (b % 2) * 8, 24, 60 - (b % 2) * 8, 5);
        Shape(cr, (b + shelf) % 2 ? c : c2, 3);
      }
      cairo_rectangle(cr, 64, y + 60, 172, 10);
      Shape(cr, Hex("c9936b"), 3);
    }
  } else if (kind == "bed") {
    RoundRect(cr, 30, 90, 50, 180, 20);
    Shape(cr, Hex("e0b08a"), 5);
    RoundRect(cr, 30, 170, 240, 70, 20);
    Shape(cr, Hex("ffffff"), 5);
    RoundRect(cr, 60, 150, 210, 90, 24);
    Shape(cr, c, 5);
    Ellipse(cr, 100, 160, 36, 20);
    Shape(cr, Hex("ffffff"), 4);
    RoundRect(cr, 250, 190, 24, 84, 10);
    Shape(cr, Hex("e0b08a"), 5);
  } else if (kind == "rug") {
    Ellipse(cr, 150, 210, 140, 60);
    Shape(cr, c, 5);
    Ellipse(cr, 150, 210, 104, 42);
    Line(cr, WithAlpha(Hex("ffffff"), 0.8), 6);
    Heart(cr, 150, 210, 20);
    Shape(cr, c2, 3);
  } else if (kind == "table") {
    Ellipse(cr, 150, 140, 130, 34);
    Shape(cr, c, 5);
    for (int e : {-1, 1}) {
      RoundRect(cr, 150 + e * 90 - 8, 160, 16, 110, 6);
      Shape(cr, Hex("e0b08a"), 4);
    }
    Ellipse(cr, 150, 150, 100, 18);
    Line(cr, WithAlpha(Hex("ffffff"), 0.6), 4);
  } else if (kind == "mirror") {
    Ellipse(cr, 150, 120, 80, 100);
    Shape(cr, Hex("ffd36b"), 8);
    Ellipse(cr, 150, 120, 62, 82);
    FillVGrad(cr, Hex("e8f6ff"), Hex("b3dcff"), 40, 200);
    cairo_new_path(cr);
    cairo_move_to(cr, 120, 80);
    cairo_line_to(cr, 150, 60);
    Line(cr, WithAlpha(Hex("ffffff"), 0.9), 8);
    RoundRect(cr, 120, 220, 60, 56, 12);
    Shape(cr, c, 4);
  } else if (kind == "wardrobe") {
    RoundRect(cr, 60, 20, 180, 250, 20);
    Shape(cr, c, 5);
    cairo_move_to(cr, 150, 30);
    cairo_line_to(cr, 150, 260);
    Line(cr, Darker(c, 0.4), 4);
    for (int e : {-1, 1}) {
      Ellipse(cr, 150 + e * 14, 140, 6, 6);
      SetColor(cr, Hex("ffd36b"));
      cairo_fill(cr);
      Heart(cr, 150 + e * 46, 70, 12);
      Shape(cr, c2, 3);
    }
  } else if (kind == "window") {
    RoundRect(cr, 50, 40, 200, 220, 30);
    Shape(cr, Hex("ffffff"), 6);
    RoundRect(cr, 66, 56, 168, 188, 20);
    FillVGrad(cr, Hex("a8d8ff"), Hex("e8f6ff"), 56, 244);
    cairo_new_path(cr);
    cairo_move_to(cr, 150, 56);
    cairo_line_to(cr, 150, 244);
    cairo_move_to(cr, 66, 150);
    cairo_line_to(cr, 234, 150);
    Line(cr, Hex("ffffff"), 10);
    Ellipse(cr, 110, 100, 24, 14);
    SetColor(cr, Hex("ffffff"));
    cairo_fill(cr);
  } else if (kind == "clock") {
    Ellipse(cr, 150, 150, 110, 110);
    Shape(cr, c, 8);
    Ellipse(cr, 150, 150, 88, 88);
    Shape(cr, Hex("ffffff"), 3);
    for (int i = 0; i < 12; ++i) {
      Ellipse(cr, 150 + 72 * std::cos(i * M_PI / 6), 150 + 72 * std::sin(i * M_PI / 6), 5, 5);
      SetColor(cr, c2);
      cairo_fill(cr);
    }
    cairo_move_to(cr, 150, 150);
    cairo_line_to(cr, 150, 96);
    cairo_move_to(cr, 150, 150);
    cairo_line_to(cr, 190, 160);
    Line(cr, Hex("6b3f5c"), 8);
  } else if (kind == "piano") {
    RoundRect(cr, 40, 60, 220, 150, 24);
    Shape(cr, c, 5);
    RoundRect(cr, 50, 150, 200, 50, 6);
    Shape(cr, Hex("ffffff"), 3);
    for (int i = 0; i < 6; ++i) {
      RoundRect(cr, 66 + i * 30, 150, 16, 28, 3);
      SetColor(cr, Hex("5d5466"));
      cairo_fill(cr);
    }
    for (int e : {-1, 1}) {
      RoundRect(cr, 150 + e * 90 - 8, 205, 16, 70, 6);
      Shape(cr, Darker(c, 0.2), 4);
    }
  } else if (kind == "fountain") {
    Ellipse(cr, 150, 240, 130, 36);
    Shape(cr, Hex("e8dcff"), 5);
    Ellipse(cr, 150, 232, 110, 24);
    FillVGrad(cr, Hex("b3dcff"), Hex("8ad6f0"), 208, 256);
    cairo_new_path(cr);
    RoundRect(cr, 136, 110, 28, 120, 10);
    Shape(cr, Hex("e8dcff"), 4);
    Ellipse(cr, 150, 110, 60, 18);
    Shape(cr, Hex("e8dcff"), 4);
    for (int e : {-1, 1}) {
      cairo_move_to(cr, 150, 70);
      cairo_curve_to(cr, 150 + e * 40, 40, 150 + e * 80, 90, 150 + e * 90, 200);
      Line(cr, WithAlpha(Hex("8ad6f0"), 0.9), 8);
    }
  } else if (kind == "tree") {
    Tree(cr, 150, 276, 300, Hex("9fdc8f"));
    for (int i = 0; i < 5; ++i) {
      Ellipse(cr, 90 + i * 30, 90 + (i % 2) * 40, 9, 9);
      SetColor(cr, Hex("ff6f7d"));
      cairo_fill(cr);
    }
  } else if (kind == "swing") {
    for (int e : {-1, 1}) {
      cairo_move_to(cr, 150 + e * 110, 280);
      cairo_line_to(cr, 150 + e * 80, 20);
      Line(cr, Hex("c9936b"), 14);
      cairo_move_to(cr, 150 + e * 50, 26);
      cairo_line_to(cr, 150 + e * 50, 200);
      Line(cr, Hex("a07890"), 4);
    }
    cairo_move_to(cr, 60, 24);
    cairo_line_to(cr, 240, 24);
    Line(cr, Hex("c9936b"), 14);
    RoundRect(cr, 86, 196, 128, 20, 8);
    Shape(cr, c, 4);
  } else if (kind == "bench") {
    RoundRect(cr, 30, 110, 240, 60, 16);
    Shape(cr, c, 5);
    RoundRect(cr, 20, 170, 260, 30, 12);
    Shape(cr, Lighter(c, 0.2), 5);
    for (int e : {-1, 1}) {
      RoundRect(cr, 150 + e * 100 - 8, 196, 16, 76, 6);
      Shape(cr, Hex("8e8a99"), 4);
    }
  } else if (kind == "umbrellastand") {
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, 120 + i * 30, 170);
      cairo_line_to(cr, 110 + i * 40, 40);
      Line(cr, Hex(i == 1 ? "ff8fb1" : i ? "8fbaf5" : "ffd36b"), 14);
      cairo_new_sub_path(cr);
      cairo_arc(cr, 104 + i * 40, 40, 10, M_PI, 2 * M_PI);
      Line(cr, Hex("8e8a99"), 6);
    }
    RoundRect(cr, 90, 150, 120, 124, 24);
    Shape(cr, c, 5);
  } else if (kind == "castletower") {
    RoundRect(cr, 90, 110, 120, 164, 12);
    Shape(cr, Hex("e8dcff"), 5);
    cairo_move_to(cr, 74, 116);
    cairo_line_to(cr, 150, 10);
    cairo_line_to(cr, 226, 116);
    cairo_close_path(cr);
    Shape(cr, c, 5);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 150, 200, 26, M_PI, 2 * M_PI);
    cairo_line_to(cr, 176, 274);
    cairo_line_to(cr, 124, 274);
    cairo_close_path(cr);
    Shape(cr, Hex("c9936b"), 4);
    Heart(cr, 150, 150, 14);
    Shape(cr, c2, 3);
  } else if (kind == "rainbow") {
    static const char* bands[] = {"ff8f8f", "ffb36b", "fff0a0", "b5ecb0", "8fbaf5", "d6a4ff"};
    for (int i = 0; i < 6; ++i) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, 150, 230, 130 - i * 16, M_PI, 2 * M_PI);
      Line(cr, Hex(bands[i]), 16);
    }
    for (int e : {-1, 1}) Cloud(cr, 150 + e * 110, 236, 40, 1.0);
  } else if (kind == "starlights") {
    cairo_move_to(cr, 10, 80);
    cairo_curve_to(cr, 90, 170, 210, 170, 290, 80);
    Line(cr, Hex("a07890"), 3);
    for (int i = 0; i < 7; ++i) {
      double t = (i + 0.5) / 7, x = 10 + 280 * t, y = 80 + 90 * 4 * t * (1 - t) * 0.75;
      Ellipse(cr, x, y + 20, 26, 26);
      FillRadial(cr, WithAlpha(Hex("fff6c0"), 0.9), WithAlpha(Hex("fff6c0"), 0), x, y + 20, 26);
      cairo_new_path(cr);
      Star(cr, x, y + 20, 16, 7, 5);
      Shape(cr, (i % 2) ? c : Hex("ffd36b"), 2.5);
    }
  } else if (kind == "carousel") {
    // poles, then a striped canopy with a flag and lights, a horse on each
    // of two poles, and a lit platform
    for (int i = 0; i < 3; ++i) {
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
    cairo_line_to(cr, 150, 2);
    Line(cr, Hex("c9936b"), 4);
    cairo_move_to(cr, 152, 3);
    cairo_line_to(cr, 176, 9);
    cairo_line_to(cr, 152, 15);
    cairo_close_path(cr);
    Shape(cr, c2, 2);
    cairo_move_to(cr, 40, 90);
    cairo_line_to(cr, 150, 20);
    cairo_line_to(cr, 260, 90);
    cairo_close_path(cr);
    Shape(cr, c, 5);
    for (int k = 0; k < 4; ++k) {
      cairo_move_to(cr, 150, 22);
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
        Line(cr, Darker(body, 0.3), 7);
        cairo_move_to(cr, x + l * 20, y + 14);
        cairo_line_to(cr, x + l * 24, y + 34);
        Line(cr, body, 4);
      }
      Ellipse(cr, x - 4, y - 16, 14, 7);  // saddle
      Shape(cr, c, 2);
    };
    horse(80, 196, Hex("ffffff"));
    horse(220, 172, Lighter(c2, 0.5));
    RoundRect(cr, 30, 240, 240, 34, 14);
    Shape(cr, c, 5);
    for (int i = 0; i < 8; ++i) {
      Ellipse(cr, 48 + i * 29, 257, 5, 5);
      SetColor(cr, Hex("fff6c0"));
      cairo_fill(cr);
    }
  } else if (kind == "puppy") {
    Ellipse(cr, 150, 220, 76, 60);
    Shape(cr, Hex("f1d8b8"), 5);
    Ellipse(cr, 150, 116, 70, 60);
    Shape(cr, Hex("f1d8b8"), 5);
    for (int e : {-1, 1}) {
      Ellipse(cr, 150 + e * 66, 124, 20, 40);
      Shape(cr, Hex("c9936b"), 4);
      Ellipse(cr, 150 + e * 24, 110, 8, 10);
      SetColor(cr, Hex("4a2f45"));
      cairo_fill(cr);
    }
    Ellipse(cr, 150, 134, 11, 8);
    SetColor(cr, Hex("4a2f45"));
    cairo_fill(cr);
    RoundRect(cr, 104, 166, 92, 16, 8);
    Shape(cr, c, 3);
  } else {  // star
    DrawBigStar(cr, 150, 150, 240, c);
    for (int e : {-1, 1}) {
      Ellipse(cr, 150 + e * 30, 150, 8, 12);
      SetColor(cr, Hex("4a2f45"));
      cairo_fill(cr);
    }
    cairo_move_to(cr, 136, 178);
    cairo_curve_to(cr, 144, 188, 156, 188, 164, 178);
    Line(cr, Hex("8a3e5a"), 4);
  }
  (void)cx;
  cairo_restore(cr);
}

// A speech bubble: `fill` inside (room for the text), `rim` for the outline.
void DrawBubble(cairo_t* cr, int kind, double W, double H, Color fill, Color rim) {
  Color line = Darker(rim, 0.15);
  fill = Mix(fill, Lighter(rim, 0.85), 0.5);
  double m = 14;
  switch (kind % 10) {
    case 0:  // rounded with a tail
      RoundRect(cr, m, m, W - 2 * m, H * 0.78, 60);
      cairo_move_to(cr, W * 0.28, H * 0.7);
      cairo_line_to(cr, W * 0.18, H - m);
      cairo_line_to(cr, W * 0.44, H * 0.74);
      cairo_close_path(cr);
      break;
    case 1:  // cloud
      for (int i = 0; i < 5; ++i) Ellipse(cr, W * (0.2 + 0.15 * i), H * 0.22 + (i % 2) * 14, W * 0.14, H * 0.18);
      for (int i = 0; i < 4; ++i) Ellipse(cr, W * (0.26 + 0.16 * i), H * 0.6 - (i % 2) * 10, W * 0.14, H * 0.16);
      Ellipse(cr, W / 2, H * 0.42, W * 0.4, H * 0.28);
      Ellipse(cr, W * 0.16, H * 0.86, 16, 14);
      break;
    case 2:  // heart
      Heart(cr, W / 2, H * 0.52, H * 0.52);
      break;
    case 3:  // thought
      Ellipse(cr, W / 2, H * 0.42, W * 0.45, H * 0.36);
      Ellipse(cr, W * 0.24, H * 0.86, 22, 18);
      Ellipse(cr, W * 0.14, H * 0.95, 12, 10);
      break;
    case 5:  // star
      Star(cr, W / 2, H * 0.5, H * 0.5, H * 0.34, 7);
      break;
    case 6:  // square with a tail
      RoundRect(cr, m, m, W - 2 * m, H * 0.76, 24);
      cairo_move_to(cr, W * 0.66, H * 0.7);
      cairo_line_to(cr, W * 0.8, H - m);
      cairo_line_to(cr, W * 0.52, H * 0.72);
      cairo_close_path(cr);
      break;
    case 7:  // scroll
      RoundRect(cr, W * 0.1, H * 0.14, W * 0.8, H * 0.72, 16);
      Ellipse(cr, W * 0.1, H * 0.5, 26, H * 0.38);
      Ellipse(cr, W * 0.9, H * 0.5, 26, H * 0.38);
      break;
    case 8:  // flower
      for (int i = 0; i < 8; ++i) Ellipse(cr, W / 2 + W * 0.3 * std::cos(i * M_PI / 4), H * 0.48 + H * 0.3 * std::sin(i * M_PI / 4), W * 0.15, H * 0.17);
      Ellipse(cr, W / 2, H * 0.48, W * 0.34, H * 0.34);
      break;
    case 9:  // crown on a rounded box
      RoundRect(cr, m, H * 0.26, W - 2 * m, H * 0.66, 50);
      cairo_move_to(cr, W * 0.34, H * 0.3);
      cairo_line_to(cr, W * 0.36, H * 0.06);
      cairo_line_to(cr, W * 0.43, H * 0.18);
      cairo_line_to(cr, W * 0.5, H * 0.02);
      cairo_line_to(cr, W * 0.57, H * 0.18);
      cairo_line_to(cr, W * 0.64, H * 0.06);
      cairo_line_to(cr, W * 0.66, H * 0.3);
      cairo_close_path(cr);
      break;
    default: {  // shout
      std::vector<std::pair<double, double>> p;
      for (int i = 0; i < 24; ++i) {
        double a = i * M_PI / 12;
        double rr = (i % 2) ? 0.82 : 1.0;
        p.emplace_back(W / 2 + (W / 2 - m) * rr * std::cos(a), H * 0.46 + (H * 0.44 - m) * rr * std::sin(a));
      }
      cairo_new_sub_path(cr);
      cairo_move_to(cr, p[0].first, p[0].second);
      for (auto& q : p) cairo_line_to(cr, q.first, q.second);
      cairo_close_path(cr);
    }
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  Shadow(cr, 6, 0.15);
  UnionShape(cr, Hex("ffffff"), fill, line, 6);
  DrawTwinkle(cr, W - 40, 34, 30, Hex("fff0a0"));
}

}  // namespace artgen
