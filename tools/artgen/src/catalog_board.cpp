// The board and reward sheet "thumb/dicecommon": dice faces and spin frames,
// coins and tickets, the letters of the letter collection, the wheel's prize
// icons, the nine cell kinds with their animated parts, the board background.
#include <cmath>
#include <set>

#include "tools/artgen/src/catalog.h"
#include "tools/artgen/src/catalog_util.h"
#include "tools/artgen/src/icons.h"

namespace artgen {
namespace {

const char* const kBundle = "thumb/dicecommon";

struct CellKind {
  const char* name;
  const char* color;
};
// By GridInstanceType: Start, Gold, DressItem, TurnTime, WishTime, DressSuit, Appoint, Game, GoldMore.
const CellKind kCells[9] = {{"start", "b5ecd4"}, {"gold", "fff0a0"},  {"dress", "ffb7cf"},
                            {"turn", "b3dcff"},  {"wish", "d6c4ff"},  {"suit", "ff9fc0"},
                            {"appoint", "ffcfae"}, {"game", "8ad6cc"}, {"goldmore", "ffd36b"}};

void CellTile(cairo_t* cr, double size, Color c) {
  double m = size * 0.06;
  DrawPanel(cr, m, m, size - 2 * m, size - 2 * m, size * 0.22, Lighter(c, 0.45), c, Darker(c, 0.35), size * 0.04);
  // soft dotted inner ring
  for (int i = 0; i < 12; ++i) {
    double a = i * M_PI / 6;
    Ellipse(cr, size / 2 + size * 0.36 * std::cos(a), size / 2 + size * 0.36 * std::sin(a), size * 0.012, size * 0.012);
  }
  SetColor(cr, WithAlpha(Hex("ffffff"), 0.8));
  cairo_fill(cr);
}

void CellIcon(cairo_t* cr, int kind, double size) {
  double c = size / 2;
  switch (kind) {
    case 0:  // start: a flag
      cairo_move_to(cr, c - size * 0.18, c + size * 0.34);
      cairo_line_to(cr, c - size * 0.18, c - size * 0.34);
      Line(cr, Hex("8e5f4a"), size * 0.05);
      cairo_move_to(cr, c - size * 0.16, c - size * 0.34);
      cairo_curve_to(cr, c, c - size * 0.42, c + size * 0.1, c - size * 0.22, c + size * 0.3, c - size * 0.3);
      cairo_line_to(cr, c + size * 0.26, c - size * 0.04);
      cairo_curve_to(cr, c + size * 0.1, c + size * 0.02, c, c - size * 0.14, c - size * 0.16, c - size * 0.06);
      cairo_close_path(cr);
      Shape(cr, Hex("ff8fb1"), size * 0.03);
      BubbleText(cr, "GO", c + size * 0.08, c + size * 0.2, size * 0.2, Hex("6aa6e8"), Hex("ffffff"));
      break;
    case 1: DrawCoinPile(cr, c, c, size * 0.7, 3); break;
    case 2: DrawDressIcon(cr, c, c, size * 0.62, Hex("ff8fb1")); break;
    case 3: DrawWheelIcon(cr, c, c, size * 0.6); break;
    case 4: DrawTicket(cr, c, c, size * 0.7, Hex("d6c4ff"), true); break;
    case 5:
      DrawDressIcon(cr, c, c + size * 0.04, size * 0.56, Hex("b79cf2"));
      Star(cr, c, c - size * 0.28, size * 0.1, size * 0.05, 5);
      Shape(cr, Hex("ffd36b"), size * 0.02);
      break;
    case 6:  // appoint: a footprint arrow
      for (int i = 0; i < 2; ++i) {
        double x = c + (i ? size * 0.12 : -size * 0.12), y = c + (i ? -size * 0.08 : size * 0.1);
        Ellipse(cr, x, y, size * 0.09, size * 0.14);
        Shape(cr, Hex("ff9e8f"), size * 0.025);
        for (int t = 0; t < 3; ++t) {
          Ellipse(cr, x - size * 0.05 + t * size * 0.05, y - size * 0.19, size * 0.028, size * 0.028);
          Shape(cr, Hex("ff9e8f"), size * 0.015);
        }
      }
      break;
    case 7:  // game: a gamepad
      RoundRect(cr, c - size * 0.3, c - size * 0.15, size * 0.6, size * 0.32, size * 0.15);
      Shape(cr, Hex("8fbaf5"), size * 0.03);
      cairo_move_to(cr, c - size * 0.2, c);
      cairo_line_to(cr, c - size * 0.08, c);
      cairo_move_to(cr, c - size * 0.14, c - size * 0.06);
      cairo_line_to(cr, c - size * 0.14, c + size * 0.06);
      Line(cr, Hex("ffffff"), size * 0.035);
      Ellipse(cr, c + size * 0.12, c - size * 0.03, size * 0.035, size * 0.035);
      Ellipse(cr, c + size * 0.2, c + size * 0.04, size * 0.035, size * 0.035);
      SetColor(cr, Hex("ff8fb1"));
      cairo_fill(cr);
      break;
    default: DrawCoinPile(cr, c, c, size * 0.78, 6); break;
  }
}

void DrawRareIcon(cairo_t* cr, double size) {
  double c = size / 2;
  Ellipse(cr, c, c, size * 0.45, size * 0.45);
  FillRadial(cr, WithAlpha(Hex("fff0a0"), 0.9), WithAlpha(Hex("ffd6f0"), 0), c, c, size * 0.45);
  cairo_new_path(cr);
  DrawDressIcon(cr, c, c + size * 0.06, size * 0.62, Hex("d6a4ff"));
  DrawBigStar(cr, c + size * 0.24, c - size * 0.26, size * 0.26, Hex("ffd36b"));
  DrawTwinkle(cr, c - size * 0.3, c - size * 0.2, size * 0.12, Hex("ffffff"));
}

void DrawBoardBg(cairo_t* cr, double W, double H) {
  cairo_rectangle(cr, 0, 0, W, H);
  FillVGrad(cr, Hex("bfe6ff"), Hex("fde7f3"), 0, H * 0.7);
  cairo_new_path(cr);
  Rand r(77);
  // clouds
  for (int i = 0; i < 7; ++i) {
    double x = r.Range(0, W), y = r.Range(80, H * 0.55), s = r.Range(60, 120);
    for (int k = 0; k < 4; ++k) Ellipse(cr, x + (k - 1.5) * s * 0.7, y - (k % 2) * s * 0.3, s * 0.6, s * 0.45);
    SetColor(cr, WithAlpha(Hex("ffffff"), 0.75));
    cairo_fill(cr);
  }
  // rolling hills
  const char* hills[] = {"c8f0d8", "b5ecd4", "a6e3c4"};
  for (int i = 0; i < 3; ++i) {
    double y = H * (0.55 + i * 0.12);
    cairo_move_to(cr, 0, y);
    for (int k = 0; k <= 4; ++k)
      cairo_curve_to(cr, W * (k - 0.66) / 4, y - 80 + 40 * i, W * (k - 0.33) / 4, y - 80 + 40 * i, W * k / 4, y + (k % 2 ? -20 : 20));
    cairo_line_to(cr, W, H);
    cairo_line_to(cr, 0, H);
    cairo_close_path(cr);
    SetColor(cr, Hex(hills[i]));
    cairo_fill(cr);
  }
  // flowers and sparkles
  for (int i = 0; i < 40; ++i) {
    double x = r.Range(0, W), y = r.Range(H * 0.6, H);
    Color pc = Hex(i % 3 == 0 ? "ffb7cf" : i % 3 == 1 ? "fff0a0" : "d6c4ff");
    for (int p = 0; p < 5; ++p) Ellipse(cr, x + 9 * std::cos(p * 1.2566), y + 9 * std::sin(p * 1.2566), 7, 7);
    SetColor(cr, pc);
    cairo_fill(cr);
    Ellipse(cr, x, y, 4, 4);
    SetColor(cr, Hex("ffffff"));
    cairo_fill(cr);
  }
  for (int i = 0; i < 25; ++i) DrawTwinkle(cr, r.Range(0, W), r.Range(0, H * 0.5), r.Range(14, 30), WithAlpha(Hex("ffffff"), 0.9));
}

}  // namespace

void AddBoardJobs(const Content& content, const Style& style, std::vector<Job>& jobs) {
  const std::string base = "board|" + style.hash;
  auto ui = [&](const char* k, double fb) {
    return style.ui.contains(k) && style.ui[k].is_number() ? style.ui[k].get<double>() : fb;
  };
  const int dice = static_cast<int>(ui("dice", 150));
  for (int f = 1; f <= 6; ++f)
    AddJob(jobs, kBundle, "dice" + std::to_string(f), dice, dice, base + "dice" + std::to_string(f),
           [dice, f](cairo_t* cr) { DrawDie(cr, dice / 2.0, dice / 2.0, dice * 0.92, f); });
  // Spin frames: the die tumbles a full turn over eight frames, squashing as
  // it rolls over an edge, with speed marks behind it.
  for (int k = 1; k <= 8; ++k)
    AddJob(jobs, kBundle, "骰子转动" + std::to_string(k), dice, dice, base + "spin" + std::to_string(k), [dice, k](cairo_t* cr) {
      double a = (k - 1) * M_PI / 4;
      double squash = 0.82 + 0.18 * std::abs(std::cos(a * 2));
      for (int i = 0; i < 3; ++i) {
        double ang = a + M_PI * 0.75 + i * 0.35;
        cairo_new_sub_path(cr);
        cairo_arc(cr, dice / 2.0, dice / 2.0, dice * 0.44, ang, ang + 0.5);
        Line(cr, WithAlpha(Hex("ff8fb1"), 0.45 - i * 0.12), dice * 0.04);
      }
      static const int faces[8] = {1, 3, 5, 2, 6, 4, 1, 3};
      DrawDie(cr, dice / 2.0, dice / 2.0, dice * 0.78, faces[k - 1], a, squash);
    });
  const int coin = static_cast<int>(ui("coin", 110));
  AddJob(jobs, kBundle, "金币1", coin, coin, base + "coin1", [coin](cairo_t* cr) { DrawCoin(cr, coin / 2.0, coin / 2.0, coin * 0.95); });
  AddJob(jobs, kBundle, "金币3", coin * 2, coin * 2, base + "coin3", [coin](cairo_t* cr) { DrawCoinPile(cr, coin, coin, coin * 1.7, 3); });
  AddJob(jobs, kBundle, "金币组", coin * 2, coin * 2, base + "coinpile", [coin](cairo_t* cr) {
    Ellipse(cr, coin, coin, coin * 0.95, coin * 0.95);
    FillRadial(cr, WithAlpha(Hex("fff0a0"), 0.8), WithAlpha(Hex("fff0a0"), 0), coin, coin, coin * 0.95);
    cairo_new_path(cr);
    DrawCoinPile(cr, coin, coin * 1.05, coin * 1.8, 7);
    DrawTwinkle(cr, coin * 1.6, coin * 0.45, coin * 0.25, Hex("ffffff"));
  });
  const int ticket = static_cast<int>(ui("ticket", 130));
  AddJob(jobs, kBundle, "转盘券", ticket, ticket, base + "turnticket",
         [ticket](cairo_t* cr) { DrawTicket(cr, ticket / 2.0, ticket / 2.0, ticket * 0.9, Hex("b3dcff"), false); });
  AddJob(jobs, kBundle, "许愿券", ticket, ticket, base + "wishticket",
         [ticket](cairo_t* cr) { DrawTicket(cr, ticket / 2.0, ticket / 2.0, ticket * 0.9, Hex("d6c4ff"), true); });
  // The letters of the word collected day by day, each in its own colour.
  const int letter = static_cast<int>(ui("letter", 150));
  static const char* letters[7][2] = {{"T", "ff8fb1"}, {"O", "ffb36b"}, {"M", "ffd36b"}, {"B", "7fcf88"},
                                      {"R", "6aa6e8"}, {"A", "a46ad6"}, {"Y", "ff6f9e"}};
  for (auto& l : letters) {
    std::string name = l[0];
    Color c = Hex(l[1]);
    AddJob(jobs, kBundle, name, letter, letter, base + "letter" + name, [letter, name, c](cairo_t* cr) {
      Ellipse(cr, letter / 2.0, letter / 2.0, letter * 0.46, letter * 0.46);
      FillRadial(cr, WithAlpha(Lighter(c, 0.7), 0.95), WithAlpha(Lighter(c, 0.5), 0.0), letter / 2.0, letter / 2.0, letter * 0.46);
      cairo_new_path(cr);
      BubbleText(cr, name, letter / 2.0, letter / 2.0 + 2, letter * 0.62, c, Darker(c, 0.35));
      DrawTwinkle(cr, letter * 0.8, letter * 0.2, letter * 0.16, Hex("ffffff"));
    });
  }
  // Wheel prize icons, one per distinct picture name of the draw table.
  std::set<std::string> seen;
  for (const auto& d : content.draw) {
    if (d.pic.empty() || !seen.insert(d.pic).second) continue;
    int type = d.type, param = d.param;
    AddJob(jobs, kBundle, d.pic, 140, 140, base + "prize|" + std::to_string(type) + "|" + std::to_string(param),
           [type, param](cairo_t* cr) {
             switch (type) {
               case 0: DrawCoinPile(cr, 70, 72, 120, param >= 300 ? 7 : param >= 100 ? 5 : 3); break;
               case 1: DrawGiftBox(cr, 70, 76, 130, Hex("ffb7cf"), Hex("b3dcff"), 1); break;
               case 2: DrawTicket(cr, 70, 70, 124, Hex("d6c4ff"), true); break;
               default: DrawRareIcon(cr, 140); break;
             }
           });
  }
  // Board cells: a tile per kind, its icon as a separate part (the idle
  // animations move the icon), and the shared animated parts.
  const int cell = static_cast<int>(ui("cell", 170));
  for (int k = 0; k < 9; ++k) {
    Color c = Hex(kCells[k].color);
    std::string n = std::string("cell_") + kCells[k].name;
    AddJob(jobs, kBundle, n, cell, cell, base + n, [cell, c](cairo_t* cr) { CellTile(cr, cell, c); });
    AddJob(jobs, kBundle, n + "_icon", cell, cell, base + n + "icon", [cell, k](cairo_t* cr) { CellIcon(cr, k, cell); });
  }
  AddJob(jobs, kBundle, "cell_shine", 60, 160, base + "shine", [](cairo_t* cr) {
    cairo_move_to(cr, 20, 0);
    cairo_line_to(cr, 60, 0);
    cairo_line_to(cr, 40, 160);
    cairo_line_to(cr, 0, 160);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 60, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  });
  AddJob(jobs, kBundle, "cell_star", 48, 48, base + "star", [](cairo_t* cr) { DrawTwinkle(cr, 24, 24, 44, Hex("fff6c0")); });
  AddJob(jobs, kBundle, "cell_badge", 90, 60, base + "badge", [](cairo_t* cr) {
    RoundRect(cr, 4, 8, 82, 44, 22);
    Shadow(cr, 3, 0.2);
    FillVGrad(cr, Hex("ff9fb8"), Hex("ff6f8f"), 8, 52);
    Line(cr, Hex("ffffff"), 4);
    DrawTwinkle(cr, 45, 30, 26, Hex("ffffff"));
  });
  AddJob(jobs, kBundle, "diceRole", 160, 200, base + "role", [](cairo_t* cr) {
    // the board token: a little round-headed doll in a pink dress
    Ellipse(cr, 80, 188, 46, 10);
    SetColor(cr, WithAlpha(Hex("6b3f5c"), 0.2));
    cairo_fill(cr);
    DrawDressIcon(cr, 80, 136, 100, Hex("ff9fc0"));
    Ellipse(cr, 80, 62, 44, 44);
    Shape(cr, Hex("fde7d6"), 4);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 80, 58, 48, M_PI, 2 * M_PI);
    cairo_curve_to(cr, 128, 80, 110, 50, 80, 46);
    cairo_curve_to(cr, 50, 50, 32, 80, 32, 58);
    cairo_close_path(cr);
    Shape(cr, Hex("c98a5e"), 4);
    for (int s : {-1, 1}) {
      Ellipse(cr, 80 + s * 16, 70, 6, 8);
      SetColor(cr, Hex("4a2f45"));
      cairo_fill(cr);
      Ellipse(cr, 80 + s * 28, 84, 8, 5);
      SetColor(cr, WithAlpha(Hex("ff8fa8"), 0.6));
      cairo_fill(cr);
    }
    cairo_move_to(cr, 72, 88);
    cairo_curve_to(cr, 76, 94, 84, 94, 88, 88);
    Line(cr, Hex("8a3e5a"), 3);
    Heart(cr, 112, 24, 12);
    Shape(cr, Hex("ff8fb1"), 3);
  });
  const double bw = style.ui["boardBackground"].value("width", 1080.0), bh = style.ui["boardBackground"].value("height", 1920.0);
  AddJob(jobs, kBundle, "boardBg", static_cast<int>(bw), static_cast<int>(bh), base + "boardbg",
         [bw, bh](cairo_t* cr) { DrawBoardBg(cr, bw, bh); }, false);
}

}  // namespace artgen
