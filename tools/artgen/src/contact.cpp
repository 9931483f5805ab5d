/*
 * Turns generated sprite bundles back into pictures for looking at. WriteContactSheets first
 * decodes the bundle files of both families into a map by bundle name, and the sheets then point
 * into that map, so it must outlive them and stay unchanged. WriteSheet lays cells out in a grid
 * and draws sprites through PlaceNative at their trim offset. The last step picks random outfits
 * and stacks the same sprites, tinting hair and hand overlays on the way. The first read, decode
 * or write that fails ends the run with false, leaving the sheets already written.
 */
#include "tools/artgen/src/contact.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/base/bundle.h"
#include "tools/artgen/src/doll.h"
#include "tools/artgen/src/gfx.h"
#include "tools/artgen/src/image.h"
#include "tools/artgen/src/rng.h"

namespace fs = std::filesystem;

namespace artgen {
namespace {

struct Loaded {
  std::string name;
  RgbaImage img;
  int nativeW = 0, nativeH = 0, trimX = 0, trimY = 0;
};

// Appends the file's sprites to `out` in index order. A bundle that does not parse or a PNG that
// does not decode ends the load, with the path (and sprite name) put before the reason; sprites
// decoded before that stay in `out`.
bool LoadBundle(const std::string& path, std::vector<Loaded>& out, std::string* error) {
  std::vector<uint8_t> file;
  if (!engine::ReadWholeFile(path, file, error)) return false;
  std::string why;
  auto index = engine::BundleIndex::Parse(file, &why);
  if (!index) {
    if (error) *error = path + ": " + why;
    return false;
  }
  for (const auto& e : index->entries()) {
    Loaded l;
    l.name = e.name;
    std::vector<uint8_t> png(file.begin() + e.offset, file.begin() + e.offset + e.length);
    if (!DecodePng(png, l.img, &why)) {
      if (error) *error = path + " / " + e.name + ": " + why;
      return false;
    }
    l.nativeW = e.nativeWidth, l.nativeH = e.nativeHeight, l.trimX = e.trimX, l.trimY = e.trimY;
    out.push_back(std::move(l));
  }
  return true;
}

// A cairo surface holding the sprite's pixels multiplied by `tint`.
cairo_surface_t* ToSurface(const RgbaImage& img, Color tint = {1, 1, 1, 1}) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.width, img.height);
  cairo_surface_flush(s);
  uint8_t* d = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
      uint8_t* q = d + y * stride + x * 4;
      double a = p[3] / 255.0;
      // Cairo's ARGB32 wants colour already multiplied by alpha, stored as blue, green, red, alpha
      // on a little-endian machine. A red of 255 at alpha 128 with tint 0.5 becomes 255 * 0.5 *
      // 128 / 255 = 64. The tint's own alpha is not applied.
      q[0] = static_cast<uint8_t>(std::lround(p[2] * tint.b * a));
      q[1] = static_cast<uint8_t>(std::lround(p[1] * tint.g * a));
      q[2] = static_cast<uint8_t>(std::lround(p[0] * tint.r * a));
      q[3] = p[3];
    }
  cairo_surface_mark_dirty(s);
  return s;
}

// Draws a sprite at native size with its trim offset: where the game puts it.
void PlaceNative(cairo_t* cr, const Loaded& l, double x, double y, Color tint = {1, 1, 1, 1}) {
  cairo_surface_t* s = ToSurface(l.img, tint);
  // The context keeps its own reference to the surface, so it can be released right after
  // painting.
  cairo_set_source_surface(cr, s, x + l.trimX, y + l.trimY);
  cairo_paint(cr);
  cairo_surface_destroy(s);
}

void Checker(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  SetColor(cr, Hex("f4f0f4"));
  cairo_paint(cr);
  // Each second row starts one square further right, and the clip cuts squares that overhang the
  // edges.
  for (double yy = y; yy < y + h; yy += 16)
    for (double xx = x + (static_cast<int>((yy - y) / 16) % 2) * 16; xx < x + w; xx += 32) cairo_rectangle(cr, xx, yy, 16, 16);
  SetColor(cr, Hex("e6e0e8"));
  cairo_fill(cr);
  cairo_restore(cr);
}

struct Cell {
  std::string label;
  std::vector<const Loaded*> layers;  // drawn at native size, scaled to fit
};

