// The UI kit ("thumb/uikit"), the dress studio's common sheet ("thumb/dresscommon":
// slot tab icons and entry frames) and the room studio's ("thumb/roomcommon").
#include <cmath>

#include "tools/artgen/src/catalog.h"
#include "tools/artgen/src/catalog_util.h"
#include "tools/artgen/src/doll.h"
#include <tuple>

#include "tools/artgen/src/icons.h"
#include "tools/artgen/src/image.h"

namespace artgen {

// Sector colours of the prize wheel, sector 0 first.
const char* const kWheelSectorColors[8] = {"ffb7cf", "fff0a0", "b5ecd4", "b3dcff",
                                           "ffcfae", "d6c4ff", "9fdc8f", "ffd36b"};

namespace {

// Reads one whole number from ui.json. With sub null the key itself must hold the number;
// otherwise the key must hold an object with a numeric member sub. A missing key or a value of
// another type gives the fallback, so UiInt(s, "closeButton", nullptr, 96) is 96 when ui.json has
// no such key. A fractional number loses its fraction.
int UiInt(const Style& s, const char* key, const char* sub, int fallback) {
  if (!s.ui.contains(key)) return fallback;
  const auto& v = s.ui[key];
  if (sub == nullptr) return v.is_number() ? v.get<int>() : fallback;
  return v.is_object() && v.contains(sub) && v[sub].is_number() ? v[sub].get<int>() : fallback;
}

// Stacks two equal round rectangles 8 px apart: the lower, darker one shows beneath the face as a
// thick edge. The face height leaves room for that shift and a 4 px margin: with h = 130 the face
// runs from y 4 to 118 and the edge from 12 to 126.
void Button(cairo_t* cr, double w, double h, double r, Color top, Color bottom) {
  double m = 4;
  RoundRect(cr, m, m + 8, w - 2 * m, h - 2 * m - 8, r);
  SetColor(cr, Darker(bottom, 0.3));
  cairo_fill(cr);
  RoundRect(cr, m, m, w - 2 * m, h - 2 * m - 8, r);
  FillVGrad(cr, top, bottom, m, h - m - 8);
  // The stroke outlines the same path the gradient has just filled, so no new path may be started
  // between the two. The 4 px line reaches 2 px outside the face, which the margin m absorbs.
  cairo_set_line_width(cr, 4);
  SetColor(cr, Darker(bottom, 0.25));
  cairo_stroke(cr);
  // The gloss covers the top 38 percent of the face and is pulled in by 0.35 r on each side, so it
  // stays within the rounded corners whatever the button's size.
  RoundRect(cr, m + r * 0.35, m + 6, w - 2 * m - r * 0.7, (h - 2 * m - 8) * 0.38, r * 0.6);
  SetColor(cr, WithAlpha(Hex("ffffff"), 0.35));
  cairo_fill(cr);
}

// Draws 16 wedges around the centre of a square canvas. A wedge is 11.25 degrees wide and the next
// one starts 22.5 degrees on, so rays and gaps have equal width. The wedges are gathered in one
// path and filled in one go with the fading pattern below.
void Rays(cairo_t* cr, double size, Color c) {
  double cx = size / 2;
  for (int i = 0; i < 16; ++i) {
    double a0 = i * M_PI / 8, a1 = a0 + M_PI / 16;
    cairo_move_to(cr, cx, cx);
    cairo_arc(cr, cx, cx, cx, a0, a1);
    cairo_close_path(cr);
  }
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cx, 0, cx, cx, cx);
  // The three stops share the colour and differ in alpha: 0.9 in the centre, 0.45 at 60 percent of
  // the radius and 0 at the rim. The rays therefore fade out before they meet the canvas edge and
  // show no hard end.
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 0.6, c.r, c.g, c.b, 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to the pattern after cairo_set_source, so this releases
  // only the one taken at creation.
  cairo_pattern_destroy(p);
}

// Which writing a picture carries: English, simplified or traditional Chinese.
enum class Script { En, Hans, Hant };

// The game's styled logo, centred on (cx, cy), `w` wide for the English one
// (the Chinese title is one line of five characters and a subtitle).
void Logo(cairo_t* cr, double cx, double cy, double w, Script script) {
  // Positions and letter sizes are fractions of w, so one layout serves both the separate logo
  // sprite and the smaller one on the cover. For w = 680 the two English lines sit about 58 px
  // above and 95 px below cy, in letters of about 163 px.
  if (script == Script::En) {
    BubbleText(cr, "Dress-Up", cx, cy - w * 0.085, w * 0.24, Hex("ff6f9e"), Hex("8a3e6a"));
    BubbleText(cr, "Dice", cx, cy + w * 0.14, w * 0.24, Hex("6aa6e8"), Hex("3f5a8a"));
  } else {
    // Both Chinese scripts share this branch and its layout; only the characters differ. A script
    // that is neither En nor Hant is written in simplified characters.
    const bool hant = script == Script::Hant;
    BubbleText(cr, hant ? "骰子換裝屋" : "骰子换装屋", cx, cy - w * 0.05, w * 0.2, Hex("ff6f9e"), Hex("8a3e6a"));
    BubbleText(cr, hant ? "擲骰子 · 換新裝" : "掷骰子 · 换新装", cx, cy + w * 0.13, w * 0.085, Hex("6aa6e8"),
               Hex("ffffff"));
  }
  // a little heart and sparkles on the logo's corners
  Heart(cr, cx + w * 0.44, cy - w * 0.2, w * 0.045);
  // Heart only lays the path. The colour and the fill are up to the caller, unlike DrawTwinkle,
  // which takes its colour and paints.
  SetColor(cr, Hex("ff9fc0"));
  cairo_fill(cr);
  DrawTwinkle(cr, cx - w * 0.46, cy - w * 0.16, w * 0.07, Hex("fff6c0"));
  DrawTwinkle(cr, cx + w * 0.47, cy + w * 0.16, w * 0.05, Hex("ffffff"));
}

// The splash and start-cover picture: sky to pink, hearts and sparkles, two
// dolls in their suits and the dice of the board. The start cover carries the
// logo and a loading bar; the splash leaves the logo (and the sparkles it
// animates) to its template.
void Title(cairo_t* cr, double W, double H, bool cover, Script script, const Style& style, const Content& content,
           const std::vector<std::vector<int>>& suits, const std::vector<Color>& hairs) {
  cairo_rectangle(cr, 0, 0, W, H);
  FillVGrad(cr, Hex("ffe4f1"), Hex("d9ecff"), 0, H);
  // The gradient helpers leave their path in place so that an outline can follow. Where none does,
  // the path has to be dropped, or the next fill would take in the whole background rectangle
  // again.
  cairo_new_path(cr);
  // The seeds are constants, one for each kind of picture, so the scatter does not hang on the
  // clock or the script: the three covers share one pattern and the splash has another.
  Rand r(cover ? 31 : 32);
  for (int i = 0; i < 30; ++i) {
    // The three numbers are drawn for hearts and twinkles alike and in this fixed order, one
    // declarator after another. Adding, removing or swapping a draw shifts the numbers that follow
    // and so rearranges the picture. Passed straight as function arguments, their order would be
    // unspecified.
    double x = r.Range(0, W), y = r.Range(0, H), s = r.Range(14, 40);
    // Every third mark is a heart, which makes 10 hearts and 20 twinkles out of the 30.
    if (i % 3 == 0) {
      Heart(cr, x, y, s * 0.5);
      SetColor(cr, WithAlpha(Hex("ffb7cf"), 0.55));
      cairo_fill(cr);
    } else {
      DrawTwinkle(cr, x, y, s, WithAlpha(Hex("ffffff"), 0.9));
    }
  }
  // A white glow of radius W / 2 behind the dolls. Its outer colour has alpha 0, so the circle
  // melts into the sky without an edge.
  Ellipse(cr, W / 2, H * 0.56, W * 0.5, W * 0.5);
  FillRadial(cr, WithAlpha(Hex("ffffff"), 0.9), WithAlpha(Hex("ffffff"), 0), W / 2, H * 0.56, W * 0.5);
  cairo_new_path(cr);
  // The logo goes on before the hills, dolls and dice, so anything later that reaches it covers
  // it. Without cover, the script argument has no effect on the picture.
  if (cover) Logo(cr, W / 2, H * 0.215, W * 0.62, script);
  // hills at the bottom, two layers
  cairo_move_to(cr, 0, H * 0.76);
  cairo_curve_to(cr, W * 0.25, H * 0.72, W * 0.55, H * 0.8, W, H * 0.74);
  cairo_line_to(cr, W, H);
  cairo_line_to(cr, 0, H);
  cairo_close_path(cr);
  FillVGrad(cr, Hex("dff7e8"), Hex("bfe9d0"), H * 0.72, H);
  cairo_new_path(cr);
  // The nearer hill is painted over the farther one. Both paths run on down to the bottom corners,
  // so no sky shows below the curves.
  cairo_move_to(cr, 0, H * 0.84);
  cairo_curve_to(cr, W * 0.3, H * 0.79, W * 0.6, H * 0.9, W, H * 0.82);
  cairo_line_to(cr, W, H);
  cairo_line_to(cr, 0, H);
  cairo_close_path(cr);
  FillVGrad(cr, Hex("c8f0d8"), Hex("a8e0c0"), H * 0.8, H);
  cairo_new_path(cr);
  // soft shadows where the dolls stand
  for (double x : {W * 0.31, W * 0.69}) {
    // The x positions 0.31 W and 0.69 W are the same ones DrawMannequin gets below; move a doll
    // and its shadow together. The shadows come first so that the dolls stand on top of them.
    Ellipse(cr, x, H * 0.834, W * 0.13, H * 0.012);
    SetColor(cr, WithAlpha(Hex("5a8a70"), 0.22));
    cairo_fill(cr);
  }
  // These are the full picture sizes even for the half-size cover, because the caller has scaled
  // the context and Title works in unscaled coordinates throughout.
  const int iw = static_cast<int>(W), ih = static_cast<int>(H);
  // Two suits are needed for the pair of dolls; with fewer, a single dress icon fills the middle.
  // The list hairs may be shorter than suits, and a doll without an entry gets a null hair colour.
  if (suits.size() >= 2) {
    for (size_t i = 0; i < 2; ++i)
      DrawMannequin(cr, iw, ih, style, content, suits[i], W * (i == 0 ? 0.31 : 0.69), H * 0.33, H * 0.52,
                    i < hairs.size() ? &hairs[i] : nullptr);
  } else {
    DrawDressIcon(cr, W / 2, H * 0.5, W * 0.42, Hex("ff9fc0"));
  }
  // The dice come after the dolls and so lie in front of them where they overlap.
  DrawDie(cr, W * 0.5, H * 0.8, W * 0.15, 5, -0.3);
  DrawDie(cr, W * 0.86, H * 0.36, W * 0.12, 3, 0.35);
  DrawDie(cr, W * 0.12, H * 0.42, W * 0.1, 1, -0.2);
  if (cover) {
    // The bar is a still picture: a track 0.6 W wide with 0.25 W of it filled, which for W = 1080
    // is 270 of 648 px. The corner radius is half the bar's height, which gives both parts fully
    // round ends.
    RoundRect(cr, W * 0.2, H * 0.86, W * 0.6, H * 0.025, H * 0.0125);
    SetColor(cr, WithAlpha(Hex("ffffff"), 0.8));
    cairo_fill(cr);
    RoundRect(cr, W * 0.2, H * 0.86, W * 0.25, H * 0.025, H * 0.0125);
    SetColor(cr, Hex("ff9fc0"));
    cairo_fill(cr);
    const char* loading = script == Script::En ? "Loading…" : script == Script::Hant ? "載入中…" : "加载中…";
    Text(cr, loading, W / 2, H * 0.91, W * 0.045, Hex("8a3e6a"));
  }
}

// Slot tab icon: the slot's first real item, fitted into a round badge.
void SlotIcon(cairo_t* cr, const Style& style, const Content& content, int slot, double size, bool selected) {
  // The badge is painted first, so a slot without items still gets a background. The rest picks an
  // item, finds the part of the doll to show, and draws that part scaled and clipped into the
  // badge.
  Ellipse(cr, size / 2, size / 2, size * 0.46, size * 0.46);
  FillVGrad(cr, selected ? Hex("ffd1e2") : Hex("ffffff"), selected ? Hex("ff9fc0") : Hex("f7e8f0"), 0, size);
  Line(cr, selected ? Hex("e06a96") : Hex("e8b8cc"), size * 0.04);
  const DressItem* pick = nullptr;
  // The slot's row may name one item as deleteId, and that item is passed over when looking for a
  // picture. Slot 1 is exempt and may show it. A slot without a row has nothing to pass over.
  auto p = content.dressPath.find(slot);
  // The icon shows the slot's first item, or for hats and bags the first one
  // of the kind that says the slot best.
  const char* prefer = slot == 15 ? "crown" : slot == 16 ? "handbag" : slot == 14 ? "glasses" : nullptr;
  for (const auto& d : content.dress)
    if (d.slot == slot && (p == content.dressPath.end() || d.id != p->second.deleteId || slot == 1)) {
      // The first usable item is kept as a fallback while the search for the preferred kind goes
      // on. If slot 16 holds a bag of another kind and then a handbag, the handbag wins; with no
      // handbag at all the first bag stays.
      if (!pick) pick = &d;
      // The look is resolved here only for slots with a preference, because the kind is compared
      // only then.
      if (prefer && ResolveLook(content, style, d).kind == prefer) {
        pick = &d;
        break;
      }
    }
  // An empty slot gets a heart on its badge. The return has to come before the code below, which
  // dereferences pick.
  if (!pick) {
    DrawGlyph(cr, "heart", size / 2, size / 2, size * 0.6, Hex("ff9fc0"));
    return;
  }
  // Regions are looked up by the slot number written as text, since JSON object keys are strings.
  // The thumbRegions entry itself must exist, as reading a const json value does not create it. A
  // slot without a region starts out with the whole doll as its frame.
  const auto& regions = style.doll["thumbRegions"];
  std::string s = std::to_string(slot);
  double rx = 0, ry = 0, rw = DollWidth(style), rh = DollHeight(style);
  if (regions.contains(s)) rx = regions[s][0], ry = regions[s][1], rw = regions[s][2], rh = regions[s][3];
  Look look = ResolveLook(content, style, *pick);
  if (slot >= 7) {  // clothes and accessories: framed by their own visible box
    // The item is drawn once on a scratch canvas of the doll's size to find where its pixels are,
    // and the result replaces the region from the style. The probe call must use the same look,
    // layer and last argument as the real drawing below, or the box would not fit it.
    int W = DollWidth(style), H = DollHeight(style);
    Canvas probe(W, H);
    DrawDressItem(probe.cr(), style, content, *pick, look, Layer::Main, 0);
    Rect box = VisibleBox(probe.data(), W, H, probe.stride());
    // A square around the box's longer side with 5 percent and 4 px to spare. A box of 100 by 60
    // at (200, 300) gives side 109 and the corner (195.5, 275.5), with the item in the middle. The
    // added 4 keeps the side above zero even for a box without size, so the scale below never
    // divides by zero.
    double side = std::max(box.w, box.h) * 1.05 + 4;
    rx = box.x + box.w / 2.0 - side / 2, ry = box.y + box.h / 2.0 - side / 2, rw = rh = side;
  }
  cairo_save(cr);
  // The clip circle is smaller than the badge, so a large item cannot paint over the rim. At size
  // 120 it has a radius of 50.4 px, while the badge reaches 55.2.
  Ellipse(cr, size / 2, size / 2, size * 0.42, size * 0.42);
  cairo_clip(cr);
  // One scale for both directions keeps the proportions, and the smaller ratio makes the frame fit
  // within 66 percent of the badge. At size 120 that is 79.2 px, so a frame with side 109 is
  // scaled by about 0.73.
  double sc = std::min(size * 0.66 / rw, size * 0.66 / rh);
  // Cairo applies these to the drawing in reverse order: the frame's centre moves to the origin,
  // is scaled there, and then lands in the middle of the badge. Swapping the steps would shift the
  // item off centre.
  cairo_translate(cr, size / 2, size / 2);
  cairo_scale(cr, sc, sc);
  cairo_translate(cr, -(rx + rw / 2), -(ry + rh / 2));
  // Slots 2 and 3 go through DrawTinted with a fixed brown. The callback must draw on the context
  // it is handed, c, and not on cr.
  if (slot == 2 || slot == 3) {
    int isz = static_cast<int>(size);
    DrawTinted(cr, isz, isz, Hex("c98a5e"), [&](cairo_t* c) { DrawDressItem(c, style, content, *pick, look, Layer::Main, 0); });
  } else {
    DrawDressItem(cr, style, content, *pick, look, Layer::Main, 0);
  }
  // Ends the clip and the transform together. The early return for an empty slot lies before the
  // matching save, so the two stay paired.
  cairo_restore(cr);
}

void RoomIcon(cairo_t* cr, int category, double size, bool selected) {
  RoundRect(cr, size * 0.06, size * 0.06, size * 0.88, size * 0.88, size * 0.26);
  FillVGrad(cr, selected ? Hex("ffd1e2") : Hex("ffffff"), selected ? Hex("ff9fc0") : Hex("f7e8f0"), 0, size);
  Line(cr, selected ? Hex("e06a96") : Hex("e8b8cc"), size * 0.04);
  Color c = selected ? Hex("ffffff") : Hex("e06a96");
  static const char* glyphs[6] = {"heart", "contact", "home", "heart", "chat", "letter"};
  // Clamping keeps the table lookup within its six entries: a negative category shows the first
  // glyph and 9 shows the last. Categories 3 and 5 have drawings of their own and return before
  // the glyph is used.
  std::string g = glyphs[std::clamp(category, 0, 5)];
  if (category == 3) {
    DrawBigStar(cr, size / 2, size / 2, size * 0.56, selected ? Hex("fff6c0") : Hex("ffd36b"));
    return;
  }
  if (category == 5) {
    BubbleText(cr, "Aa", size / 2, size / 2, size * 0.36, selected ? Hex("ffffff") : Hex("ff6f9e"), selected ? Hex("e06a96") : Hex("ffffff"));
    return;
  }
  DrawGlyph(cr, g, size / 2, size / 2, size * 0.6, c);
}

}  // namespace

