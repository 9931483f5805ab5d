// Room items (backgrounds, decorations, speech bubbles, word stickers) with
// their thumbnails, the loading backgrounds, the weekly wish backgrounds and
// the suit cards of the collection book.
#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <cmath>
#include <set>

#include "tools/artgen/src/catalog.h"
#include "tools/artgen/src/catalog_util.h"
#include "tools/artgen/src/doll.h"
#include "tools/artgen/src/icons.h"
#include "tools/artgen/src/room_scenes.h"

namespace artgen {
namespace {

std::string LookString(const nlohmann::json& look, const char* key) {
  if (look.is_object() && look.contains(key) && look[key].is_string()) return look[key].get<std::string>();
  return {};
}

Color LookColor(const Style& style, const nlohmann::json& look, int index, Rand& r) {
  if (look.is_object()) {
    for (const char* key : {"palette", "colors"})
      if (look.contains(key) && look[key].is_array() && static_cast<int>(look[key].size()) > index && look[key][index].is_string())
        return style.C(look[key][index].get<std::string>());
  }
  const auto& p = style.palette["pastels"];
  return style.C(p[static_cast<size_t>(r.Int(static_cast<int>(p.size())))].get<std::string>());
}

std::string Canonical(const std::string& style, const std::map<std::string, std::string>& aliases) {
  auto it = aliases.find(style);
  return it == aliases.end() ? style : it->second;
}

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

// ---- Decorations, bubbles, words --------------------------------------------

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

const std::vector<std::string>& Words() {
  static const std::vector<std::string> w = {"Cute!", "Hello!", "Love", "WOW", "Yay!", "BFF", "OMG", "Happy",
                                             "Sweet", "Cool!", "LOL", "Smile", "Hi~", "Pretty", "Party!", "Dream"};
  return w;
}

// ---- Suits --------------------------------------------------------------------

// The items to show a suit on the mannequin: the suit's own items, plus the
// default body and a face and hair where the suit brings none.
std::vector<int> MannequinItems(const Content& content, const std::vector<int>& suit, uint64_t variety) {
  std::vector<int> ids = suit;
  std::set<int> slots;
  for (int id : suit)
    if (const DressItem* d = content.FindDress(id)) slots.insert(d->slot);
  auto firstOf = [&](int slot) -> int {
    auto p = content.dressPath.find(slot);
    for (const auto& d : content.dress)
      if (d.slot == slot && (p == content.dressPath.end() || d.id != p->second.deleteId || slot == 1)) return d.id;
    return -1;
  };
  if (!slots.count(1)) {
    int body = content.GlobalInt("DefaultBodyID").value_or(firstOf(1));
    if (content.FindDress(body)) ids.push_back(body);
  }
  for (int slot : {4, 5, 6})
    if (!slots.count(slot) && firstOf(slot) >= 0) ids.push_back(firstOf(slot));
  // Hair the suit does not bring is picked by the suit, so the cards differ.
  auto pickOf = [&](int slot) -> int {
    auto p = content.dressPath.find(slot);
    std::vector<int> all;
    for (const auto& d : content.dress)
      if (d.slot == slot && (p == content.dressPath.end() || d.id != p->second.deleteId)) all.push_back(d.id);
    return all.empty() ? -1 : all[static_cast<size_t>(variety % all.size())];
  };
  if (!slots.count(2) && pickOf(2) >= 0) ids.push_back(pickOf(2));
  if (!slots.count(3) && pickOf(3) >= 0) ids.push_back(pickOf(3));
  return ids;
}

Color BodyColorOf(const Content& content, const std::vector<int>& ids) {
  for (int id : ids)
    if (const DressItem* d = content.FindDress(id))
      if (d->slot == 1 && !content.ColorLabel(d->colorId).empty()) return Hex(content.ColorLabel(d->colorId));
  return Hex("fde7d6");
}

Color SuitColor(const Content& content, const Style& style, const std::vector<int>& items) {
  for (int id : items)
    if (const DressItem* d = content.FindDress(id))
      if (d->slot >= 7) return ResolveLook(content, style, *d).colors[0];
  return Hex("ffb7cf");
}

std::string ItemsKey(const Content& content, const std::vector<int>& ids) {
  std::string k;
  for (int id : ids) {
    if (const DressItem* d = content.FindDress(id)) k += d->row.dump() + d->look.dump();
    if (const RoomItem* r = content.FindRoom(id)) k += r->row.dump() + r->look.dump();
  }
  for (const auto& c : content.colors) k += c.label;
  return k;
}

// A room item's thumbnail: the picture fitted into a T x T square (a
// background fills a rounded square instead).
void AddThumb(std::vector<Job>& jobs, const std::string& bundle, const std::string& name, int T, int w, int h,
              const std::string& key, std::function<void(cairo_t*)> draw, bool bg) {
  AddJob(jobs, bundle, name, T, T, key, [draw = std::move(draw), w, h, T, bg](cairo_t* cr) {
    double s = bg ? std::max((T - 8.0) / w, (T - 8.0) / h) : std::min((T - 16.0) / w, (T - 16.0) / h);
    cairo_save(cr);
    if (bg) {
      RoundRect(cr, 4, 4, T - 8, T - 8, 22);
      cairo_clip(cr);
    }
    cairo_translate(cr, T / 2.0, T / 2.0);
    cairo_scale(cr, s, s);
    cairo_translate(cr, -w / 2.0, -h / 2.0);
    draw(cr);
    cairo_restore(cr);
    if (bg) {
      RoundRect(cr, 4, 4, T - 8, T - 8, 22);
      Line(cr, Hex("ffffff"), 4);
    }
  });
}

}  // namespace

// Draws a dressed mannequin scaled so the doll canvas height fits `h`, centred at x.
void DrawMannequin(cairo_t* cr, int canvasW, int canvasH, const Style& style, const Content& content,
                   const std::vector<int>& suit, double cx, double top, double h, const Color* hairOverride) {
  uint64_t variety = 0;
  for (int id : suit) variety = variety * 31 + static_cast<uint64_t>(id);
  std::vector<int> ids = MannequinItems(content, suit, variety);
  // hair colour: one of the swatches, picked by the suit as well; not the
  // white or the grey ones, which on a suit's picture read as hair left uncoloured
  std::vector<std::string> swatches;
  for (const auto& c : content.colors) {
    if (c.type != 0 || c.label.empty()) continue;
    const Color k = Hex(c.label);
    const double hi = std::max({k.r, k.g, k.b}), lo = std::min({k.r, k.g, k.b});
    if (hi - lo < 0.08) continue;
    swatches.push_back(c.label);
  }
  Color hair = hairOverride ? *hairOverride
               : swatches.empty() ? Hex(style.doll.value("mannequinHair", std::string("9b6b4f")))
                                  : Hex(swatches[static_cast<size_t>((variety / 7) % swatches.size())]);
  double s = h / DollHeight(style);
  cairo_save(cr);
  cairo_translate(cr, cx - DollWidth(style) * s / 2, top);
  cairo_scale(cr, s, s);
  DrawOutfit(cr, canvasW, canvasH, style, content, ids, hair, BodyColorOf(content, ids));
  cairo_restore(cr);
}


void AddRoomJobs(const Content& content, const Style& style, std::vector<Job>& jobs) {
  const std::string base = "room|" + style.hash;
  auto ui = [&](const char* k, const char* sub, int fb) {
    if (!style.ui.contains(k)) return fb;
    const auto& v = style.ui[k];
    if (!sub) return v.is_number() ? v.get<int>() : fb;
    return v.is_object() && v.contains(sub) ? v[sub].get<int>() : fb;
  };
  const int BW = ui("background", "width", 1080), BH = ui("background", "height", 1920);
  const int T = static_cast<int>(style.D("thumbSize", nullptr, 160));
  std::map<int, int> indexInCategory;
  for (const RoomItem& item : content.room) {
    int n = indexInCategory[item.category]++;
    Rand r(static_cast<uint64_t>(item.id) * 2654435761ULL);
    Color c = LookColor(style, item.look, 0, r), c2 = LookColor(style, item.look, 1, r);
    std::string key = base + item.row.dump() + item.look.dump();
    std::string id = std::to_string(item.id);
    std::string kind = LookString(item.look, "kind");
    auto pathIt = content.roomPath.find(item.category);
    std::string thumbBundle = pathIt != content.roomPath.end() && !pathIt->second.picName.empty() ? "thumb/" + pathIt->second.picName : "";
    std::function<void(cairo_t*)> draw;
    int w = 0, h = 0;
    bool trim = true;
    uint64_t seed = static_cast<uint64_t>(item.id);
    switch (item.category) {
      case 2: {
        static const std::map<std::string, std::string> bgAlias = {{"night-sky", "night"}, {"candy-shop", "candy"}, {"cloud-palace", "cloudpalace"}};
        kind = Canonical(LookString(item.look, "style"), bgAlias);
        const auto& themes = BgThemes();
        std::string theme = std::find(themes.begin(), themes.end(), kind) != themes.end() ? kind : themes[static_cast<size_t>(n) % themes.size()];
        Color tint = n >= static_cast<int>(themes.size()) ? c : Hex("ffffff");
        w = BW, h = BH, trim = false;
        draw = [BW, BH, theme, tint, seed](cairo_t* cr) { DrawRoomBg(cr, BW, BH, theme, tint, seed); };
        break;
      }
      case 3: {
        static const std::map<std::string, std::string> decoAlias = {{"teddy-bear", "teddy"}, {"flower-vase", "vase"}, {"gift-box", "gift"},
                                                                     {"moon", "moonlamp"}, {"umbrella-stand", "umbrellastand"},
                                                                     {"castle-tower", "castletower"}, {"star-lights", "starlights"}};
        kind = Canonical(LookString(item.look, "style"), decoAlias);
        const auto& kinds = DecoKinds();
        std::string k = std::find(kinds.begin(), kinds.end(), kind) != kinds.end() ? kind : kinds[static_cast<size_t>(n) % kinds.size()];
        int S = ui("decoration", nullptr, 300);
        w = h = S;
        draw = [S, k, c, c2](cairo_t* cr) { DrawDecoration(cr, k, S, c, c2); };
        break;
      }
      case 4: {
        w = ui("bubble", "width", 420), h = ui("bubble", "height", 300);
        int bw = w, bh = h;
        static const std::vector<std::string> shapes = {"round", "cloud", "heart", "thought", "shout", "star", "square", "scroll", "flower", "crown"};
        std::string st = LookString(item.look, "style");
        int shape = n;
        for (size_t i = 0; i < shapes.size(); ++i)
          if (shapes[i] == st) shape = static_cast<int>(i);
        draw = [shape, bw, bh, c, c2](cairo_t* cr) { DrawBubble(cr, shape, bw, bh, c, c2); };
        break;
      }
      case 5: {
        // One picture per language the game speaks: "<ID>" in English,
        // "<ID>_cn" in Simplified and "<ID>_tw" in Traditional Chinese.
        struct Words3 {
          const char* en;
          const char* cn;
          const char* tw;
        };
        static const std::map<std::string, Words3> words = {
            {"hello", {"Hello!", "你好！", "你好！"}},      {"wow", {"WOW!", "哇！", "哇！"}},
            {"love", {"Love", "爱你", "愛你"}},              {"cute", {"Cute!", "好可爱", "好可愛"}},
            {"party", {"Party!", "派对！", "派對！"}},      {"yay", {"Yay!", "耶！", "耶！"}},
            {"omg", {"OMG", "天哪！", "天哪！"}},            {"hi", {"Hi~", "嗨~", "嗨~"}},
            {"sweet", {"Sweet", "甜甜的", "甜甜的"}},        {"cool", {"Cool!", "好酷！", "好酷！"}},
            {"best-friends", {"BFF", "好闺蜜", "好閨蜜"}}, {"happy-day", {"Happy Day", "开心每一天", "開心每一天"}}};
        auto wt = words.find(LookString(item.look, "style"));
        std::string en = LookString(item.look, "text");
        if (en.empty()) en = wt != words.end() ? wt->second.en : Words()[static_cast<size_t>(n) % Words().size()];
        const std::string cn = wt != words.end() ? wt->second.cn : en;
        const std::string tw = wt != words.end() ? wt->second.tw : en;
        w = ui("word", "width", 380), h = ui("word", "height", 160);
        const int ww = w, wh = h;
        const Color outline = Darker(c, 0.35);
        auto sticker = [ww, wh, c, outline](std::string text) {
          return [ww, wh, text = std::move(text), c, outline](cairo_t* cr) {
            double size = wh * 0.62;
            while (size > 20 && TextWidth(cr, text, size) > ww * 0.86) size -= 2;
            BubbleText(cr, text, ww / 2.0, wh / 2.0, size, c, outline);
            DrawTwinkle(cr, ww * 0.92, wh * 0.2, wh * 0.2, Hex("fff0a0"));
            Heart(cr, ww * 0.07, wh * 0.78, wh * 0.08);
            SetColor(cr, Hex("ff9fc0"));
            cairo_fill(cr);
          };
        };
        draw = sticker(en);
        for (const auto& [suffix, text] : {std::pair<std::string, std::string>{"_cn", cn}, {"_tw", tw}}) {
          const std::string name = id + suffix;
          auto local = sticker(text);
          AddJob(jobs, "item/" + name, name, w, h, key + suffix + text, local, trim);
          if (!thumbBundle.empty()) AddThumb(jobs, thumbBundle, name, T, w, h, key + suffix + text + "thumb", local, false);
        }
        break;
      }
      default:
        break;
    }
    if (!draw) continue;
    AddJob(jobs, "item/" + id, id, w, h, key, draw, trim);
    if (thumbBundle.empty()) continue;
    AddThumb(jobs, thumbBundle, id, T, w, h, key + "thumb", draw, item.category == 2);
  }

  // Loading backgrounds "item/<b>" for b from BGsmallID to BGbigId: a themed
  // scene with one of the book's suits on the doll.
  auto lo = content.GlobalInt("BGsmallID"), hi = content.GlobalInt("BGbigId");
  std::vector<const BookRow*> dollSuits;
  for (const auto& b : content.books)
    if (b.isSuit != 2) dollSuits.push_back(&b);
  if (lo && hi && *hi >= *lo && *hi - *lo < 100) {
    for (int b = *lo; b <= *hi; ++b) {
      int k = b - *lo;
      std::vector<int> suit = dollSuits.empty() ? std::vector<int>{} : dollSuits[static_cast<size_t>(k) % dollSuits.size()]->items;
      std::string theme = BgThemes()[static_cast<size_t>(k * 5 + 1) % BgThemes().size()];
      // a loading look's name picks its scene ("Dice Garden" -> garden)
      if (content.itemLooks.is_object() && content.itemLooks.contains("loading") && content.itemLooks["loading"].is_array())
        for (const auto& e : content.itemLooks["loading"]) {
          if (!e.is_object() || e.value("id", -1) != b) continue;
          std::string nm = e.value("name_en", std::string());
          for (char& ch : nm) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
          for (auto [word, th] : {std::pair{"room", "bedroom"}, {"garden", "garden"}, {"fountain", "cloudpalace"}, {"stage", "stage"},
                                  {"beach", "beach"}, {"night", "night"}, {"snow", "snow"}, {"castle", "castle"}})
            if (nm.find(word) != std::string::npos) theme = th;
        }
      const Content* C = &content;
      const Style* S = &style;
      std::string name = std::to_string(b);
      AddJob(jobs, "item/" + name, name, BW, BH, base + "loading" + name + theme + ItemsKey(content, suit),
             [C, S, BW, BH, theme, suit, k](cairo_t* cr) {
               DrawRoomBg(cr, BW, BH, theme, Hex("ffffff"), static_cast<uint64_t>(900 + k));
               Ellipse(cr, BW / 2.0, BH * 0.5, BW * 0.42, BH * 0.3);
               FillRadial(cr, WithAlpha(Hex("ffffff"), 0.75), WithAlpha(Hex("ffffff"), 0), BW / 2.0, BH * 0.5, BW * 0.45);
               cairo_new_path(cr);
               if (!suit.empty()) DrawMannequin(cr, BW, BH, *S, *C, suit, BW / 2.0, BH * 0.2, BH * 0.62);
             }, false);
    }
  }

  // Weekly wish backgrounds: one per wish suit of either weekly pool.
  std::set<int> wish;
  for (const char* key : {"wishweek1suit", "wishweek2suit"})
    for (int id : content.GlobalList(key)) wish.insert(id);
  for (int id : content.wishSuits) wish.insert(id);
  const int WW = ui("windowBody", "width", 900), WH = ui("windowBody", "height", 1100) + 200;
  for (int id : wish) {
    std::vector<int> items;
    for (const auto& b : content.books)
      if (b.id == id) items = b.items;
    Color c = SuitColor(content, style, items);
    for (const auto& b : content.books)
      if (b.id == id && b.look.is_object() && b.look.contains("palette") && b.look["palette"].is_array() && !b.look["palette"].empty() &&
          b.look["palette"][0].is_string())
        c = style.C(b.look["palette"][0].get<std::string>());
    std::string name = std::to_string(id);
    AddJob(jobs, "thumb/WeekBg", name, WW, WH, base + "weekbg" + name + ItemsKey(content, items) + std::to_string(c.r + c.g * 7 + c.b * 49), [WW, WH, c, id](cairo_t* cr) {
      DrawPanel(cr, 8, 8, WW - 16, WH - 24, 64, Lighter(c, 0.7), Lighter(c, 0.3), Darker(c, 0.2), 10);
      cairo_save(cr);
      RoundRect(cr, 8, 8, WW - 16, WH - 24, 64);
      cairo_clip(cr);
      // rays behind, an arch, clouds and twinkles
      for (int i = 0; i < 16; ++i) {
        double a0 = i * M_PI / 8, a1 = a0 + M_PI / 16;
        cairo_move_to(cr, WW / 2.0, WH * 0.45);
        cairo_arc(cr, WW / 2.0, WH * 0.45, WH, a0, a1);
        cairo_close_path(cr);
      }
      SetColor(cr, WithAlpha(Hex("ffffff"), 0.22));
      cairo_fill(cr);
      cairo_new_sub_path(cr);
      cairo_arc(cr, WW / 2.0, WH * 0.42, WW * 0.36, M_PI, 2 * M_PI);
      cairo_line_to(cr, WW / 2.0 + WW * 0.36, WH * 0.8);
      cairo_line_to(cr, WW / 2.0 - WW * 0.36, WH * 0.8);
      cairo_close_path(cr);
      SetColor(cr, WithAlpha(Hex("ffffff"), 0.4));
      cairo_fill_preserve(cr);
      Line(cr, WithAlpha(Hex("ffffff"), 0.9), 10);
      Rand r(static_cast<uint64_t>(id) * 77);
      for (int i = 0; i < 5; ++i) Cloud(cr, r.Range(0, WW), WH * r.Range(0.75, 0.98), r.Range(70, 110), 0.9);
      for (int i = 0; i < 18; ++i) DrawTwinkle(cr, r.Range(0, WW), r.Range(0, WH * 0.7), r.Range(14, 34), Hex("ffffff"));
      cairo_restore(cr);
    });
  }
}

void AddSuitJobs(const Content& content, const Style& style, std::vector<Job>& jobs) {
  const std::string base = "suit|" + style.hash;
  const int CW = static_cast<int>(style.D("suitCard", "width", 300)), CH = static_cast<int>(style.D("suitCard", "height", 420));
  std::set<int> ids;
  for (const auto& b : content.books) ids.insert(b.id);
  for (const char* key : {"diceawards", "turntablereward", "collectiontask", "skyfallgiftbox"})
    for (int id : content.GlobalList(key)) ids.insert(id);
  for (int id : ids) {
    const BookRow* row = nullptr;
    for (const auto& b : content.books)
      if (b.id == id) row = &b;
    std::vector<int> items = row ? row->items : std::vector<int>{};
    bool room = row && row->isSuit == 2;
    const Content* C = &content;
    const Style* S = &style;
    Color c = room ? Hex("b3dcff") : SuitColor(content, style, items);
    if (row && row->look.is_object() && row->look.contains("palette") && row->look["palette"].is_array() &&
        !row->look["palette"].empty() && row->look["palette"][0].is_string())
      c = style.C(row->look["palette"][0].get<std::string>());
    std::string name = std::to_string(id);
    struct Piece {
      std::function<void(cairo_t*)> draw;
      double w, h;
      bool background;
    };
    std::vector<Piece> pieces;
    std::string pieceKey;
    if (room) {
      for (int bgFirst : {1, 0})
        for (int id2 : items)
          if (const RoomItem* r = content.FindRoom(id2); r && (r->category == 2) == (bgFirst == 1))
            for (const auto& j : jobs)
              if (j.bundle == "item/" + std::to_string(id2) && j.sprite == std::to_string(id2)) {
                pieces.push_back({j.draw, static_cast<double>(j.width), static_cast<double>(j.height), r->category == 2});
                pieceKey += j.recipe;
              }
    }
    AddJob(jobs, "thumb/bookSuit", name, CW, CH, base + name + (room ? "room" : "dress") + ItemsKey(content, items) + (row ? row->look.dump() : "") + HashHex(pieceKey),
           [C, S, CW, CH, items, room, c, pieces](cairo_t* cr) {
             DrawPanel(cr, 6, 6, CW - 12, CH - 18, 36, Lighter(c, 0.75), Lighter(c, 0.35), Hex("ffffff"), 8);
             cairo_save(cr);
             RoundRect(cr, 12, 12, CW - 24, CH - 30, 30);
             cairo_clip(cr);
             Ellipse(cr, CW / 2.0, CH * 0.45, CW * 0.48, CH * 0.4);
             FillRadial(cr, WithAlpha(Hex("ffffff"), 0.85), WithAlpha(Hex("ffffff"), 0), CW / 2.0, CH * 0.45, CW * 0.5);
             cairo_new_path(cr);
             if (room) {
               // a small room: its background, then its other pieces along the floor
               double s = static_cast<double>(CH) / 1920;
               int k = 0;
               for (const auto& p : pieces) {
                 cairo_save(cr);
                 if (p.background) {
                   cairo_translate(cr, CW / 2.0 - p.w * s / 2, 0);
                   cairo_scale(cr, s, s);
                 } else {
                   double side = 120, fit = side / std::max(p.w, p.h);
                   cairo_translate(cr, 24 + (k % 2) * 130, CH * 0.42 + (k / 2) * 100);
                   cairo_scale(cr, fit, fit);
                   ++k;
                 }
                 p.draw(cr);
                 cairo_restore(cr);
               }
             } else {
               DrawMannequin(cr, CW, CH, *S, *C, items, CW / 2.0, 16, CH - 36);
             }
             cairo_restore(cr);
             DrawTwinkle(cr, CW - 34, 36, 30, Hex("ffffff"));
             DrawTwinkle(cr, 30, CH * 0.7, 20, Hex("ffffff"));
           }, false);
  }
}

}  // namespace artgen
