// The daily windows' pieces in the UI kit: the sign-in week's cards with
// today's glowing frame, the task and letter rows, and the letter tray.
// Each is drawn at the size its template shows it (the kit has no nine-slice
// borders, so stretched pieces would blur their corners).
#include <cmath>
#include <tuple>

#include "tools/artgen/src/catalog.h"
#include "tools/artgen/src/catalog_util.h"
#include "tools/artgen/src/gfx.h"
#include "tools/artgen/src/icons.h"

namespace artgen {

namespace {

// A card with a soft top-to-bottom tint and a rim.
void Card(cairo_t* cr, double w, double h, double r, Color top, Color bottom, Color rim) {
  DrawPanel(cr, 6, 6, w - 12, h - 18, r, top, bottom, rim, 6);
}

// A glowing frame around a card of w x h (the inside stays clear).
void GlowFrame(cairo_t* cr, double w, double h, double r, Color glow, Color rim) {
  const double pad = 14;
  for (int i = 6; i >= 1; --i) {
    RoundRect(cr, pad - i * 2, pad - i * 2, w - 2 * pad + i * 4, h - 2 * pad + i * 4, r + i * 2);
    cairo_set_line_width(cr, 5);
    SetColor(cr, WithAlpha(glow, 0.09 * (7 - i)));
    cairo_stroke(cr);
  }
  RoundRect(cr, pad, pad, w - 2 * pad, h - 2 * pad, r);
  cairo_set_line_width(cr, 8);
  SetColor(cr, rim);
  cairo_stroke(cr);
  RoundRect(cr, pad + 5, pad + 5, w - 2 * pad - 10, h - 2 * pad - 10, r - 4);
  cairo_set_line_width(cr, 3);
  SetColor(cr, WithAlpha(Hex("ffffff"), 0.9));
  cairo_stroke(cr);
  DrawTwinkle(cr, w - pad - 6, pad + 6, 44, Hex("ffffff"));
  DrawTwinkle(cr, pad + 10, h - pad - 14, 30, Hex("fff6c0"));
}

}  // namespace

void AddDailyJobs(const Content& /*content*/, const Style& style, std::vector<Job>& jobs) {
  const std::string base = "daily|" + style.hash;
  const char* B = kUiBundle;
  AddJob(jobs, B, "signinCard", 200, 270, base + "card", [](cairo_t* cr) {
    Card(cr, 200, 270, 30, Hex("fffdf8"), Hex("ffeef4"), Hex("f6b7cc"));
  });
  AddJob(jobs, B, "signinCardWide", 420, 270, base + "cardwide", [](cairo_t* cr) {
    Card(cr, 420, 270, 34, Hex("fffbe8"), Hex("ffe7b8"), Hex("f2bd5c"));
    for (auto [x, y, s] : {std::tuple{40.0, 60.0, 30.0}, {380.0, 70.0, 24.0}, {370.0, 220.0, 34.0}, {52.0, 214.0, 22.0}})
      DrawTwinkle(cr, x, y, s, Hex("ffffff"));
  });
  AddJob(jobs, B, "signinToday", 232, 302, base + "today", [](cairo_t* cr) {
    GlowFrame(cr, 232, 302, 32, Hex("ffd36b"), Hex("ffb34d"));
  });
  AddJob(jobs, B, "signinTodayWide", 452, 302, base + "todaywide", [](cairo_t* cr) {
    GlowFrame(cr, 452, 302, 36, Hex("ffd36b"), Hex("ffb34d"));
  });
  AddJob(jobs, B, "signinDayTab", 180, 56, base + "daytab", [](cairo_t* cr) {
    RoundRect(cr, 4, 4, 172, 48, 24);
    FillVGrad(cr, Hex("ffb7cf"), Hex("ff86aa"), 4, 52);
    Line(cr, Hex("e0709a"), 3);
    RoundRect(cr, 18, 9, 144, 14, 7);
    SetColor(cr, WithAlpha(Hex("ffffff"), 0.35));
    cairo_fill(cr);
  });
  AddJob(jobs, B, "signinBanner", 860, 90, base + "banner", [](cairo_t* cr) {
    RoundRect(cr, 6, 8, 848, 74, 37);
    FillVGrad(cr, WithAlpha(Hex("ffffff"), 0.95), WithAlpha(Hex("ffe9f1"), 0.95), 8, 82);
    Line(cr, Hex("f7bfd3"), 4);
    for (double x : {40.0, 820.0}) {
      Heart(cr, x, 45, 14);
      SetColor(cr, Hex("ff9fc0"));
      cairo_fill(cr);
    }
  });
  AddJob(jobs, B, "taskRow", 840, 160, base + "taskrow", [](cairo_t* cr) {
    Card(cr, 840, 160, 36, Hex("fffdf8"), Hex("fff3e8"), Hex("f3c9a8"));
    Ellipse(cr, 40, 80, 12, 12);
    SetColor(cr, Hex("ffb7cf"));
    cairo_fill(cr);
  });
  AddJob(jobs, B, "collectRow", 880, 150, base + "collectrow", [](cairo_t* cr) {
    Card(cr, 880, 150, 36, Hex("fffdf8"), Hex("f3f8ff"), Hex("bcd6f5"));
    DrawTwinkle(cr, 34, 75, 30, Hex("ffd36b"));
  });
  // The tray under the seven letters: an empty, dashed place for each.
  AddJob(jobs, B, "letterTray", 940, 330, base + "tray", [](cairo_t* cr) {
    Card(cr, 940, 330, 44, Hex("fffdf8"), Hex("fff0f6"), Hex("f6b7cc"));
    const double dash[] = {10, 8};
    for (int i = 0; i < 7; ++i) {
      const double cx = 470 - 390 + 130 * i, cy = 105;
      Ellipse(cr, cx, cy, 60, 60);
      SetColor(cr, WithAlpha(Hex("ffe3ee"), 0.8));
      cairo_fill_preserve(cr);
      cairo_set_dash(cr, dash, 2, 0);
      Line(cr, Hex("f2a9c4"), 4);
      cairo_set_dash(cr, nullptr, 0, 0);
    }
  });
}

}  // namespace artgen
