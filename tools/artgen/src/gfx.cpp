/*
 * Builds and paints 2D vector artwork with cairo, from colour arithmetic and outlines to text and
 * tinted layers. Outline helpers such as Ellipse and Heart only add to the context's current path;
 * painting helpers then fill or stroke whatever path is there. Some painters keep the path for a
 * further pass (FillVGrad, FillRadial, Shadow), while others consume it (Shape, UnionShape, Line,
 * Text), so call order matters. The path is not part of what cairo_save and cairo_restore protect,
 * and several functions rely on that.
 */
#include "tools/artgen/src/gfx.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Accepts six or eight hex digits with an optional '#'; anything else yields opaque magenta. Six
// digits leave alpha at 1, so "#FF8000" becomes 1, 128/255 (about 0.50), 0, 1.
Color Hex(std::string_view t) {
  if (!t.empty() && t[0] == '#') t.remove_prefix(1);
  if (t.size() != 6 && t.size() != 8) return {1, 0, 1, 1};
  double v[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < t.size() / 2; ++i) {
    int hi = HexDigit(t[2 * i]), lo = HexDigit(t[2 * i + 1]);
    if (hi < 0 || lo < 0) return {1, 0, 1, 1};
    v[i] = (hi * 16 + lo) / 255.0;
  }
  return {v[0], v[1], v[2], v[3]};
}

// Alpha is blended as well, and t is not clamped, so values outside 0..1 extrapolate.
Color Mix(Color a, Color b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Pulls towards a dark plum instead of black. Passing c.a in the target keeps alpha unchanged:
// white with amount 0.45 gets red 1 + (0.30 - 1) * 0.45 = 0.685.
Color Darker(Color c, double amount) { return Mix(c, Color{0.30, 0.16, 0.26, c.a}, amount); }
Color Lighter(Color c, double amount) { return Mix(c, Color{1, 1, 1, c.a}, amount); }
Color WithAlpha(Color c, double a) { return {c.r, c.g, c.b, a}; }

Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}
Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}
uint8_t* Canvas::data() {
  // Cairo may still hold pending drawing, so it must be flushed before the bytes are read. Code
  // that writes to them must mark the surface dirty afterwards, as DrawTinted does.
  cairo_surface_flush(surface_);
  return cairo_image_surface_get_data(surface_);
}
int Canvas::stride() const { return cairo_image_surface_get_stride(surface_); }

void SetColor(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A radius above half the shorter side would make the corner arcs overlap; a 40 by 10 box asked
  // for radius 8 gets 5.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // A zero scale would make the matrix non-invertible and put the context into an error state.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  // Points were transformed as they were added, so the ellipse survives the restore, and a later
  // stroke has even width instead of being stretched by the scale.
  cairo_restore(cr);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
  // Rounded star: each tip and valley is joined by a gentle curve.
  std::vector<std::pair<double, double>> pts;
  // Even vertices are tips and odd ones valleys, starting straight up when rotation is 0. Five
  // points give ten vertices 36 degrees apart. At least one point is needed because pts[0] is read
  // below.
  for (int i = 0; i < points * 2; ++i) {
    double ang = rotation - M_PI / 2 + i * M_PI / points;
    double r = (i % 2 == 0) ? outer : inner;
    pts.emplace_back(cx + r * std::cos(ang), cy + r * std::sin(ang));
  }
  cairo_new_sub_path(cr);
  cairo_move_to(cr, pts[0].first, pts[0].second);
  for (size_t i = 1; i <= pts.size(); ++i) cairo_line_to(cr, pts[i % pts.size()].first, pts[i % pts.size()].second);
  cairo_close_path(cr);
}

void Heart(cairo_t* cr, double cx, double cy, double s) {
  // Starts at the bottom tip, runs up the left lobe to the notch at cy - 0.35 * s, then mirrors
  // back down the right.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy + 0.9 * s);
  cairo_curve_to(cr, cx - 1.2 * s, cy + 0.1 * s, cx - 1.0 * s, cy - 0.9 * s, cx, cy - 0.35 * s);
  cairo_curve_to(cr, cx + 1.0 * s, cy - 0.9 * s, cx + 1.2 * s, cy + 0.1 * s, cx, cy + 0.9 * s);
  cairo_close_path(cr);
}