bool WriteSheet(const std::string& path, const std::string& title, const std::vector<Cell>& cells, int cellW, int cellH,
                std::string* error) {
  // As many columns as fit in 2400 pixels, but no more than there are cells and at least one, so
  // an empty sheet cannot divide by zero below. Cells 180 wide take 192 with padding, giving 12
  // columns; 30 cells then need 3 rows.
  const int cols = std::max(1, std::min<int>(static_cast<int>(cells.size()), 2400 / (cellW + 12)));
  const int rows = (static_cast<int>(cells.size()) + cols - 1) / cols;
  const int labelH = 34, pad = 12, head = 60;
  int W = cols * (cellW + pad) + pad, H = head + rows * (cellH + labelH + pad) + pad;
  Canvas c(W, H);
  cairo_t* cr = c.cr();
  SetColor(cr, Hex("ffffff"));
  cairo_paint(cr);
  Text(cr, title, pad, 30, 28, Hex("6b3f5c"), Align::Left);
  for (size_t i = 0; i < cells.size(); ++i) {
    int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
    double x = pad + col * (cellW + pad), y = head + row * (cellH + labelH + pad);
    Checker(cr, x, y, cellW, cellH);
    const auto& cell = cells[i];
    if (!cell.layers.empty()) {
      // The first layer's native size is the frame for the whole cell. The smaller ratio keeps the
      // picture inside: 600 by 1100 in a 165 by 300 cell scales by min(0.275, 0.273).
      double nw = cell.layers[0]->nativeW, nh = cell.layers[0]->nativeH;
      double s = std::min(cellW / nw, cellH / nh);
      cairo_save(cr);
      cairo_rectangle(cr, x, y, cellW, cellH);
      cairo_clip(cr);
      cairo_translate(cr, x + (cellW - nw * s) / 2, y + (cellH - nh * s) / 2);
      cairo_scale(cr, s, s);
      for (const Loaded* l : cell.layers) PlaceNative(cr, *l, 0, 0);
      cairo_restore(cr);
    }
    std::string label = cell.label;
    // A long label shrinks a step at a time down to size 10; below that it may overhang the cell.
    double size = 20;
    while (size > 10 && TextWidth(cr, label, size, false) > cellW) size -= 1;
    Text(cr, label, x + cellW / 2, y + cellH + labelH / 2, size, Hex("5d5466"), Align::Center, false);
  }
  std::vector<uint8_t> png = EncodePng(c.data(), c.stride(), {0, 0, W, H}, 6);
  return engine::WriteWholeFileAtomic(path, png, error);
}

std::string SafeName(std::string s) {
  for (char& ch : s)
    if (ch == '/') ch = '_';
  return s;
}

}  // namespace