// Appends one job for each sprite, with its bundle, name, size, key and drawing function. Several
// functions hold pointers to content and style, so both objects must stay alive and in place for
// as long as a job can still run. Sizes and other locals are captured by value because they end
// with their block.
void AddUiJobs(const Content& content, const Style& style, std::vector<Job>& jobs) {
  // The style's hash starts every key built here, so a change of style changes them all. A picture
  // that also depends on the content must add that to its key, as the splash and the slot icons
  // do.
  const std::string base = "ui|" + style.hash;
  const char* B = kUiBundle;
  // Window bodies and panels.
  {
    int w = UiInt(style, "windowBody", "width", 900), h = UiInt(style, "windowBody", "height", 1100);
    int r = UiInt(style, "windowBody", "radius", 64);
    AddJob(jobs, B, "windowBody", w, h, base + "window", [w, h, r](cairo_t* cr) {
      DrawPanel(cr, 8, 8, w - 16, h - 24, r, Hex("fff4f8"), Hex("ffe3ee"), Hex("f49bbd"), 10);
      // scalloped lace along the top
      for (double x = r; x < w - r; x += 36) Ellipse(cr, x, 14, 14, 10);
      // The scallops form one path and are filled together. With width 900 and radius 64 they
      // start at x 64 and step by 36 up to 820, which makes 22 of them between the rounded
      // corners.
      SetColor(cr, WithAlpha(Hex("ffffff"), 0.8));
      cairo_fill(cr);
    });
    AddJob(jobs, B, "windowBodyBlue", w, h, base + "windowblue", [w, h, r](cairo_t* cr) {
      DrawPanel(cr, 8, 8, w - 16, h - 24, r, Hex("f2f8ff"), Hex("dcecff"), Hex("8fbaf5"), 10);
    });
    int pw = UiInt(style, "panel", "width", 800), ph = UiInt(style, "panel", "height", 300), pr = UiInt(style, "panel", "radius", 40);
    AddJob(jobs, B, "panel", pw, ph, base + "panel", [pw, ph, pr](cairo_t* cr) {
      DrawPanel(cr, 6, 6, pw - 12, ph - 18, pr, Hex("fffdf8"), Hex("fff4e6"), Hex("f3c9a8"), 6);
    });
    AddJob(jobs, B, "windowTitle", 700, 150, base + "title", [](cairo_t* cr) {
      // a ribbon banner with folded ends
      for (int s : {-1, 1}) {
        // The sign s mirrors the ribbon end, with x at 60 on the left and 640 on the right. The
        // tips reach 10 and 690, the notch is cut in to 40 and 660, and the inner edges at 120 and
        // 580 vanish under the band painted next.
        double x = 350 + s * 290;
        cairo_move_to(cr, x - s * 60, 40);
        cairo_line_to(cr, x + s * 50, 50);
        cairo_line_to(cr, x + s * 20, 90);
        cairo_line_to(cr, x + s * 50, 130);
        cairo_line_to(cr, x - s * 60, 120);
        cairo_close_path(cr);
        Shape(cr, Hex("ff8fb1"), 5);
      }
      RoundRect(cr, 80, 20, 540, 100, 40);
      Shadow(cr, 6, 0.2);
      FillVGrad(cr, Hex("ffc2d8"), Hex("ff8fb1"), 20, 120);
      Line(cr, Hex("d8668e"), 6);
      RoundRect(cr, 110, 30, 480, 34, 17);
      SetColor(cr, WithAlpha(Hex("ffffff"), 0.35));
      cairo_fill(cr);
    });
    int cb = UiInt(style, "closeButton", nullptr, 96);
    AddJob(jobs, B, "closeButton", cb, cb, base + "close", [cb](cairo_t* cr) {
      Ellipse(cr, cb / 2.0, cb / 2.0 + 3, cb * 0.44, cb * 0.44);
      SetColor(cr, Hex("d8668e"));
      cairo_fill(cr);
      Ellipse(cr, cb / 2.0, cb / 2.0, cb * 0.44, cb * 0.44);
      FillVGrad(cr, Hex("ffb7cf"), Hex("ff7fa6"), 0, cb);
      Line(cr, Hex("ffffff"), cb * 0.06);
      DrawGlyph(cr, "close", cb / 2.0, cb / 2.0, cb * 0.7, Hex("ffffff"));
    });
  }
  // Buttons: plain, primary, with an ad badge; large and small.
  {
    int w = UiInt(style, "button", "width", 360), h = UiInt(style, "button", "height", 130), r = UiInt(style, "button", "radius", 60);
    int sw = UiInt(style, "buttonSmall", "width", 220), sh = UiInt(style, "buttonSmall", "height", 96), sr = UiInt(style, "buttonSmall", "radius", 46);
    struct Kind {
      const char* name;
      const char* top;
      const char* bottom;
    };
    for (Kind k : {Kind{"Plain", "bfe6ff", "8fc3f5"}, Kind{"Primary", "ffa04a", "ec6b2d"}, Kind{"Ad", "8fdc8a", "47b25f"},
                   Kind{"Pink", "ffa3c2", "ee6c9c"}, Kind{"Grey", "eeeaf0", "c8c2cc"}}) {
      // The colours are parsed once and copied into both the large and the small button's
      // function, as k is gone after its turn of the loop. Each kind gives two sprites, such as
      // btnPlain and btnSmallPlain.
      Color t = Hex(k.top), b = Hex(k.bottom);
      // The name is turned into a string so that the letters are compared; == on two char pointers
      // would compare addresses.
      bool ad = std::string(k.name) == "Ad";
      AddJob(jobs, B, std::string("btn") + k.name, w, h, base + "btn" + k.name, [w, h, r, t, b, ad](cairo_t* cr) {
        Button(cr, w, h, r, t, b);
        // The badge is measured by the height alone, so it sits in the left end however wide the
        // button is. Its centre lies at 0.44 h, above the middle, because the face is raised over
        // the darker edge: for h = 130 that is 57.2, near the face's own middle at 61.
        if (ad) DrawVideoBadge(cr, h * 0.5, h * 0.44, h * 0.56);
      });
      AddJob(jobs, B, std::string("btnSmall") + k.name, sw, sh, base + "btnSmall" + k.name, [sw, sh, sr, t, b, ad](cairo_t* cr) {
        Button(cr, sw, sh, sr, t, b);
        if (ad) DrawVideoBadge(cr, sh * 0.5, sh * 0.44, sh * 0.56);
      });
    }
    AddJob(jobs, B, "adBadge", 90, 90, base + "adbadge", [](cairo_t* cr) { DrawVideoBadge(cr, 45, 45, 86); });
    AddJob(jobs, B, "roundButton", 140, 140, base + "roundbtn", [](cairo_t* cr) {
      Ellipse(cr, 70, 74, 64, 64);
      SetColor(cr, Hex("e0789e"));
      cairo_fill(cr);
      Ellipse(cr, 70, 68, 64, 64);
      FillVGrad(cr, Hex("ffffff"), Hex("ffe3ee"), 4, 132);
      Line(cr, Hex("f49bbd"), 6);
    });
  }
  // Tabs in their two looks.
  {
    int w = UiInt(style, "tab", "width", 220), h = UiInt(style, "tab", "height", 100), r = UiInt(style, "tab", "radius", 36);
    AddJob(jobs, B, "tabOn", w, h, base + "tabon", [w, h, r](cairo_t* cr) {
      // The shape is r taller than needed, so its lower corners fall off the canvas and the tab
      // ends in a straight cut. With h = 100 and r = 36 it runs from 4 to 140 and starts to round
      // only at 104.
      RoundRect(cr, 4, 4, w - 8, h + r, r);
      FillVGrad(cr, Hex("ffc2d8"), Hex("ff8fb1"), 4, h);
      Line(cr, Hex("d8668e"), 5);
      RoundRect(cr, 16, 10, w - 32, h * 0.3, r * 0.5);
      SetColor(cr, WithAlpha(Hex("ffffff"), 0.4));
      cairo_fill(cr);
    });
    AddJob(jobs, B, "tabOff", w, h, base + "taboff", [w, h, r](cairo_t* cr) {
      // Starts 10 px lower than the tab in use, which therefore stands taller in a row. The bottom
      // is cut off in the same way.
      RoundRect(cr, 4, 14, w - 8, h + r, r);
      FillVGrad(cr, Hex("fff4f8"), Hex("f7dbe6"), 14, h);
      Line(cr, Hex("eab3c8"), 5);
    });
  }
  // Decoration: rays, flash, stars, red dot, pointing hand.
  {
    int rays = UiInt(style, "rays", nullptr, 760);
    AddJob(jobs, B, "shan", rays, rays, base + "rays", [rays](cairo_t* cr) { Rays(cr, rays, Hex("fff0a0")); });
    AddJob(jobs, B, "shanPink", rays, rays, base + "rayspink", [rays](cairo_t* cr) { Rays(cr, rays, Hex("ffc2d8")); });
    int fl = UiInt(style, "flash", nullptr, 420);
    AddJob(jobs, B, "hlhs", fl, fl, base + "hlhs", [fl](cairo_t* cr) {
      // a soft round glow with a diagonal glint
      Ellipse(cr, fl / 2.0, fl / 2.0, fl / 2.0, fl / 2.0);
      FillRadial(cr, WithAlpha(Hex("ffffff"), 0.95), WithAlpha(Hex("fff0a0"), 0), fl / 2.0, fl / 2.0, fl / 2.0);
      cairo_new_path(cr);
      DrawTwinkle(cr, fl / 2.0, fl / 2.0, fl * 0.5, WithAlpha(Hex("ffffff"), 0.9));
    });
    AddJob(jobs, B, "hlhsBand", 80, 200, base + "band", [](cairo_t* cr) {
      // A slanted strip, 50 px wide at any height, from x 30 to 80 at the top and 0 to 50 at the
      // bottom. The gradient runs straight across the canvas instead of following the slant, so
      // its brightest line is upright at x = 40.
      cairo_move_to(cr, 30, 0);
      cairo_line_to(cr, 80, 0);
      cairo_line_to(cr, 50, 200);
      cairo_line_to(cr, 0, 200);
      cairo_close_path(cr);
      cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 80, 0);
      cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
      cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.75);
      cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
      cairo_set_source(cr, p);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
    });
    AddJob(jobs, B, "star", 96, 96, base + "star", [](cairo_t* cr) { DrawBigStar(cr, 48, 50, 88, Hex("ffd36b")); });
    AddJob(jobs, B, "starGrey", 96, 96, base + "stargrey", [](cairo_t* cr) { DrawBigStar(cr, 48, 50, 88, Hex("d8d4dc")); });
    AddJob(jobs, B, "twinkle", 64, 64, base + "twinkle", [](cairo_t* cr) { DrawTwinkle(cr, 32, 32, 60, Hex("ffffff")); });
    AddJob(jobs, B, "twinkleGold", 64, 64, base + "twinklegold", [](cairo_t* cr) { DrawTwinkle(cr, 32, 32, 60, Hex("fff0a0")); });
    int rd = UiInt(style, "redDot", nullptr, 40);
    AddJob(jobs, B, "redDot", rd, rd, base + "reddot", [rd](cairo_t* cr) {
      Ellipse(cr, rd / 2.0, rd / 2.0, rd * 0.42, rd * 0.42);
      FillVGrad(cr, Hex("ff8f8f"), Hex("f0404e"), 0, rd);
      Line(cr, Hex("ffffff"), rd * 0.1);
      Ellipse(cr, rd * 0.4, rd * 0.36, rd * 0.1, rd * 0.07);
      SetColor(cr, WithAlpha(Hex("ffffff"), 0.8));
      cairo_fill(cr);
    });
    AddJob(jobs, B, "hand", 150, 150, base + "hand", [](cairo_t* cr) { DrawHand(cr, 75, 70, 124); });  // cuff inside the canvas
    AddJob(jobs, B, "newMark", 110, 60, base + "new", [](cairo_t* cr) {
      RoundRect(cr, 4, 6, 102, 48, 22);
      FillVGrad(cr, Hex("ff9f9f"), Hex("ff5f6f"), 6, 54);
      Line(cr, Hex("ffffff"), 4);
      Text(cr, "NEW", 55, 30, 26, Hex("ffffff"));
    });
    AddJob(jobs, B, "adsMark", 64, 64, base + "adsmark", [](cairo_t* cr) { DrawVideoBadge(cr, 32, 32, 60); });
    AddJob(jobs, B, "animMark", 64, 64, base + "animmark", [](cairo_t* cr) {
      Ellipse(cr, 32, 32, 28, 28);
      FillVGrad(cr, Hex("d6c4ff"), Hex("a48ae8"), 4, 60);
      Line(cr, Hex("ffffff"), 4);
      DrawTwinkle(cr, 32, 32, 34, Hex("ffffff"));
    });
    AddJob(jobs, B, "lock", 80, 80, base + "lock", [](cairo_t* cr) { DrawLock(cr, 40, 36, 76); });
    AddJob(jobs, B, "check", 80, 80, base + "check", [](cairo_t* cr) {
      Ellipse(cr, 40, 40, 36, 36);
      FillVGrad(cr, Hex("b5ecb0"), Hex("6fc27c"), 4, 76);
      Line(cr, Hex("ffffff"), 5);
      DrawGlyph(cr, "check", 40, 40, 60, Hex("ffffff"));
    });
  }
  // Gift boxes and the air-drop box.
  {
    int g = UiInt(style, "giftBox", nullptr, 220);
    // The position in this list is also the state number handed to DrawGiftBox, so the order of
    // the names must match that function's states 0, 1 and 2. The air-drop box below uses state 1,
    // the same as giftOpenable.
    const char* names[3] = {"giftLocked", "giftOpenable", "giftOpened"};
    for (int s = 0; s < 3; ++s)
      AddJob(jobs, B, names[s], g, g, base + names[s],
             [g, s](cairo_t* cr) { DrawGiftBox(cr, g / 2.0, g * 0.56, g * 0.95, Hex("ffb7cf"), Hex("b3dcff"), s); });
    AddJob(jobs, B, "airDropBox", 240, 320, base + "airdrop", [](cairo_t* cr) {
      // parachute canopy with strings, a gift hanging below
      cairo_new_sub_path(cr);
      // With y pointing down, the arc from pi to 2 pi runs over the top, from (20, 110) to (220,
      // 110). The loop below then returns along the lower edge in four scallops.
      cairo_arc(cr, 120, 110, 100, M_PI, 2 * M_PI);
      for (int i = 0; i < 4; ++i) {
        double x1 = 220 - i * 50;
        // Each curve goes 50 px to the left and ends at y 110, where the next one starts. The
        // first runs from x 220 to 170. The control points at 130 pull its middle down to y 125.
        cairo_curve_to(cr, x1 - 10, 130, x1 - 40, 130, x1 - 50, 110);
      }
      cairo_close_path(cr);
      Shadow(cr, 5, 0.15);
      FillVGrad(cr, Hex("ffd1e2"), Hex("ff9fc0"), 10, 130);
      Line(cr, Hex("d8668e"), 5);
      for (int i = 0; i < 5; ++i) {
        // The strings start at x 20, 70, 120, 170 and 220, where the scallops meet, and draw
        // together to between 88 and 152 at y 220. The gift is painted afterwards and covers what
        // it overlaps.
        cairo_move_to(cr, 20 + i * 50, 112);
        cairo_line_to(cr, 120 + (i - 2) * 16, 220);
      }
      Line(cr, Hex("c9a0b4"), 3);
      DrawGiftBox(cr, 120, 262, 140, Hex("fff0a0"), Hex("ff8fb1"), 1);
    });
  }
  // Prize wheel: the plate, the rim lights, the pointer. The wheel turns
  // clockwise and stops sector i under the pointer at 12 o'clock with the
  // plate at minus i's target angle 45 * ((10 - i) mod 8), so sector i is
  // centred 45*i degrees clockwise from 9 o'clock.
  {
    int wsz = UiInt(style, "wheel", nullptr, 760);
    AddJob(jobs, B, "wheelPlate", wsz, wsz, base + "wheelplate", [wsz](cairo_t* cr) {
      // The sectors stop 40 px short of the canvas edge to leave a rim. The studs and the lights
      // both lie on a circle 20 px from the edge.
      double c = wsz / 2.0, r = wsz / 2.0 - 40;
      Ellipse(cr, c, c + 10, c - 6, c - 6);
      SetColor(cr, WithAlpha(Hex("8a3e6a"), 0.25));
      cairo_fill(cr);
      Ellipse(cr, c, c, c - 6, c - 6);
      FillVGrad(cr, Hex("ffc2d8"), Hex("ff8fb1"), 0, wsz);
      Line(cr, Hex("d8668e"), 8);
      for (int i = 0; i < 8; ++i) {
        // Sector 0 points to 9 o'clock at -180 degrees and sector 2 to 12 o'clock at -90. To win
        // with sector 0 the plate turns 45 * (10 mod 8) = 90 degrees clockwise, which brings it to
        // the top; sector 2 needs 0. A change here breaks the match between the stop angle and the
        // colour under the pointer.
        double mid = -M_PI + i * M_PI / 4;  // screen angle: y points down, so clockwise is positive
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, r, mid - M_PI / 8, mid + M_PI / 8);
        cairo_close_path(cr);
        Color col = Hex(kWheelSectorColors[i]);
        // The gradient runs to 1.05 r, a little beyond the sector, so the rim of a sector is close
        // to its full colour but not quite there.
        FillRadial(cr, Hex("ffffff"), col, c, c, r * 1.05);
        Line(cr, Hex("ffffff"), 6);
      }
      // Painted after the sectors so that the ring covers the outer ends of the white dividing
      // lines, and the hub below covers the point where they meet.
      Ellipse(cr, c, c, r, r);
      Line(cr, Hex("ffffff"), 10);
      Ellipse(cr, c, c, 46, 46);
      FillVGrad(cr, Hex("ffffff"), Hex("ffd1e2"), c - 46, c + 46);
      Line(cr, Hex("f49bbd"), 6);
      // studs on the rim between the sectors
      for (int i = 0; i < 8; ++i) {
        // The offset of pi / 8 puts the studs on the borders between sectors, since the sectors
        // are centred on multiples of pi / 4.
        double a = M_PI / 8 + i * M_PI / 4;
        Ellipse(cr, c + (r + 20) * std::cos(a), c + (r + 20) * std::sin(a), 9, 9);
        SetColor(cr, Hex("fff6d0"));
        // Keeps the circle as the current path so that the outline can follow without laying it
        // again.
        cairo_fill_preserve(cr);
        Line(cr, Hex("e0a040"), 3);
      }
    });
    AddJob(jobs, B, "wheelLights", wsz, wsz, base + "wheellights", [wsz](cairo_t* cr) {
      // The canvas size and the circle are the same as for the plate's studs, so the two sprites
      // fit when laid centre on centre. The 16 lights are 22.5 degrees apart, and every other one
      // falls on a stud.
      double c = wsz / 2.0, r = wsz / 2.0 - 20;
      for (int i = 0; i < 16; ++i) {
        double a = i * M_PI / 8;
        double x = c + r * std::cos(a), y = c + r * std::sin(a);
        Ellipse(cr, x, y, 22, 22);
        FillRadial(cr, WithAlpha(Hex("fffbe0"), 1), WithAlpha(Hex("ffe27a"), 0), x, y, 22);
        // Drops the glow's circle, which the radial fill leaves in place. Otherwise the solid
        // colour of the small bulb would fill the whole glow too.
        cairo_new_path(cr);
        Ellipse(cr, x, y, 9, 9);
        SetColor(cr, Hex("fffbe0"));
        cairo_fill(cr);
      }
    });
    AddJob(jobs, B, "wheelPointer", 220, 260, base + "wheelpointer", [](cairo_t* cr) {
      cairo_move_to(cr, 110, 6);
      cairo_line_to(cr, 150, 90);
      cairo_line_to(cr, 70, 90);
      cairo_close_path(cr);
      Shape(cr, Hex("ff8fb1"), 5);
      // The disc reaches up to y 54 and the triangle's base is at 90, so the later disc hides the
      // base and only the tip stands out.
      Ellipse(cr, 110, 150, 96, 96);
      Shadow(cr, 8, 0.2);
      FillVGrad(cr, Hex("ffe58a"), Hex("ffab4d"), 54, 246);
      Line(cr, Hex("ffffff"), 8);
      BubbleText(cr, "GO", 110, 150, 64, Hex("ffffff"), Hex("e0782a"));
    });
  }
  // Touch effect: ring, flash and a spark.
  {
    int tr = UiInt(style, "touchRing", nullptr, 220), sp = UiInt(style, "spark", nullptr, 40);
    AddJob(jobs, B, "touchRing", tr, tr, base + "touchring", [tr](cairo_t* cr) {
      Ellipse(cr, tr / 2.0, tr / 2.0, tr * 0.44, tr * 0.44);
      Line(cr, WithAlpha(Hex("ffffff"), 0.95), tr * 0.05);
      // The circle is laid a second time because drawing the line used it up. The pink line is
      // thinner and runs along the middle of the white one: for tr = 220 they are 4.4 and 11 px
      // wide.
      Ellipse(cr, tr / 2.0, tr / 2.0, tr * 0.44, tr * 0.44);
      Line(cr, WithAlpha(Hex("ffb7cf"), 0.6), tr * 0.02);
    });
    // The home screen's stage: a soft light behind the doll and the round
    // pedestal she stands on.
    AddJob(jobs, B, "stageGlow", 256, 256, base + "stageglow", [](cairo_t* cr) {
      Ellipse(cr, 128, 128, 126, 126);
      FillRadial(cr, WithAlpha(Hex("ffffff"), 0.9), WithAlpha(Hex("fff4f8"), 0), 128, 128, 126);
    });
    AddJob(jobs, B, "stagePad", 440, 130, base + "stagepad", [](cairo_t* cr) {
      // Painted from the back: a faint shadow, the pedestal's side with its outline, then the
      // smaller and higher top surface.
      Ellipse(cr, 220, 78, 210, 46);
      SetColor(cr, WithAlpha(Hex("8a3e6a"), 0.18));
      cairo_fill(cr);
      Ellipse(cr, 220, 62, 200, 44);
      FillVGrad(cr, Hex("ffd9e8"), Hex("f7a8c8"), 18, 106);
      Line(cr, Hex("e884ac"), 5);
      Ellipse(cr, 220, 54, 168, 28);
      FillVGrad(cr, Hex("fff6fa"), Hex("ffe1ee"), 26, 82);
      for (int i = 0; i < 7; ++i) {
        // The angles run from 27 to 153 degrees. As y points down, that is the lower, front half
        // of the rim, with the middle sparkle at (220, 102). The 6.0 keeps the division from being
        // cut to whole numbers.
        const double a = M_PI * (0.15 + 0.7 * i / 6.0);
        DrawTwinkle(cr, 220 + std::cos(a) * 196, 62 + std::sin(a) * 40, 16, WithAlpha(Hex("ffffff"), 0.9));
      }
    });
    AddJob(jobs, B, "touchFlash", tr, tr, base + "touchflash", [tr](cairo_t* cr) {
      Ellipse(cr, tr / 2.0, tr / 2.0, tr * 0.4, tr * 0.4);
      FillRadial(cr, WithAlpha(Hex("ffffff"), 0.95), WithAlpha(Hex("ffd1e2"), 0), tr / 2.0, tr / 2.0, tr * 0.4);
    });
    AddJob(jobs, B, "touchSpark", sp, sp, base + "touchspark", [sp](cairo_t* cr) { DrawTwinkle(cr, sp / 2.0, sp / 2.0, sp * 0.9, Hex("fff6c0")); });
    AddJob(jobs, B, "touchHeart", sp, sp, base + "touchheart", [sp](cairo_t* cr) {
      Heart(cr, sp / 2.0, sp / 2.0, sp * 0.36);
      SetColor(cr, Hex("ff9fc0"));
      cairo_fill(cr);
    });
  }
  // Counters, bars and glyph buttons.
  {
    AddJob(jobs, B, "iconGold", 80, 80, base + "icongold", [](cairo_t* cr) { DrawCoin(cr, 40, 40, 76); });
    AddJob(jobs, B, "iconTurnTicket", 100, 100, base + "iconturn", [](cairo_t* cr) { DrawTicket(cr, 50, 50, 92, Hex("b3dcff"), false); });
    AddJob(jobs, B, "iconWishTicket", 100, 100, base + "iconwish", [](cairo_t* cr) { DrawTicket(cr, 50, 50, 92, Hex("d6c4ff"), true); });
    AddJob(jobs, B, "iconEnergy", 80, 80, base + "iconenergy", [](cairo_t* cr) {
      Heart(cr, 40, 42, 30);
      Shadow(cr, 3, 0.2);
      FillVGrad(cr, Hex("ffb7cf"), Hex("ff6f8f"), 10, 72);
      Line(cr, Hex("ffffff"), 4);
    });
    AddJob(jobs, B, "counterBar", 300, 80, base + "counterbar", [](cairo_t* cr) {
      RoundRect(cr, 4, 8, 292, 64, 32);
      FillVGrad(cr, WithAlpha(Hex("ffffff"), 0.9), WithAlpha(Hex("fff0f6"), 0.9), 8, 72);
      Line(cr, Hex("f49bbd"), 5);
    });
    AddJob(jobs, B, "barBack", 600, 56, base + "barback", [](cairo_t* cr) {
      RoundRect(cr, 4, 4, 592, 48, 24);
      FillVGrad(cr, Hex("f1e4ea"), Hex("ffffff"), 4, 52);
      Line(cr, Hex("e0a8c0"), 5);
    });
    AddJob(jobs, B, "barFill", 600, 56, base + "barfill", [](cairo_t* cr) {
      // The canvas has the same size as barBack, and the fill is set in by 8 px instead of 4. Laid
      // over each other unscaled, the fill stays within the 5 px outline, whose inner edge is at
      // 6.5.
      RoundRect(cr, 8, 8, 584, 40, 20);
      FillVGrad(cr, Hex("ffc2d8"), Hex("ff7fa6"), 8, 48);
      cairo_new_path(cr);
      RoundRect(cr, 20, 12, 560, 12, 6);
      SetColor(cr, WithAlpha(Hex("ffffff"), 0.5));
      cairo_fill(cr);
    });
    AddJob(jobs, B, "sliderKnob", 72, 72, base + "knob", [](cairo_t* cr) {
      Ellipse(cr, 36, 38, 30, 30);
      Shadow(cr, 3, 0.2);
      FillVGrad(cr, Hex("ffffff"), Hex("ffe3ee"), 6, 68);
      Line(cr, Hex("ff8fb1"), 6);
    });
    AddJob(jobs, B, "inputField", 500, 90, base + "input", [](cairo_t* cr) {
      RoundRect(cr, 4, 4, 492, 82, 30);
      SetColor(cr, Hex("ffffff"));
      cairo_fill_preserve(cr);
      Line(cr, Hex("f0b8cc"), 4);
    });
    AddJob(jobs, B, "toast", 700, 120, base + "toast", [](cairo_t* cr) {
      RoundRect(cr, 6, 6, 688, 108, 54);
      SetColor(cr, WithAlpha(Hex("6b3f5c"), 0.82));
      cairo_fill(cr);
    });
    AddJob(jobs, B, "dimmer", 64, 64, base + "dimmer", [](cairo_t* cr) {
      // Paint covers the canvas to its very edges, so the sprite is one even colour and can be
      // stretched to any size without a visible border.
      SetColor(cr, WithAlpha(Hex("3a2030"), 0.55));
      cairo_paint(cr);
    }, false);
    AddJob(jobs, B, "swatch", 90, 90, base + "swatch", [](cairo_t* cr) {
      // white, so a template tints its "color" child with the swatch colour
      Ellipse(cr, 45, 45, 38, 38);
      SetColor(cr, Hex("ffffff"));
      cairo_fill(cr);
    });
    AddJob(jobs, B, "swatchRing", 90, 90, base + "swatchring", [](cairo_t* cr) {
      Ellipse(cr, 45, 45, 41, 41);
      Line(cr, Hex("ffffff"), 6);
      Ellipse(cr, 45, 45, 41, 41);
      Line(cr, WithAlpha(Hex("d8668e"), 0.5), 2);
    });
    AddJob(jobs, B, "colorDraw", 90, 90, base + "colordraw", [](cairo_t* cr) {
      for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, 45, 45);
        // Six wedges of 60 degrees, each filled on its own because each has its own colour. The
        // white ring afterwards tidies the rim, and the glyph hides the point where the wedges
        // meet.
        cairo_arc(cr, 45, 45, 38, i * M_PI / 3, (i + 1) * M_PI / 3);
        cairo_close_path(cr);
        static const char* c[6] = {"ff8f8f", "ffd36b", "b5ecb0", "8ad6cc", "8fbaf5", "d6a4ff"};
        SetColor(cr, Hex(c[i]));
        cairo_fill(cr);
      }
      Ellipse(cr, 45, 45, 38, 38);
      Line(cr, Hex("ffffff"), 5);
      DrawGlyph(cr, "edit", 45, 45, 44, Hex("ffffff"));
    });
    static const char* glyphs[] = {"close", "check",  "plus",  "left",  "right", "up",      "down",  "music", "musicoff",
                                   "book",  "calendar", "camera", "share", "trash", "edit",    "flip",  "scale", "front",
                                   "more",  "dice",   "crown", "letter", "wish",  "wheel",   "home",  "gift",  "chat",
                                   "contact", "heart", "random"};
    for (const char* g : glyphs) {
      // One entry in the list sets three things: the sprite's name with the icon_ prefix, its key,
      // and the glyph drawn on it. A new entry therefore has to be a name DrawGlyph can draw.
      std::string name = std::string("icon_") + g;
      std::string gs = g;
      AddJob(jobs, B, name, 120, 120, base + name, [gs](cairo_t* cr) {
        Ellipse(cr, 60, 64, 54, 54);
        SetColor(cr, Hex("e0789e"));
        cairo_fill(cr);
        Ellipse(cr, 60, 60, 54, 54);
        FillVGrad(cr, Hex("ffc2d8"), Hex("ff8fb1"), 6, 114);
        Line(cr, Hex("ffffff"), 5);
        DrawGlyph(cr, gs, 60, 60, 72, Hex("ffffff"));
      });
    }
    AddJob(jobs, B, "frameLine", 100, 8, base + "frameline", [](cairo_t* cr) {
      // A dash is 12 px long with a gap of 8, so five full periods fill the 100 px. The strip ends
      // with a gap and can be repeated end to end without a break in the rhythm.
      for (int x = 0; x < 100; x += 20) cairo_rectangle(cr, x, 2, 12, 4);
      SetColor(cr, Hex("ff8fb1"));
      cairo_fill(cr);
    }, false);
    // The frame's left and right sides: the same dashes, upright.
    AddJob(jobs, B, "frameLineV", 8, 100, base + "framelinev", [](cairo_t* cr) {
      for (int y = 0; y < 100; y += 20) cairo_rectangle(cr, 2, y, 4, 12);
      SetColor(cr, Hex("ff8fb1"));
      cairo_fill(cr);
    }, false);
    AddJob(jobs, B, "flex1", 120, 80, base + "flex1", [](cairo_t* cr) {
      RoundRect(cr, 4, 4, 112, 72, 30);
      FillVGrad(cr, Hex("ffffff"), Hex("ffe3ee"), 4, 76);
      Line(cr, Hex("f49bbd"), 4);
      DrawGlyph(cr, "down", 60, 40, 56, Hex("e0789e"));
    });
    AddJob(jobs, B, "flex2", 120, 80, base + "flex2", [](cairo_t* cr) {
      RoundRect(cr, 4, 4, 112, 72, 30);
      FillVGrad(cr, Hex("ffffff"), Hex("ffe3ee"), 4, 76);
      Line(cr, Hex("f49bbd"), 4);
      DrawGlyph(cr, "up", 60, 40, 56, Hex("e0789e"));
    });
    AddJob(jobs, B, "flashWhite", 64, 64, base + "flashwhite", [](cairo_t* cr) {
      SetColor(cr, Hex("ffffff"));
      cairo_paint(cr);
    }, false);
  }
  // Splash and start-up cover. The splash picture carries no writing: the
  // logo is a picture of its own per script (the splash bounces it, the home
  // screen shows it). The start cover is one still picture per script.
  {
    int W = UiInt(style, "background", "width", 1080), H = UiInt(style, "background", "height", 1920);
    // The two lists go together by index: entry i of hairs belongs to doll i of suits. Either both
    // are filled from splashDolls, or hairs stays empty.
    std::vector<std::vector<int>> suits;
    std::vector<Color> hairs;
    std::string suitKey;
    // The two dolls: the books named in ui.json "splashDolls" (book ID and
    // hair colour), else the first two dress suits of the book.
    if (style.ui.contains("splashDolls") && style.ui["splashDolls"].is_array())
      for (const auto& d : style.ui["splashDolls"]) {
        // An entry that is no object or has no whole-number book ID is skipped. An ID that matches
        // no book adds nothing either, so the list may end up short, and that is handled below.
        if (!d.is_object() || !d.contains("book") || !d["book"].is_number_integer()) continue;
        for (const auto& b : content.books)
          if (b.id == d["book"].get<int>() && suits.size() < 2) {
            suits.push_back(b.items);
            hairs.push_back(Hex(d.value("hair", std::string("9b6b4f"))));
          }
      }
    // One doll found is not enough: the lists are emptied and refilled from the book, leaving out
    // entries whose isSuit is 2. Clearing hairs matters, as a leftover colour would go to the
    // wrong doll. If the book has fewer than two suits as well, Title draws its dress icon.
    if (suits.size() < 2) {
      suits.clear();
      hairs.clear();
      for (const auto& b : content.books)
        if (b.isSuit != 2 && suits.size() < 2) suits.push_back(b.items);
    }
    // Collects what the dolls' look depends on: the data and look of the items worn, the colour
    // labels and the splashDolls setting with its hair colours. Item IDs that are not found add
    // nothing. The long text is then reduced to a hash that goes into the keys of the pictures
    // showing the dolls.
    for (const auto& items : suits)
      for (int id : items)
        if (const DressItem* d = content.FindDress(id)) suitKey += d->row.dump() + d->look.dump();
    for (const auto& col : content.colors) suitKey += col.label;
    if (style.ui.contains("splashDolls")) suitKey += style.ui["splashDolls"].dump();
    suitKey = HashHex(suitKey);
    const Content* Cc = &content;
    const Style* Sc = &style;
    // The script passed here is only a filler, since Title uses it solely for the cover's logo and
    // loading text. The suits and hairs are copied into the function because they are locals of
    // this block.
    AddJob(jobs, B, "splashBg", W, H, base + "splashbg" + suitKey, [W, H, Sc, Cc, suits, hairs](cairo_t* cr) {
      Title(cr, W, H, false, Script::En, *Sc, *Cc, suits, hairs);
    }, false);
    for (auto [name, script] : {std::pair{"titleLogoEn", Script::En}, {"titleLogoCn", Script::Hans}, {"titleLogoTw", Script::Hant}}) {
      // A structured binding cannot be captured by a lambda before C++20, so the script is copied
      // into a plain variable first.
      Script sc = script;
      // The canvas leaves 40 px on each side of the 680 px logo. The right-hand sparkle, centred
      // at x of about 700, needs some of that room. The key carries no suitKey because no doll is
      // shown.
      AddJob(jobs, B, name, 760, 400, base + name + "logo", [sc](cairo_t* cr) { Logo(cr, 380, 200, 680, sc); });
    }
    for (auto [name, script] : {std::pair{"startCoverCn", Script::Hans}, {"startCoverTw", Script::Hant}, {"startCoverEn", Script::En}}) {
      Script sc = script;
      // The start cover shows for the four frames of start-up and must be
      // decoded for the very first one: half size (stretched to the screen)
      // decodes in a quarter of the time.
      AddJob(jobs, B, name, W / 2, H / 2, base + name + suitKey + "half", [W, H, sc, Sc, Cc, suits, hairs](cairo_t* cr) {
        // Lets Title work with the full W and H while the canvas has half of each. A 1080 by 1920
        // picture is drawn on 540 by 960 pixels, a quarter of the area, with its proportions
        // unchanged.
        cairo_scale(cr, 0.5, 0.5);
        Title(cr, W, H, true, sc, *Sc, *Cc, suits, hairs);
      }, false);
    }
  }

  // The dress studio's sheet: slot tab icons (sprite = the slot's picName),
  // "select" variants, and the two entry frames.
  const Content* C = &content;
  const Style* S = &style;
  for (const auto& [slot, row] : content.dressPath) {
    // The row's picName becomes the sprite's name, so a slot without one gets no icon.
    if (row.picName.empty()) continue;
    int sl = slot;
    // the icon depends on the slot's own items only
    std::string itemKey;
    // Items are joined in the order of the content, so moving one also changes the key. That is
    // needed because the icon shows the first suitable item and not a fixed one.
    for (const auto& d : content.dress)
      if (d.slot == sl) itemKey += d.row.dump() + d.look.dump();
    std::string key = base + "slot" + std::to_string(sl) + "|" + HashHex(itemKey);
    // The plain and the chosen look come from the same function and the same item and differ in
    // the badge's colours. The name and the key each get a suffix to keep the two sprites apart.
    AddJob(jobs, "thumb/dresscommon", row.picName, 120, 120, key, [C, S, sl](cairo_t* cr) { SlotIcon(cr, *S, *C, sl, 120, false); });
    AddJob(jobs, "thumb/dresscommon", row.picName + "select", 120, 120, key + "sel",
           [C, S, sl](cairo_t* cr) { SlotIcon(cr, *S, *C, sl, 120, true); });
  }
  AddJob(jobs, "thumb/dresscommon", "dressItemSelect", 180, 180, base + "itemsel", [](cairo_t* cr) {
    Ellipse(cr, 90, 90, 88, 88);
    FillRadial(cr, WithAlpha(Hex("fff0a0"), 0.7), WithAlpha(Hex("fff0a0"), 0), 90, 90, 88);
    // Drops the glow's circle before the frame is laid, or the frame's gradient would fill it as
    // well.
    cairo_new_path(cr);
    RoundRect(cr, 10, 10, 160, 160, 36);
    FillVGrad(cr, Hex("fff4f8"), Hex("ffd6e6"), 10, 170);
    Line(cr, Hex("ff6f9e"), 8);
    RoundRect(cr, 18, 18, 144, 144, 30);
    Line(cr, WithAlpha(Hex("ffffff"), 0.9), 3);
    Ellipse(cr, 148, 32, 20, 20);
    FillVGrad(cr, Hex("ff9fb8"), Hex("ff6f8f"), 12, 52);
    Line(cr, Hex("ffffff"), 3);
    DrawGlyph(cr, "check", 148, 32, 30, Hex("ffffff"));
  });
  AddJob(jobs, "thumb/dresscommon", "dressItemUnSelect", 180, 180, base + "itemunsel", [](cairo_t* cr) {
    // Has the same place, size and corners as the frame of the chosen look, so an entry does not
    // jump when its state changes.
    RoundRect(cr, 10, 10, 160, 160, 36);
    FillVGrad(cr, Hex("ffffff"), Hex("fdf1f6"), 10, 170);
    Line(cr, Hex("f2c4d6"), 6);
  });
  // The room studio's sheet: category tab icons and their open look.
  for (const auto& [cat, row] : content.roomPath) {
    if (row.picName.empty()) continue;
    int c = cat;
    // RoomIcon draws from the category number alone and uses no items, so style and category are
    // enough for the key.
    AddJob(jobs, "thumb/roomcommon", row.picName, 120, 120, base + "room" + std::to_string(c), [c](cairo_t* cr) { RoomIcon(cr, c, 120, false); });
    AddJob(jobs, "thumb/roomcommon", row.picName + "select", 120, 120, base + "roomsel" + std::to_string(c),
           [c](cairo_t* cr) { RoomIcon(cr, c, 120, true); });
  }
  // Contact panel icons, the bundle "thumb/contact", named by the contact data.
  if (content.itemLooks.is_object() && content.itemLooks.contains("contact_icons") && content.itemLooks["contact_icons"].is_array())
    for (const auto& v : content.itemLooks["contact_icons"]) {
      // Entries that are not text are skipped, as the text serves as the sprite's name.
      if (!v.is_string()) continue;
      std::string name = v.get<std::string>();
      // The first word found decides, in the order mail, chat, web: a name such as "webmail" gets
      // the letter and not the home glyph. The match is case-sensitive, and a name with none of
      // the words gets a heart.
      std::string glyph = name.find("mail") != std::string::npos ? "letter"
                          : name.find("chat") != std::string::npos ? "chat"
                          : name.find("web") != std::string::npos ? "home" : "heart";
      AddJob(jobs, "thumb/contact", name, 128, 128, base + "contact" + name, [glyph](cairo_t* cr) {
        RoundRect(cr, 6, 6, 116, 116, 34);
        FillVGrad(cr, Hex("bfe6ff"), Hex("8fbaf5"), 6, 122);
        Line(cr, Hex("ffffff"), 6);
        DrawGlyph(cr, glyph, 64, 64, 80, Hex("ffffff"));
      }, false);
    }
  AddJob(jobs, "thumb/roomcommon", "roomItemFrame", 180, 180, base + "roomframe", [](cairo_t* cr) {
    RoundRect(cr, 10, 10, 160, 160, 36);
    FillVGrad(cr, Hex("ffffff"), Hex("f1f6ff"), 10, 170);
    Line(cr, Hex("bcd6f5"), 6);
  });
}

}  // namespace artgen