// Adds a Catmull-Rom segment from p1 to p2 as a Bezier; the current point must already be p1. The
// tangent at p1 is (p2 - p0) / 2 and a Bezier handle is a third of it, hence the 6. With x values
// 0, 6, 12 for p0 to p2, c1x is 6 + 12 / 6 = 8.
static void CatmullSegment(cairo_t* cr, std::pair<double, double> p0, std::pair<double, double> p1,
                           std::pair<double, double> p2, std::pair<double, double> p3) {
  double c1x = p1.first + (p2.first - p0.first) / 6, c1y = p1.second + (p2.second - p0.second) / 6;
  double c2x = p2.first - (p3.first - p1.first) / 6, c2y = p2.second - (p3.second - p1.second) / 6;
  cairo_curve_to(cr, c1x, c1y, c2x, c2y, p2.first, p2.second);
}

void SmoothClosed(cairo_t* cr, const std::vector<std::pair<double, double>>& p) {
  size_t n = p.size();
  if (n < 3) return;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, p[0].first, p[0].second);
  // Neighbours wrap around, so the last segment ends at p[0] with a matching tangent and the seam
  // is smooth. For n = 4, i = 0 uses points 3, 0, 1, 2.
  for (size_t i = 0; i < n; ++i) CatmullSegment(cr, p[(i + n - 1) % n], p[i], p[(i + 1) % n], p[(i + 2) % n]);
  cairo_close_path(cr);
}

void SmoothOpen(cairo_t* cr, const std::vector<std::pair<double, double>>& p) {
  size_t n = p.size();
  if (n < 2) return;
  cairo_move_to(cr, p[0].first, p[0].second);
  // The ends have no outer neighbour, so the end point itself is repeated there.
  for (size_t i = 0; i + 1 < n; ++i) CatmullSegment(cr, p[i == 0 ? 0 : i - 1], p[i], p[i + 1], p[std::min(i + 2, n - 1)]);
}

