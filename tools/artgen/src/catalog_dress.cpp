/*
 * Turns the wardrobe rows into picture jobs: doll-sized layers under "item/" and one square
 * thumbnail under "thumb/". AddDressJobs resolves an item's look, builds a recipe key from it, and
 * pushes jobs whose lambdas do the drawing when they are run. The lambdas keep plain pointers to
 * the content and the style, so both must outlive the job list. An item that stands for an empty
 * slot gets no layers, just a slashed ring as its thumbnail.
 */
#include <algorithm>
#include <cmath>

#include "tools/artgen/src/catalog.h"
#include "tools/artgen/src/doll.h"
#include "tools/artgen/src/image.h"

namespace artgen {
namespace {

std::string RowKey(const DressItem& d, const Look& look, const Style& style, const Content& content) {
  std::string k = d.row.dump() + "\n" + look.Describe() + "\n" + style.hash;
  // The label behind colorId comes from the colour table, so it joins the key apart from the
  // item's row; recolouring a skin then changes the recipe too.
  if (d.slot == 1) k += "\nskin=" + content.ColorLabel(d.colorId);
  // Added only when the global is set; without it the key stays as it was.
  if (auto hs = content.GlobalInt("handSmall")) k += "\nhand=" + std::to_string(*hs);
  return k;
}

// Hair in thumbnails wears one warm mid colour so every style reads clearly.
Color DefaultHair(const Content& content, const Style& style) {
  (void)content;
  return Hex(style.doll.value("thumbHair", std::string("c98a5e")));
}

Color DefaultSkin(const Content& content, const Style& style) {
  // The default body's own colour label wins. An unset global, an unknown id or an empty label
  // falls through to the first skin of the palette.
  if (auto id = content.GlobalInt("DefaultBodyID"))
    if (const DressItem* b = content.FindDress(*id)) {
      std::string l = content.ColorLabel(b->colorId);
      if (!l.empty()) return Hex(l);
    }
  // Nothing stands behind this fallback, so the palette needs at least one skin string.
  return Hex(style.palette["skins"][0].get<std::string>());
}

// The "nothing in this slot" entry: a soft circle with a slash.
void DrawNoneIcon(cairo_t* cr, double size) {
  // For size 160 the centre is 80 and the radius 48; the slash ends 33.6 away on both axes, about
  // 47.5 from the centre, so it just meets the ring.
  double c = size / 2, r = size * 0.3;
  cairo_new_sub_path(cr);
  cairo_arc(cr, c, c, r, 0, 2 * M_PI);
  Line(cr, Hex("e3a6c0"), size * 0.07);
  cairo_move_to(cr, c - r * 0.7, c + r * 0.7);
  cairo_line_to(cr, c + r * 0.7, c - r * 0.7);
  Line(cr, Hex("e3a6c0"), size * 0.07);
}

}  // namespace

void AddDressJobs(const Content& content, const Style& style, std::vector<Job>& jobs) {
  const int W = DollWidth(style), H = DollHeight(style);
  const int T = static_cast<int>(style.D("thumbSize", nullptr, 160));
  Color hair = DefaultHair(content, style), skin = DefaultSkin(content, style);
  // Thumbnails wear the default hair and skin, so these colours belong in their key; the layer
  // jobs do without them.
  std::string tints = "hair=" + std::to_string(hair.r) + std::to_string(hair.g) + std::to_string(hair.b) +
                      " skin=" + std::to_string(skin.r) + std::to_string(skin.g) + std::to_string(skin.b);
  for (const DressItem& d : content.dress) {
    auto path = content.dressPath.find(d.slot);
    // The slot's deleteId marks its "nothing" entry. Slot 1 is exempt, so a body is drawn even
    // when its id matches.
    bool isNone = path != content.dressPath.end() && path->second.deleteId == d.id && d.slot != 1;
    Look look = ResolveLook(content, style, d);
    std::string key = RowKey(d, look, style, content);
    std::string id = std::to_string(d.id);
    const Content* C = &content;
    const Style* S = &style;
    if (!isNone) {
      auto addLayer = [&](const std::string& name, Layer layer, int frame) {
        jobs.push_back({"item/" + name, name, W, H, true, key + "\nlayer=" + std::to_string(static_cast<int>(layer)) + " frame=" + std::to_string(frame),
                        [C, S, d, look, layer, frame](cairo_t* cr) { DrawDressItem(cr, *S, *C, d, look, layer, frame); }});
      };
      addLayer(id, Layer::Main, 0);
      if (HasLightOverlay(d)) addLayer(id + "light", Layer::Light, 0);
      if (HasLineOverlay(content, d)) addLayer(id + "line", Layer::Line, 0);
      // Frame 0 is the plain id added above; four frames add "_1" to "_3".
      if (d.aminType != 0)
        for (int k = 1; k < d.numFrames; ++k) addLayer(id + "_" + std::to_string(k), Layer::Main, k);
    }
    // An item without a thumbnail bundle keeps the layers already pushed.
    if (path == content.dressPath.end() || path->second.picName.empty()) continue;
    // Thumbnail: the slot's fixed region of the doll canvas, fitted into a square.
    double rx = 0, ry = 0, rw = W, rh = H;
    if (style.doll.contains("thumbRegions")) {
      const auto& regions = style.doll["thumbRegions"];
      std::string s = std::to_string(d.slot);
      // A region counts only as exactly four values, x, y, width and height; otherwise the whole
      // canvas is shown.
      if (regions.contains(s) && regions[s].is_array() && regions[s].size() == 4) {
        rx = regions[s][0].get<double>(), ry = regions[s][1].get<double>();
        rw = regions[s][2].get<double>(), rh = regions[s][3].get<double>();
      }
    }
    jobs.push_back({"thumb/" + path->second.picName, id, T, T, false, key + "\nthumb " + tints + " region=" + std::to_string(rx) + "," + std::to_string(ry) + "," + std::to_string(rw) + "," + std::to_string(rh),
                    [C, S, d, look, isNone, rx, ry, rw, rh, T, W, H, hair, skin](cairo_t* cr) mutable {
                      if (isNone) {
                        DrawNoneIcon(cr, T);
                        return;
                      }
                      // Accessories vary in place and size: frame each by its own
                      // visible box (squared, with a margin) instead of a fixed region.
                      if (d.slot >= 12) {
                        // The probe is drawn unscaled at full doll size, so the box found is in
                        // the same coordinates as the fixed regions.
                        Canvas probe(W, H);
                        DrawOutfit(probe.cr(), W, H, *S, *C, {d.id}, hair, skin);
                        Rect box = VisibleBox(probe.data(), W, H, probe.stride());
                        // A 100 x 60 box gives a side of 120, centred on the box.
                        double side = std::max(box.w, box.h) * 1.12 + 8;
                        rx = box.x + box.w / 2.0 - side / 2, ry = box.y + box.h / 2.0 - side / 2;
                        rw = rh = side;
                      }
                      // Leaves 6 pixels free on each side: with T at 160, a 740 x 1480 region is
                      // scaled by 0.1.
                      double scale = std::min((T - 12) / rw, (T - 12) / rh);
                      cairo_translate(cr, T / 2.0, T / 2.0);
                      cairo_scale(cr, scale, scale);
                      cairo_translate(cr, -(rx + rw / 2), -(ry + rh / 2));
                      // Face parts are shown on a pale face disc so they read at a glance.
                      if (d.slot >= 4 && d.slot <= 6) {
                        Ellipse(cr, rx + rw / 2, ry + rh / 2, rw * 0.55, rh * 0.62);
                        SetColor(cr, WithAlpha(skin, 0.9));
                        cairo_fill(cr);
                      }
                      DrawOutfit(cr, T, T, *S, *C, {d.id}, hair, skin);
                    }});
  }
}

}  // namespace artgen
