// The room backgrounds' dispatcher and the pieces the scenes share.
#include "tools/artgen/src/room_scenes.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/src/room_scene_kit.h"

namespace artgen {
namespace scene {

// The stop colours keep their own alpha, so callers fade a shape by passing WithAlpha colours. The
// path must be built beforehand and is gone afterwards, so a shape needed again has to be copied
// first. The pattern can be destroyed at once because the context holds its own reference to it.
void FillStops(cairo_t* cr, double y0, double y1, std::initializer_list<std::pair<double, Color>> stops) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  for (const auto& [at, c] : stops) cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void Glow(cairo_t* cr, double x, double y, double r, Color c, double alpha) { GlowEllipse(cr, x, y, r, r, c, alpha); }

void GlowEllipse(cairo_t* cr, double x, double y, double rx, double ry, Color c, double alpha) {
  // A zero radius would give cairo_scale a singular matrix, which puts the whole context into an
  // error state and stops later drawing.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // The unit circle and its gradient are stretched together, so one radial pattern serves round
  // and flat lights. cairo_save does not cover the path: one left pending by the caller would be
  // filled along with the circle.
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
  // At 45% of the radius the light is down to 45% of its peak, where a straight ramp would still
  // have 55%, so it drops quickly near the core and trails off softly. The colour's own alpha is
  // not used here.
  cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, alpha * 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void GroundShadow(cairo_t* cr, double x, double y, double rx, double ry, double alpha) {
  GlowEllipse(cr, x, y, rx, ry, Color{0.30, 0.16, 0.30, 1}, alpha);
}

void Beam(cairo_t* cr, double x0, double y0, double w0, double x1, double y1, double w1, Color c, double alpha) {
  cairo_move_to(cr, x0 - w0 / 2, y0);
  cairo_line_to(cr, x0 + w0 / 2, y0);
  cairo_line_to(cr, x1 + w1 / 2, y1);
  cairo_line_to(cr, x1 - w1 / 2, y1);
  cairo_close_path(cr);
  // The fade goes by height even when the beam leans, and ends at nothing so the wide end shows no
  // edge.
  FillStops(cr, y0, y1, {{0, WithAlpha(c, alpha)}, {0.7, WithAlpha(c, alpha * 0.4)}, {1, WithAlpha(c, 0)}});
}

void Puff(cairo_t* cr, double x, double y, double s, Color c, double alpha) {
  // The five overlapping parts go into one path and are filled once, so a translucent cloud shows
  // no denser patches where they meet. The copy set 0.1 s lower is painted first and stays visible
  // as the shaded belly.
  auto body = [&](double dy) {
    Ellipse(cr, x - s * 1.05, y + dy + s * 0.2, s * 0.62, s * 0.45);
    Ellipse(cr, x - s * 0.4, y + dy - s * 0.2, s * 0.7, s * 0.62);
    Ellipse(cr, x + s * 0.35, y + dy - s * 0.35, s * 0.78, s * 0.72);
    Ellipse(cr, x + s * 1.05, y + dy + s * 0.12, s * 0.6, s * 0.48);
    RoundRect(cr, x - s * 1.5, y + dy, s * 3.0, s * 0.62, s * 0.31);
  };
  body(s * 0.1);
  SetColor(cr, WithAlpha(Mix(c, Hex("b9a4e0"), 0.35), alpha * 0.8));
  cairo_fill(cr);
  body(0);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y - s * 1.1, 0, y + s * 0.62);
  Color hi = Lighter(c, 0.6), lo = Mix(c, Hex("e8dcff"), 0.35);
  cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.6, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, lo.r, lo.g, lo.b, alpha);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void Hills(cairo_t* cr, double y, double amp, double waves, double phase, Color top, Color bottom) {
  cairo_move_to(cr, -10, kH + 10);
  for (double x = -10; x <= kW + 10; x += 12) cairo_line_to(cr, x, y - amp * std::sin(phase + x / kW * waves * 2 * M_PI));
  cairo_line_to(cr, kW + 10, kH + 10);
  cairo_close_path(cr);
  FillStops(cr, y - amp, std::min(kH, y + 500), {{0, top}, {1, bottom}});
}

void Curtain(cairo_t* cr, double x, double top, double w, double h, Color c, int side, double tie) {
  // The drape's inner edge runs in to the tie and flares out below it.
  const double inner = side < 0 ? x + w : x, outer = side < 0 ? x : x + w;
  const bool tied = tie > 0 && tie < 1;
  // Example: x 230, w 170, side -1 gives inner 400 and outer 230; with tie 0.55 the pinch is
  // -93.5, so the edge runs in to 306.5 at the tie and back out to 383 at the foot. With tie at 0
  // or 1 the pinch is 0 and ty is the foot itself, so the first curve already completes the edge.
  const double ty = top + h * (tied ? tie : 1), pinch = tied ? (outer - inner) * 0.55 : 0;
  cairo_move_to(cr, outer, top);
  cairo_line_to(cr, inner, top);
  cairo_curve_to(cr, inner, top + (ty - top) * 0.5, inner + pinch, ty - 40, inner + pinch, ty);
  if (tied) cairo_curve_to(cr, inner + pinch, ty + 60, inner - (inner - outer) * 0.05, top + h - 80, inner - (inner - outer) * 0.1, top + h);
  cairo_line_to(cr, outer, top + h);
  cairo_close_path(cr);
  // The outline is copied before Shape so that it can return as the clip for the folds. The copy
  // is owned here and must be destroyed below.
  cairo_path_t* path = cairo_copy_path(cr);
  Shape(cr, c, 4);
  // folds: soft dark and light ribbons down the drape
  cairo_save(cr);
  cairo_append_path(cr, path);
  cairo_clip(cr);
  for (int k = 1; k < 5; ++k) {
    // A fold's place is a fifth of the full width at the top and a fifth of the pinched width at
    // the tie, so the ribbons bunch together with the cloth.
    const double fx = outer + (inner - outer) * k / 5.0, fx2 = outer + (inner + pinch - outer) * k / 5.0;
    cairo_move_to(cr, fx, top);
    cairo_curve_to(cr, fx, top + (ty - top) * 0.5, fx2, ty - 60, fx2, ty);
    cairo_curve_to(cr, fx2, ty + 80, fx, top + h - 80, fx - side * 10, top + h);
    Line(cr, WithAlpha(Darker(c, 0.3), 0.35), 10);
    cairo_move_to(cr, fx + side * 14, top);
    cairo_curve_to(cr, fx + side * 14, top + (ty - top) * 0.5, fx2 + side * 8, ty - 60, fx2 + side * 8, ty);
    Line(cr, WithAlpha(Lighter(c, 0.6), 0.4), 5);
  }
  cairo_restore(cr);
  cairo_path_destroy(path);
  if (tied) {
    RoundRect(cr, std::min(inner + pinch, outer) - 6, ty - 14, std::abs(inner + pinch - outer) + 12, 28, 14);
    Shape(cr, Hex("ffe58a"), 3);
  }
}

void FairyLights(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, int bulbs) {
  auto at = [&](double t) {
    // 4t(1 - t) is 0 at both ends and 1 halfway, so the wire hangs exactly `sag` below the
    // straight line at its middle.
    return std::pair{x0 + (x1 - x0) * t, y0 + (y1 - y0) * t + sag * 4 * t * (1 - t)};
  };
  cairo_move_to(cr, x0, y0);
  for (int i = 1; i <= 40; ++i) {
    auto [x, y] = at(i / 40.0);
    cairo_line_to(cr, x, y);
  }
  Line(cr, Hex("7d6a7a"), 3);
  static const char* cols[] = {"fff0a0", "ffb7cf", "b3dcff", "b5ecd4", "ffcfae"};
  for (int i = 0; i < bulbs; ++i) {
    // The half step keeps bulbs off the wire's ends, so two strings that meet at a point do not
    // stack bulbs there. Zero bulbs leaves a bare wire.
    auto [x, y] = at((i + 0.5) / bulbs);
    const Color c = Hex(cols[i % 5]);
    Glow(cr, x, y + 12, 34, c, 0.55);
    Ellipse(cr, x, y + 12, 9, 12);
    SetColor(cr, Lighter(c, 0.3));
    cairo_fill(cr);
    Ellipse(cr, x - 3, y + 8, 3, 4);
    SetColor(cr, WithAlpha(Hex("ffffff"), 0.9));
    cairo_fill(cr);
  }
}

namespace {

// x at height y of a line that meets the bottom edge at xb and runs to the
// vanishing point (vx, vy).
double Converge(double xb, double y, double vx, double vy) { return vx + (xb - vx) * (y - vy) / (kH - vy); }

// The depth of row k of n between the horizon and the bottom (rows widen
// towards the viewer).
double RowY(double horizon, int k, int n) { return horizon + (kH - horizon) * std::pow(static_cast<double>(k) / n, 1.6); }

}  // namespace

void Planks(cairo_t* cr, double horizon, Color wood) {
  cairo_rectangle(cr, 0, horizon, kW, kH - horizon);
  FillStops(cr, horizon, kH, {{0, Darker(wood, 0.12)}, {0.35, wood}, {1, Lighter(wood, 0.08)}});
  const double vx = kW / 2, vy = horizon - 900;
  for (int i = -8; i <= 16; ++i) {
    const double xb = -700 + i * 130;
    // The vanishing point lies 900 above the horizon, so boards narrow gently: with the horizon at
    // 1300, one 130 wide at the bottom is about 77 wide at the wall.
    cairo_move_to(cr, Converge(xb, horizon, vx, vy), horizon);
    cairo_line_to(cr, xb, kH);
  }
  Line(cr, WithAlpha(Darker(wood, 0.4), 0.35), 3);
  // board ends, staggered
  Rand r(7);
  for (int k = 1; k < 9; ++k) {
    const double y = RowY(horizon, k, 9);
    for (int i = -8; i <= 16; ++i) {
      // The joints come from a generator with a fixed seed, so they stay put from picture to
      // picture and take no numbers from the scene's own Rand. RowY makes the rows deepen towards
      // the viewer: from horizon 1300 the first is about 18 deep, the last about 107.
      if (r.Uniform() > 0.45) continue;
      const double xb = -700 + i * 130, xa = Converge(xb, y, vx, vy), xc = Converge(xb + 130, y, vx, vy);
      cairo_move_to(cr, xa, y);
      cairo_line_to(cr, xc, y);
    }
  }
  Line(cr, WithAlpha(Darker(wood, 0.4), 0.25), 2);
  // a sheen from the room's light
  GlowEllipse(cr, kW * 0.5, horizon + (kH - horizon) * 0.35, kW * 0.55, (kH - horizon) * 0.3, Hex("ffffff"), 0.18);
}

void Tiles(cairo_t* cr, double horizon, Color a, Color b, int columns, int rows) {
  cairo_rectangle(cr, 0, horizon, kW, kH - horizon);
  FillStops(cr, horizon, kH, {{0, Darker(a, 0.1)}, {1, a}});
  // The tiles span 1.8 canvas widths at the bottom because they shrink towards the wall. At
  // horizon 1280 the outermost edge still lands near x = -75; with a horizon higher up than about
  // 1040 the chequers would no longer reach the canvas sides.
  const double vx = kW / 2, vy = horizon - 1100, step = kW * 1.8 / columns, x0 = kW / 2 - step * columns / 2.0;
  for (int k = 0; k < rows; ++k) {
    const double ya = RowY(horizon, k, rows), yb = RowY(horizon, k + 1, rows);
    for (int i = 0; i < columns; ++i) {
      if ((i + k) % 2) continue;
      const double l = x0 + i * step, rr = l + step;
      cairo_move_to(cr, Converge(l, ya, vx, vy), ya);
      cairo_line_to(cr, Converge(rr, ya, vx, vy), ya);
      cairo_line_to(cr, Converge(rr, yb, vx, vy), yb);
      cairo_line_to(cr, Converge(l, yb, vx, vy), yb);
      cairo_close_path(cr);
    }
  }
  FillStops(cr, horizon, kH, {{0, Darker(b, 0.1)}, {1, b}});
  GlowEllipse(cr, kW * 0.5, horizon + (kH - horizon) * 0.4, kW * 0.6, (kH - horizon) * 0.35, Hex("ffffff"), 0.22);
}

void Pine(cairo_t* cr, double x, double base, double h, Color leaf, bool snow) {
  RoundRect(cr, x - h * 0.04, base - h * 0.16, h * 0.08, h * 0.18, h * 0.02);
  Shape(cr, Hex("a0705a"), 3);
  for (int t = 0; t < 3; ++t) {
    // Tiers are drawn from the bottom up, each overlapping the point of the one below by 0.14 h.
    // The last tip ends at 1.04 h above the base.
    const double w = h * (0.42 - t * 0.1), y = base - h * (0.12 + t * 0.26), top = y - h * 0.4;
    cairo_move_to(cr, x, top);
    cairo_curve_to(cr, x + w * 0.3, top + h * 0.15, x + w * 0.7, y - h * 0.05, x + w, y);
    cairo_curve_to(cr, x + w * 0.4, y + h * 0.05, x - w * 0.4, y + h * 0.05, x - w, y);
    cairo_curve_to(cr, x - w * 0.7, y - h * 0.05, x - w * 0.3, top + h * 0.15, x, top);
    cairo_close_path(cr);
    Shape(cr, leaf, 3);
    if (snow) {
      cairo_move_to(cr, x, top);
      cairo_curve_to(cr, x + w * 0.2, top + h * 0.08, x + w * 0.35, top + h * 0.14, x + w * 0.45, top + h * 0.2);
      cairo_curve_to(cr, x + w * 0.2, top + h * 0.17, x - w * 0.1, top + h * 0.24, x - w * 0.45, top + h * 0.2);
      cairo_curve_to(cr, x - w * 0.35, top + h * 0.14, x - w * 0.2, top + h * 0.08, x, top);
      cairo_close_path(cr);
      SetColor(cr, Hex("ffffff"));
      cairo_fill(cr);
      Ellipse(cr, x + w * 0.6, y - h * 0.01, w * 0.3, h * 0.025);
      Ellipse(cr, x - w * 0.55, y - h * 0.01, w * 0.3, h * 0.025);
      SetColor(cr, WithAlpha(Hex("ffffff"), 0.95));
      cairo_fill(cr);
    }
  }
}

void LeafyTree(cairo_t* cr, double x, double base, double s, Color leaf, Color trunk) {
  cairo_move_to(cr, x - s * 0.07, base);
  cairo_curve_to(cr, x - s * 0.05, base - s * 0.3, x - s * 0.06, base - s * 0.45, x - s * 0.14, base - s * 0.6);
  cairo_line_to(cr, x + s * 0.12, base - s * 0.6);
  cairo_curve_to(cr, x + s * 0.05, base - s * 0.45, x + s * 0.05, base - s * 0.3, x + s * 0.08, base);
  cairo_close_path(cr);
  Shape(cr, trunk, 3);
  const double cy = base - s * 0.72;
  const std::pair<double, double> blobs[] = {{-0.25, 0.08}, {0.24, 0.06}, {0, -0.12}, {-0.14, -0.02}, {0.14, -0.06}};
  // The blobs reach down to 0.43 s above the base, which hides the trunk's cut top at 0.6 s.
  for (auto [dx, dy] : blobs) Ellipse(cr, x + dx * s, cy + dy * s, s * 0.24, s * 0.21);
  UnionShape(cr, Lighter(leaf, 0.25), Darker(leaf, 0.12), Darker(leaf, 0.4), 3);
  // light from the upper left, a shade low on the right
  for (auto [dx, dy] : {std::pair{-0.18, -0.12}, std::pair{0.02, -0.22}}) {
    Ellipse(cr, x + dx * s, cy + dy * s, s * 0.1, s * 0.07);
    SetColor(cr, WithAlpha(Lighter(leaf, 0.6), 0.5));
    cairo_fill(cr);
  }
}

void Flower(cairo_t* cr, double x, double y, double s, Color petal) {
  for (int p = 0; p < 5; ++p) {
    const double a = p * 2 * M_PI / 5 - M_PI / 2;
    // Petals sit 72 degrees apart, the first pointing up, and reach exactly s from the centre.
    // They leave a small gap in the middle that the yellow heart covers.
    Ellipse(cr, x + s * 0.55 * std::cos(a), y + s * 0.55 * std::sin(a), s * 0.45, s * 0.45);
  }
  UnionShape(cr, Lighter(petal, 0.3), petal, Darker(petal, 0.35), std::max(1.0, s * 0.08));
  Ellipse(cr, x, y, s * 0.3, s * 0.3);
  SetColor(cr, Hex("ffd54f"));
  cairo_fill(cr);
}

void Vignette(cairo_t* cr, Color c, double alpha) {
  // The clear circle has radius 576, more than half the canvas width, so the sides at mid-height
  // stay untouched. The bottom corners, about 1135 away, get roughly 65% of `alpha`.
  cairo_pattern_t* p = cairo_pattern_create_radial(kW / 2, kH * 0.48, kH * 0.3, kW / 2, kH * 0.48, kH * 0.75);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, alpha);
  cairo_rectangle(cr, 0, 0, kW, kH);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void Twinkles(cairo_t* cr, Rand& r, int n, double x0, double y0, double x1, double y1, double s0, double s1, Color c) {
  // Each twinkle takes three numbers from r, so changing n shifts whatever the scene draws from r
  // afterwards.
  for (int i = 0; i < n; ++i) DrawTwinkle(cr, r.Range(x0, x1), r.Range(y0, y1), r.Range(s0, s1), c);
}

}  // namespace scene

const std::vector<std::string>& BgThemes() {
  static const std::vector<std::string> t = {"bedroom", "garden", "beach", "castle", "night", "candy", "cafe",
                                             "forest", "snow", "stage", "underwater", "classroom", "city", "cloudpalace"};
  return t;
}

void DrawRoomBg(cairo_t* cr, double W, double H, const std::string& theme, Color tint, uint64_t seed) {
  using namespace scene;
  // Names are matched by content, so the order here need not follow BgThemes, but a theme listed
  // there without an entry here would draw the bedroom.
  static const std::pair<const char*, void (*)(Ctx&)> scenes[] = {
      {"bedroom", Bedroom}, {"garden", Garden},     {"beach", Beach},           {"castle", Castle},         {"night", Night},
      {"candy", Candy},     {"cafe", Cafe},         {"forest", Forest},         {"snow", Snow},             {"stage", Stage},
      {"underwater", Underwater}, {"classroom", Classroom}, {"city", City}, {"cloudpalace", CloudPalace}};
  void (*draw)(Ctx&) = Bedroom;
  for (const auto& [name, fn] : scenes)
    if (theme == name) draw = fn;
  Rand r(seed);
  cairo_save(cr);
  // Width and height scale separately: 540 x 960 halves both, while another aspect ratio stretches
  // the scene. Neither may be zero, since cairo rejects a singular scale.
  cairo_scale(cr, W / kW, H / kH);
  Ctx c{cr, tint, r};
  draw(c);
  cairo_restore(cr);
}

}  // namespace artgen
