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
// The cell that pays a small purse of coins is apricot, the rest cell a calm mint.
const CellKind kCells[9] = {{"start", "b5ecd4"}, {"gold", "fff0a0"},  {"dress", "ffd9b0"},
                            {"turn", "b3dcff"},  {"wish", "d6c4ff"},  {"suit", "ff9fc0"},
                            {"appoint", "ffcfae"}, {"game", "c3ecdf"}, {"goldmore", "ffd36b"}};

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

// A drawstring purse with a coin on its front: a small sum of coins.
void DrawCoinPurse(cairo_t* cr, double cx, double cy, double size) {
  const double w = size * 0.78, h = size * 0.7;
  const double top = cy - h * 0.36, bottom = cy + h * 0.5;
  cairo_move_to(cr, cx - w * 0.2, top + h * 0.06);
  cairo_curve_to(cr, cx - w * 0.62, top + h * 0.3, cx - w * 0.62, bottom, cx, bottom);
  cairo_curve_to(cr, cx + w * 0.62, bottom, cx + w * 0.62, top + h * 0.3, cx + w * 0.2, top + h * 0.06);
  cairo_close_path(cr);
  Shadow(cr, size * 0.03, 0.18);
  Shape(cr, Hex("f6a86a"), size * 0.03, top, bottom);
  // the gathered neck and its frill
  Ellipse(cr, cx, top + h * 0.04, w * 0.24, h * 0.08);
  Shape(cr, Hex("f08e58"), size * 0.025);
  for (int s2 : {-1, 1}) {
    Ellipse(cr, cx + s2 * w * 0.16, top - h * 0.06, w * 0.13, h * 0.11);
    Shape(cr, Hex("f6a86a"), size * 0.025);
  }
  cairo_move_to(cr, cx - w * 0.26, top + h * 0.1);
  cairo_curve_to(cr, cx - w * 0.1, top + h * 0.16, cx + w * 0.1, top + h * 0.16, cx + w * 0.26, top + h * 0.1);
  Line(cr, Hex("ff6f9e"), size * 0.035);
  // a soft highlight down the left side
  cairo_move_to(cr, cx - w * 0.34, top + h * 0.36);
  cairo_curve_to(cr, cx - w * 0.4, top + h * 0.6, cx - w * 0.3, bottom - h * 0.14, cx - w * 0.16, bottom - h * 0.08);
  Line(cr, WithAlpha(Hex("ffffff"), 0.55), size * 0.04);
  DrawCoin(cr, cx + w * 0.04, cy + h * 0.16, size * 0.42);
}

// A steaming cup of tea on a saucer: the rest cell.
void DrawTeaCup(cairo_t* cr, double cx, double cy, double size) {
  Ellipse(cr, cx, cy + size * 0.3, size * 0.44, size * 0.1);
  Shape(cr, Hex("ffffff"), size * 0.025);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx + size * 0.3, cy + size * 0.02, size * 0.12, -M_PI * 0.5, M_PI * 0.5);
  Line(cr, Hex("f28db0"), size * 0.05);
  cairo_move_to(cr, cx - size * 0.32, cy - size * 0.12);
  cairo_line_to(cr, cx + size * 0.32, cy - size * 0.12);
  cairo_curve_to(cr, cx + size * 0.32, cy + size * 0.2, cx + size * 0.18, cy + size * 0.3, cx, cy + size * 0.3);
  cairo_curve_to(cr, cx - size * 0.18, cy + size * 0.3, cx - size * 0.32, cy + size * 0.2, cx - size * 0.32, cy - size * 0.12);
  cairo_close_path(cr);
  Shape(cr, Hex("ffc2d6"), size * 0.03, cy - size * 0.12, cy + size * 0.3);
  Ellipse(cr, cx, cy - size * 0.12, size * 0.32, size * 0.06);
  Shape(cr, Hex("d9925a"), size * 0.02);
  Heart(cr, cx, cy + size * 0.08, size * 0.16);
  SetColor(cr, Hex("ffffff"));
  cairo_fill(cr);
  for (int k = -1; k <= 1; ++k) {
    const double x = cx + k * size * 0.13;
    cairo_move_to(cr, x, cy - size * 0.2);
    cairo_curve_to(cr, x - size * 0.07, cy - size * 0.28, x + size * 0.07, cy - size * 0.36, x, cy - size * 0.44);
    Line(cr, WithAlpha(Hex("8fbfd6"), 0.8), size * 0.035);
  }
}

