// Small drawing kit over cairo: colours, canvases, rounded shapes, soft
// outlines and text. Every sprite of the game is drawn with these helpers so
// the whole set shares one look: rounded forms, pastel fills, a soft darker
// outline and a light gloss.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace artgen {

struct Color {
  double r = 0, g = 0, b = 0, a = 1;
};

// "ffcc00" or "#ffcc00" (optionally 8 digits with alpha). Bad text gives magenta
// so a typo shows up on the contact sheet instead of passing silently.
Color Hex(std::string_view text);
Color Mix(Color a, Color b, double t);
Color Darker(Color c, double amount);   // towards a deep plum, keeps hue warm
Color Lighter(Color c, double amount);  // towards white
Color WithAlpha(Color c, double a);

// An ARGB32 image surface with its cairo context.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Premultiplied pixels, row stride in bytes; flushes cairo first.
  uint8_t* data();
  int stride() const;

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

void SetColor(cairo_t* cr, Color c);
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);
void Heart(cairo_t* cr, double cx, double cy, double size);
// A closed smooth curve through the points (Catmull-Rom turned into Béziers).
void SmoothClosed(cairo_t* cr, const std::vector<std::pair<double, double>>& pts);
void SmoothOpen(cairo_t* cr, const std::vector<std::pair<double, double>>& pts);

// Fills the current path with a vertical gradient from `top` to `bottom`
// spanning y0..y1, keeps the path.
void FillVGrad(cairo_t* cr, Color top, Color bottom, double y0, double y1);
void FillRadial(cairo_t* cr, Color inner, Color outer, double cx, double cy, double r);
// The house style for one shape: gradient fill (lighter at the top), soft
// outline in a darker shade, path consumed.
void Shape(cairo_t* cr, Color fill, double lineWidth = 4, double y0 = 0, double y1 = 0);
// Overlapping sub-paths drawn as one blob: the outline runs only around the
// union (stroke twice as wide first, then fill over it). Path consumed.
void UnionShape(cairo_t* cr, Color top, Color bottom, Color outline, double lineWidth);
// Outline only, round caps.
void Line(cairo_t* cr, Color c, double width);
// A faint drop shadow of the current path (offset down), path kept.
void Shadow(cairo_t* cr, double dy, double alpha);

enum class Align { Left, Center, Right };
// Text with the bundled CJK-capable font; baseline centred vertically on y.
void Text(cairo_t* cr, std::string_view text, double x, double y, double size, Color fill, Align align = Align::Center,
          bool bold = true, Color outline = {0, 0, 0, 0}, double outlineWidth = 0);
double TextWidth(cairo_t* cr, std::string_view text, double size, bool bold = true);
// The outline of `text` as the current path (placed as Text places it), to
// fill or stroke with any source.
void TextPath(cairo_t* cr, std::string_view text, double x, double y, double size, Align align = Align::Center, bool bold = true);

// Runs `draw` on a transparent scratch layer of the target's size and current
// transform, multiplies its colours by `tint` (the way the game tints images)
// and paints the result onto the target.
void DrawTinted(cairo_t* target, int width, int height, Color tint, const std::function<void(cairo_t*)>& draw);

// Frees cairo's and fontconfig's process-wide caches (at exit, so leak
// checkers see a clean process). No drawing may run during or after it.
void ReleaseFontCaches();

}  // namespace artgen
