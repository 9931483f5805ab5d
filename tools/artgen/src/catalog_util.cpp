/*
 * Supplies the seeded generator and the framed panel that the catalog drawing code shares. Each
 * random draw advances one 64-bit state, so results depend on the order of calls as well as the
 * seed.
 */
#include "tools/artgen/src/catalog_util.h"

namespace artgen {

uint64_t Rand::Next() {
  uint64_t z = (s += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
// Keeps the top 53 bits and divides by 2^53, so the result is in [0, 1).
double Rand::Uniform() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }

void DrawPanel(cairo_t* cr, double x, double y, double w, double h, double r, Color top, Color bottom, Color rim,
               double rimWidth) {
  RoundRect(cr, x, y + rimWidth * 0.6, w, h, r);
  SetColor(cr, WithAlpha(Darker(rim, 0.3), 0.35));
  cairo_fill(cr);
  RoundRect(cr, x, y, w, h, r);
  FillVGrad(cr, top, bottom, y, y + h);
  cairo_set_line_width(cr, rimWidth);
  SetColor(cr, rim);
  cairo_stroke(cr);
  // inner highlight line
  double in = rimWidth * 0.9;
  RoundRect(cr, x + in, y + in, w - 2 * in, h - 2 * in, std::max(1.0, r - in));
  cairo_set_line_width(cr, std::max(1.0, rimWidth * 0.3));
  SetColor(cr, WithAlpha(Hex("ffffff"), 0.7));
  cairo_stroke(cr);
}

}  // namespace artgen