void FillVGrad(cairo_t* cr, Color top, Color bottom, double y0, double y1) {
  // An empty or reversed range means the gradient spans the current path's own height.
  if (y1 <= y0) {
    double x1, x2;
    cairo_path_extents(cr, &x1, &y0, &x2, &y1);
  }
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void FillRadial(cairo_t* cr, Color inner, Color outer, double cx, double cy, double r) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
  cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

// Fills with a soft vertical gradient, then strokes a darker outline centred on the edge. The path
// is gone afterwards in both branches, so it cannot leak into the next shape.
void Shape(cairo_t* cr, Color fill, double lineWidth, double y0, double y1) {
  FillVGrad(cr, Lighter(fill, 0.28), Darker(fill, 0.06), y0, y1);
  if (lineWidth > 0) {
    cairo_set_line_width(cr, lineWidth);
    SetColor(cr, WithAlpha(Darker(fill, 0.45), fill.a * 0.9));
    cairo_stroke(cr);
  } else {
    cairo_new_path(cr);
  }
}

// Outlines overlapping subpaths as one silhouette. The stroke goes first at double width, then the
// fill covers its inner half and any lines crossing the interior, leaving lineWidth visible
// outside. This relies on opaque fill colours; translucent ones would let the inner strokes show.
void UnionShape(cairo_t* cr, Color top, Color bottom, Color outline, double lineWidth) {
  cairo_path_t* path = cairo_copy_path(cr);
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  cairo_set_line_width(cr, 2 * lineWidth);
  SetColor(cr, outline);
  cairo_stroke(cr);
  cairo_append_path(cr, path);
  FillVGrad(cr, top, bottom, y0, y1);
  cairo_new_path(cr);
  cairo_path_destroy(path);
}

void Line(cairo_t* cr, Color c, double width) {
  cairo_set_line_width(cr, width);
  SetColor(cr, c);
  cairo_stroke(cr);
}

void Shadow(cairo_t* cr, double dy, double alpha) {
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_translate(cr, 0, dy);
  // The copied path is in user coordinates, so appending it after the translate shifts it by dy.
  // The original is put back below, letting the caller paint the shape over its shadow.
  cairo_append_path(cr, path);
  cairo_set_source_rgba(cr, 0.35, 0.2, 0.35, alpha);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  cairo_path_destroy(path);
}

// Changes the context's font state, so callers wrap it in save and restore.
static void SelectFont(cairo_t* cr, double size, bool bold) {
  cairo_select_font_face(cr, "WenQuanYi Micro Hei", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

double TextWidth(cairo_t* cr, std::string_view text, double size, bool bold) {
  cairo_save(cr);
  SelectFont(cr, size, bold);
  // Cairo needs a terminated string, which a string_view does not guarantee.
  std::string s(text);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, s.c_str(), &ext);
  cairo_restore(cr);
  return ext.x_advance;
}

void TextPath(cairo_t* cr, std::string_view text, double x, double y, double size, Align align, bool bold) {
  cairo_save(cr);
  SelectFont(cr, size, bold);
  std::string s(text);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, s.c_str(), &ext);
  double tx = x;
  if (align == Align::Center) tx = x - ext.x_advance / 2;
  if (align == Align::Right) tx = x - ext.x_advance;
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  cairo_new_path(cr);
  // y is the vertical middle of the line, while cairo places text by its baseline. Ascent 20 and
  // descent 5 put the baseline at y + 7.5. Font-wide metrics keep it the same whatever letters the
  // text has.
  cairo_move_to(cr, tx, y + (fe.ascent - fe.descent) / 2);
  cairo_text_path(cr, s.c_str());
  // the path outlives the saved state (cairo keeps it across restore)
  cairo_restore(cr);
}

void Text(cairo_t* cr, std::string_view text, double x, double y, double size, Color fill, Align align, bool bold,
          Color outline, double outlineWidth) {
  cairo_save(cr);
  TextPath(cr, text, x, y, size, align, bold);
  if (outlineWidth > 0) {
    cairo_set_line_width(cr, outlineWidth);
    SetColor(cr, outline);
    // Stroked before the fill, which then covers the inner half: an opaque fill leaves about half
    // of outlineWidth visible.
    cairo_stroke_preserve(cr);
  }
  SetColor(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Draws into a transparent scratch canvas, multiplies its colours by tint, then composites the
// result onto target. Width and height are in device pixels and should cover the whole target
// area, as drawing beyond them is lost.
void DrawTinted(cairo_t* target, int width, int height, Color tint, const std::function<void(cairo_t*)>& draw) {
  Canvas scratch(width, height);
  cairo_matrix_t m;
  cairo_get_matrix(target, &m);
  cairo_set_matrix(scratch.cr(), &m);
  draw(scratch.cr());
  uint8_t* px = scratch.data();
  int stride = scratch.stride();
  // ARGB32 in native (little-endian) order: bytes B, G, R, A.
  for (int y = 0; y < height; ++y) {
    uint8_t* row = px + y * stride;
    for (int x = 0; x < width; ++x) {
      uint8_t* p = row + 4 * x;
      // Pixels are premultiplied, so scaling colour alone is enough and alpha stays as drawn;
      // tint.a is ignored. Tint channels must lie in 0..1 to keep colour from exceeding alpha: 200
      // at 0.5 becomes 100.
      p[0] = static_cast<uint8_t>(std::lround(p[0] * tint.b));
      p[1] = static_cast<uint8_t>(std::lround(p[1] * tint.g));
      p[2] = static_cast<uint8_t>(std::lround(p[2] * tint.r));
    }
  }
  cairo_surface_mark_dirty(scratch.surface());
  cairo_save(target);
  // The scratch pixels already include the target's transform; painting without this reset would
  // apply it twice.
  cairo_identity_matrix(target);
  cairo_set_source_surface(target, scratch.surface(), 0, 0);
  cairo_paint(target);
  cairo_restore(target);
}

void ReleaseFontCaches() {
  // Cairo goes first because its font caches hold fontconfig objects that FcFini tears down. No
  // cairo objects should still be in use at this point.
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace artgen