bool WriteContactSheets(const Content& content, const Style& style, const std::string& streamingDir,
                        const std::string& outDir, uint64_t seed, std::string* error) {
  std::error_code ec;
  fs::create_directories(outDir, ec);
  // Every bundle file under streaming, by bundle name.
  std::map<std::string, std::vector<Loaded>> bundles;
  for (const char* family : {"thumb", "item"}) {
    fs::path dir = fs::path(streamingDir) / family;
    if (!fs::exists(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.path().extension() != ".bytes") continue;
      std::string name = std::string(family) + "/" + entry.path().stem().string();
      if (!LoadBundle(entry.path().string(), bundles[name], error)) return false;
    }
  }
  // Sheets of the shared bundles: one per bundle.
  for (const auto& [name, sprites] : bundles) {
    if (name.rfind("thumb/", 0) != 0) continue;
    std::vector<Cell> cells;
    int maxW = 0, maxH = 0;
    for (const auto& s : sprites) {
      // Cells keep addresses of sprites inside `bundles`, which is why the whole map is loaded
      // before the first sheet.
      cells.push_back({s.name, {&s}});
      maxW = std::max(maxW, s.nativeW), maxH = std::max(maxH, s.nativeH);
    }
    int cw = 180, ch = 180;
    if (maxW > 600 || maxH > 600) cw = 270, ch = 480;
    if (!WriteSheet(outDir + "/" + SafeName(name) + ".png", name + " (" + std::to_string(sprites.size()) + ")", cells,
                    cw, ch, error))
      return false;
  }
  // Every one-sprite item bundle also gets its own small sheet under item/,
  // so each bundle can be looked at alone.
  fs::create_directories(outDir + "/item", ec);
  for (const auto& [name, sprites] : bundles) {
    if (name.rfind("item/", 0) != 0) continue;
    std::vector<Cell> cells;
    for (const auto& sp : sprites) cells.push_back({sp.name, {&sp}});
    bool tall = !sprites.empty() && sprites[0].nativeH > sprites[0].nativeW;
    if (!WriteSheet(outDir + "/item/" + name.substr(5) + ".png", name, cells, tall ? 165 : 270, tall ? 300 : 300, error))
      return false;
  }
  // Item bundles, one sheet per dress slot / room category / other range.
  std::map<std::string, std::vector<Cell>> groups;
  for (const auto& [name, sprites] : bundles) {
    if (name.rfind("item/", 0) != 0) continue;
    std::string n = name.substr(5);
    // The number in the bundle name chooses the sheet: 4012 gives slot-04, 103500 gives room-3,
    // and 900000 upwards gives loading. Text without leading digits reads as 0 and lands in
    // slot-00.
    long id = std::strtol(n.c_str(), nullptr, 10);
    std::string group;
    if (id >= 900000) group = "loading";
    else if (id >= 100000) group = "room-" + std::to_string((id - 100000) / 1000);
    else group = "slot-" + std::string(id / 1000 < 10 ? "0" : "") + std::to_string(id / 1000);
    for (const auto& s : sprites) groups[group].push_back({s.name, {&s}});
  }
  for (auto& [group, cells] : groups) {
    std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.label < b.label; });
    bool doll = group.rfind("slot-", 0) == 0;
    if (!WriteSheet(outDir + "/items-" + group + ".png", "item/* " + group + " (" + std::to_string(cells.size()) + ")",
                    cells, doll ? 165 : 270, doll ? 300 : 480, error))
      return false;
  }

  // Four random outfits stacked from the bundles as the game does.
  SplitMix64 rng{seed};
  std::map<int, std::vector<const DressItem*>> bySlot;
  for (const auto& d : content.dress) {
    auto p = content.dressPath.find(d.slot);
    // Leaves out the item that its slot's dress path names as the delete entry, except in slot 1,
    // where it stays in the draw.
    if (p != content.dressPath.end() && p->second.deleteId == d.id && d.slot != 1) continue;
    bySlot[d.slot].push_back(&d);
  }
  std::vector<std::string> hairs;
  for (const auto& c : content.colors)
    if (c.type == 0) hairs.push_back(c.label);
  if (hairs.empty()) hairs.push_back("9b6b4f");
  const int W = DollWidth(style), H = DollHeight(style);
  Canvas sheet(4 * W + 50, H + 20);
  cairo_t* cr = sheet.cr();
  SetColor(cr, Hex("fff4f8"));
  cairo_paint(cr);
  auto sprite = [&](const std::string& name) -> const Loaded* {
    auto it = bundles.find("item/" + name);
    if (it == bundles.end() || it->second.empty()) return nullptr;
    return &it->second[0];
  };
  for (int k = 0; k < 4; ++k) {
    double ox = 10 + k * (W + 10), oy = 10;
    cairo_save(cr);
    RoundRect(cr, ox, oy, W, H, 40);
    cairo_clip(cr);
    FillVGrad(cr, Hex("fdf0ff"), Hex("ffe6ee"), oy, oy + H);
    cairo_new_path(cr);
    cairo_restore(cr);
    // worn table keyed by small type: a later pick replaces an earlier one of
    // the same small type, as in the studio
    std::map<int, const DressItem*> worn;
    for (const auto& [slot, items] : bySlot) {
      // Slots 1 to 6, when they have items, are dressed on all four dolls; the others are left out
      // when a draw from 100 is below 35. The slot test comes first, so no number is drawn for
      // those six, and changing it shifts the random sequence.
      if (slot != 1 && slot != 4 && slot != 5 && slot != 6 && slot != 2 && slot != 3 && rng.Int(100) < 35) continue;
      const DressItem* d = items[static_cast<size_t>(rng.Int(static_cast<int>(items.size())))];
      worn[d->small] = d;
    }
    std::vector<const DressItem*> order;
    for (auto& [s, d] : worn) order.push_back(d);
    // The map hands items over in order of small type, and the stable sort keeps that order among
    // items of equal layer.
    std::stable_sort(order.begin(), order.end(), [](const DressItem* a, const DressItem* b) { return a->layer < b->layer; });
    Color hair = Hex(hairs[static_cast<size_t>(rng.Int(static_cast<int>(hairs.size())))]);
    Color body = Hex("ffffff");
    for (const DressItem* d : order)
      if (d->slot == 1) body = Hex(content.ColorLabel(d->colorId).empty() ? "ffffff" : content.ColorLabel(d->colorId));
    for (const DressItem* d : order) {
      std::string id = std::to_string(d->id);
      const Loaded* main = sprite(id);
      if (!main) continue;
      // Hair pictures are tinted with the picked hair colour, while the light overlay goes on top
      // untinted; the line overlay takes the body colour found above, or white when slot 1 has no
      // label.
      bool isHair = d->slot == 2 || d->slot == 3;
      PlaceNative(cr, *main, ox, oy, isHair ? hair : Color{1, 1, 1, 1});
      if (isHair)
        if (const Loaded* l = sprite(id + "light")) PlaceNative(cr, *l, ox, oy);
      if (HasLineOverlay(content, *d))
        if (const Loaded* l = sprite(id + "line")) PlaceNative(cr, *l, ox, oy, body);
    }
  }
  std::vector<uint8_t> png = EncodePng(sheet.data(), sheet.stride(), {0, 0, sheet.width(), sheet.height()}, 6);
  return engine::WriteWholeFileAtomic(outDir + "/outfits.png", png, error);
}

}  // namespace artgen