void CellIcon(cairo_t* cr, int kind, double size) {
  double c = size / 2;
  switch (kind) {
    case 0:  // start: a flag on the left half, so a figure standing there leaves it seen
      cairo_move_to(cr, c - size * 0.3, c + size * 0.36);
      cairo_line_to(cr, c - size * 0.3, c - size * 0.36);
      Line(cr, Hex("8e5f4a"), size * 0.05);
      Ellipse(cr, c - size * 0.3, c - size * 0.37, size * 0.04, size * 0.04);
      SetColor(cr, Hex("ffd36b"));
      cairo_fill(cr);
      cairo_move_to(cr, c - size * 0.28, c - size * 0.33);
      cairo_curve_to(cr, c - size * 0.18, c - size * 0.4, c - size * 0.1, c - size * 0.24, c + size * 0.02, c - size * 0.3);
      cairo_line_to(cr, c + size * 0.0, c - size * 0.04);
      cairo_curve_to(cr, c - size * 0.1, c + size * 0.02, c - size * 0.18, c - size * 0.12, c - size * 0.28, c - size * 0.06);
      cairo_close_path(cr);
      Shape(cr, Hex("ff8fb1"), size * 0.03);
      Star(cr, c - size * 0.14, c - size * 0.18, size * 0.07, size * 0.035, 5);
      SetColor(cr, Hex("ffffff"));
      cairo_fill(cr);
      break;
    case 1: DrawCoinPile(cr, c, c, size * 0.7, 3); break;
    case 2: DrawCoinPurse(cr, c, c, size * 0.7); break;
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
    case 7: DrawTeaCup(cr, c, c + size * 0.04, size * 0.66); break;
    default:  // the big pile: seven coins in a glow, clearly more than the three of a gold cell
      Ellipse(cr, c, c + size * 0.02, size * 0.4, size * 0.4);
      FillRadial(cr, WithAlpha(Hex("fff6c0"), 0.95), WithAlpha(Hex("fff6c0"), 0), c, c, size * 0.4);
      cairo_new_path(cr);
      DrawCoinPile(cr, c, c + size * 0.04, size * 0.82, 7);
      DrawTwinkle(cr, c + size * 0.3, c - size * 0.3, size * 0.16, Hex("ffffff"));
      DrawTwinkle(cr, c - size * 0.32, c - size * 0.12, size * 0.1, Hex("ffffff"));
      break;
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

// The way round the board, drawn under the cells (the board's grid with a
// margin for the ribbon's rim:
// cell centres 150 px apart, the ring's corners 450 px from the middle): a
// ribbon with a dashed line that shows between the cells and arrows in the
// walking direction, and inside it a lace-edged garden for the die.
void DrawBoardTrack(cairo_t* cr, double S) {
  const double c = S / 2, half = 450, r = 70;
  auto ring = [&](double inset) {
    RoundRect(cr, c - half - inset, c - half - inset, 2 * (half + inset), 2 * (half + inset), r + inset);
  };
  // the ribbon: a rim, the cream band, the dashed middle line
  ring(0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, WithAlpha(Hex("e89ab4"), 0.9));
  cairo_set_line_width(cr, 190);
  cairo_stroke(cr);
  ring(0);
  SetColor(cr, Hex("fff8ee"));
  cairo_set_line_width(cr, 176);
  cairo_stroke(cr);
  ring(0);
  const double dash[] = {16, 18};
  cairo_set_dash(cr, dash, 2, 0);
  SetColor(cr, Hex("f08fb0"));
  cairo_set_line_width(cr, 8);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  // the garden inside the ring: a lace edge, a soft pink lawn, hearts and flowers
  const double g = half - 108;  // over the ribbon's square inner edge
  cairo_rectangle(cr, c - half + 94, c - half + 94, 2 * (half - 94), 2 * (half - 94));
  SetColor(cr, Hex("ffeaf2"));
  cairo_fill(cr);
  const int per = 14;
  for (int side = 0; side < 4; ++side)
    for (int k = 0; k <= per; ++k) {
      const double t = -g + 2 * g * k / per;
      const double x = side == 0 ? c + t : side == 1 ? c + g : side == 2 ? c - t : c - g;
      const double y = side == 0 ? c - g : side == 1 ? c + t : side == 2 ? c + g : c - t;
      Ellipse(cr, x, y, 14, 14);
    }
  SetColor(cr, Hex("ffffff"));
  cairo_fill_preserve(cr);
  Line(cr, Hex("f6c2d4"), 2.5);
  RoundRect(cr, c - g, c - g, 2 * g, 2 * g, 60);
  Shadow(cr, 4, 0.1);
  FillVGrad(cr, Hex("fff4f8"), Hex("ffe6ef"), c - g, c + g);
  Line(cr, Hex("f6b6cb"), 4);
  Rand rnd(31);
  for (int i = 0; i < 26; ++i) {
    const double x = rnd.Range(c - g + 40, c + g - 40), y = rnd.Range(c - g + 40, c + g - 40);
    if (std::abs(x - c) < 230 && std::abs(y - c) < 230) continue;  // the die's plate goes there
    if (i % 3 == 0) {
      Heart(cr, x, y, rnd.Range(18, 28));
      SetColor(cr, WithAlpha(Hex("ffb7cf"), 0.55));
      cairo_fill(cr);
    } else {
      const Color pc = Hex(i % 3 == 1 ? "fff0a0" : "d6c4ff");
      for (int p = 0; p < 5; ++p) Ellipse(cr, x + 8 * std::cos(p * 1.2566), y + 8 * std::sin(p * 1.2566), 6, 6);
      SetColor(cr, WithAlpha(pc, 0.8));
      cairo_fill(cr);
      Ellipse(cr, x, y, 3.5, 3.5);
      SetColor(cr, Hex("ffffff"));
      cairo_fill(cr);
    }
  }
  // arrows just inside the ribbon, in the walking direction: right along the
  // bottom, up the right, left along the top, down the left
  auto arrow = [&](double x, double y, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -16, -20);
    cairo_line_to(cr, 10, 0);
    cairo_line_to(cr, -16, 20);
    cairo_restore(cr);
    Line(cr, Hex("f08fb0"), 10);
  };
  const double in = half - 120;
  for (double t : {-150.0, 0.0, 150.0}) {
    arrow(c + t, c + in, 0);
    arrow(c + in, c - t, -M_PI / 2);
    arrow(c - t, c - in, M_PI);
    arrow(c - in, c + t, M_PI / 2);
  }
}

// The die's plate: a round cushion with a lace edge.
void DrawDicePlate(cairo_t* cr, double S) {
  const double c = S / 2, R = S * 0.46;
  for (int k = 0; k < 36; ++k) {
    const double a = k * M_PI / 18;
    Ellipse(cr, c + R * std::cos(a), c + R * std::sin(a), S * 0.045, S * 0.045);
  }
  SetColor(cr, Hex("ffffff"));
  cairo_fill(cr);
  Ellipse(cr, c, c, R, R);
  Shadow(cr, 8, 0.18);
  FillRadial(cr, Hex("ffffff"), Hex("ffd3e2"), c, c - R * 0.2, R * 1.1);
  Line(cr, Hex("f2a7bf"), 5);
  Ellipse(cr, c, c, R * 0.86, R * 0.86);
  const double dash[] = {10, 12};
  cairo_set_dash(cr, dash, 2, 0);
  Line(cr, WithAlpha(Hex("f08fb0"), 0.8), 4);
  cairo_set_dash(cr, nullptr, 0, 0);
}

// The GO button: a glossy berry disc, so its white label and the white die read on it.
void DrawGoButton(cairo_t* cr, double S) {
  const double c = S / 2, R = S * 0.46;
  Ellipse(cr, c, c + 6, R, R);
  SetColor(cr, Hex("b8325f"));
  cairo_fill(cr);
  Ellipse(cr, c, c, R, R);
  FillVGrad(cr, Hex("ff7fa5"), Hex("e0457a"), c - R, c + R);
  Line(cr, Hex("ffffff"), 8);
  Ellipse(cr, c, c - R * 0.52, R * 0.62, R * 0.3);
  FillVGrad(cr, WithAlpha(Hex("ffffff"), 0.5), WithAlpha(Hex("ffffff"), 0.0), c - R * 0.82, c - R * 0.22);
  cairo_new_path(cr);
}

// A speech bubble with its tail at the bottom middle.
void DrawSpeechBubble(cairo_t* cr, double W, double H) {
  const double tail = H * 0.22, m = 6;
  RoundRect(cr, m, m, W - 2 * m, H - tail - 2 * m, (H - tail) * 0.45);
  cairo_move_to(cr, W / 2 - tail * 0.8, H - tail - m - 2);
  cairo_line_to(cr, W / 2, H - m);
  cairo_line_to(cr, W / 2 + tail * 0.8, H - tail - m - 2);
  cairo_close_path(cr);
  UnionShape(cr, Hex("ffffff"), Hex("fff1f6"), Hex("f08fb0"), 5);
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
  AddJob(jobs, kBundle, "boardTrack", 1110, 1110, base + "track", [](cairo_t* cr) { DrawBoardTrack(cr, 1110); }, false);
  AddJob(jobs, kBundle, "dicePlate", 430, 430, base + "diceplate", [](cairo_t* cr) { DrawDicePlate(cr, 430); });
  AddJob(jobs, kBundle, "goButton", 300, 300, base + "gobutton", [](cairo_t* cr) { DrawGoButton(cr, 300); });
  AddJob(jobs, kBundle, "speechBubble", 320, 170, base + "bubble", [](cairo_t* cr) { DrawSpeechBubble(cr, 320, 170); });
  // The amount under a coin cell's picture.
  AddJob(jobs, kBundle, "cellValue", 110, 48, base + "cellvalue", [](cairo_t* cr) {
    RoundRect(cr, 3, 3, 104, 42, 21);
    FillVGrad(cr, Hex("ffffff"), Hex("fff3da"), 3, 45);
    Line(cr, Hex("e0a54a"), 3);
  });
  const double bw = style.ui["boardBackground"].value("width", 1080.0), bh = style.ui["boardBackground"].value("height", 1920.0);
  AddJob(jobs, kBundle, "boardBg", static_cast<int>(bw), static_cast<int>(bh), base + "boardbg",
         [bw, bh](cairo_t* cr) { DrawBoardBg(cr, bw, bh); }, false);
}

}  // namespace artgen
