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
#include "tools/artgen/src/room_deco.h"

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

// ---- Backgrounds ------------------------------------------------------------

const std::vector<std::string>& BgThemes() {
  static const std::vector<std::string> t = {"bedroom", "garden", "beach", "castle", "night", "candy", "cafe",
                                             "forest", "snow", "stage", "underwater", "classroom", "city", "cloudpalace"};
  return t;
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

void Window(cairo_t* cr, double x, double y, double w, double h, Color sky, bool night) {
  RoundRect(cr, x - 14, y - 14, w + 28, h + 28, 30);
  Shape(cr, Hex("ffffff"), 5);
  RoundRect(cr, x, y, w, h, 22);
  FillVGrad(cr, sky, Lighter(sky, 0.6), y, y + h);
  cairo_new_path(cr);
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
    const double y = H * (0.24 + 0.11 * row), x0 = row ? W * 0.52 : W * 0.08, x1 = row ? W * 0.92 : W * 0.48;
    for (int k = 0; k < 4; ++k) {
      const double cx = x0 + (x1 - x0) * (k + 0.5) / 4;
      const Color c = cups[(k + row * 2) % 5];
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

void DrawRoomBg(cairo_t* cr, double W, double H, const std::string& theme, Color tint, uint64_t seed) {
  Rand r(seed);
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
  skyTop = Mix(skyTop, tint, 0.12);
  cairo_rectangle(cr, 0, 0, W, H);
  FillVGrad(cr, skyTop, skyBottom, 0, horizon);
  cairo_new_path(cr);
  if (theme == "night") {
    for (int i = 0; i < 40; ++i) DrawTwinkle(cr, r.Range(0, W), r.Range(0, horizon * 0.9), r.Range(10, 30), Hex("fff6c0"));
    Ellipse(cr, W * 0.75, H * 0.15, 110, 110);
    SetColor(cr, Hex("fff6c0"));
    cairo_fill(cr);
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
  cairo_curve_to(cr, W * 0.3, horizon - 70, W * 0.6, horizon + 50, W, horizon - 30);
  cairo_line_to(cr, W, H);
  cairo_line_to(cr, 0, H);
  cairo_close_path(cr);
  FillVGrad(cr, ground, Darker(ground, 0.08), horizon - 70, H);
  cairo_new_path(cr);
  if (theme == "garden" || theme == "forest") {
    Color leaf = Hex(theme == "forest" ? "7fcf88" : "9fdc8f");
    int trees = theme == "forest" ? 6 : 2;
    for (int i = 0; i < trees; ++i) Tree(cr, W * (0.08 + 0.84 * i / std::max(1, trees - 1)), horizon + 20 + (i % 2) * 40, theme == "forest" ? 420 : 480, leaf);
    for (int i = 0; i < 40; ++i) {
      double x = r.Range(0, W), y = r.Range(horizon + 60, H);
      Color pc = Hex(i % 3 == 0 ? "ffb7cf" : i % 3 == 1 ? "fff0a0" : "d6c4ff");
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
      cairo_curve_to(cr, x + 40, H - 200, x - 40, H - 300, x + 20, H - 460 + (i % 3) * 60);
      Line(cr, Hex(i % 2 ? "7fcf88" : "ff9fc0"), 22);
    }
  } else if (theme == "night") {
    for (int i = 0; i < 3; ++i) Tree(cr, W * (0.15 + 0.35 * i), horizon + 40, 360, Hex("7a8fd8"));
  } else if (theme == "city") {
    static const char* cols[] = {"b3dcff", "ffcfae", "d6c4ff", "ffb7cf", "b5ecd4"};
    for (int i = 0; i < 8; ++i) {
      double bw = W / 7.0, x = i * bw * 0.95 - 30, h = 300 + (i * 137 % 5) * 90;
      RoundRect(cr, x, horizon + 40 - h, bw * 0.9, h + 40, 16);
      Shape(cr, Hex(cols[i % 5]), 5);
      for (double wy = horizon + 40 - h + 40; wy < horizon - 20; wy += 70)
        for (int wx = 0; wx < 2; ++wx) {
          RoundRect(cr, x + 24 + wx * bw * 0.4, wy, bw * 0.22, 40, 8);
          SetColor(cr, WithAlpha(Hex("fff6c0"), 0.9));
          cairo_fill(cr);
        }
    }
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
      cairo_move_to(cr, x - 80, horizon - h + 10);
      cairo_line_to(cr, x, horizon - h - 130);
      cairo_line_to(cr, x + 80, horizon - h + 10);
      cairo_close_path(cr);
      Shape(cr, Hex("b79cf2"), 5);
      Heart(cr, x, horizon - h + 80, 22);
      Shape(cr, Hex("fff0a0"), 3);
    }
    for (int i = 0; i < 8; ++i) Cloud(cr, W * i / 7.0, horizon + 20 + (i % 2) * 40, 130, 0.95);
  }
  // Sparkles everywhere make every scene feel magical.
  for (int i = 0; i < 12; ++i) DrawTwinkle(cr, r.Range(0, W), r.Range(0, H), r.Range(12, 26), WithAlpha(Hex("ffffff"), 0.8));
}

// ---- Word stickers -----------------------------------------------------------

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
