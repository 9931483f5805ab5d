// Room items (backgrounds, decorations, speech bubbles, word stickers) with
// their thumbnails, the loading backgrounds, the weekly wish backgrounds and
// the suit cards of the collection book.
#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <cmath>
#include <set>

#include "tools/artgen/src/catalog.h"
#include "tools/artgen/src/catalog_util.h"
#include "tools/artgen/src/doll.h"
#include "tools/artgen/src/icons.h"
#include "tools/artgen/src/room_deco.h"
#include "tools/artgen/src/room_scenes.h"

namespace artgen {
namespace {

// A look that is no object, a missing key and a value of another type all give an empty string, so
// callers need no type checks of their own.
std::string LookString(const nlohmann::json& look, const char* key) {
  if (look.is_object() && look.contains(key) && look[key].is_string()) return look[key].get<std::string>();
  return {};
}

// Tries "palette" and then "colors" at the given index, and draws a random pastel when neither has
// a string there. With one palette entry, index 1 moves on to the second of "colors".
Color LookColor(const Style& style, const nlohmann::json& look, int index, Rand& r) {
  if (look.is_object()) {
    for (const char* key : {"palette", "colors"})
      if (look.contains(key) && look[key].is_array() && static_cast<int>(look[key].size()) > index && look[key][index].is_string())
        return style.C(look[key][index].get<std::string>());
  }
  // The random source advances only here, so a second colour's pastel depends on whether the first
  // one needed a draw as well. The pastel list must not be empty.
  const auto& p = style.palette["pastels"];
  return style.C(p[static_cast<size_t>(r.Int(static_cast<int>(p.size())))].get<std::string>());
}

// A name without an alias comes back unchanged, so the caller still has to check that it is a
// known one.
std::string Canonical(const std::string& style, const std::map<std::string, std::string>& aliases) {
  auto it = aliases.find(style);
  return it == aliases.end() ? style : it->second;
}

// Four puffs in one path, filled once, so their overlaps do not turn more opaque. For s = 100 they
// sit at -105, -35, 35 and 105 from x, the second and fourth raised by 30.
void Cloud(cairo_t* cr, double x, double y, double s, double a) {
  for (int k = 0; k < 4; ++k) Ellipse(cr, x + (k - 1.5) * s * 0.7, y - (k % 2) * s * 0.3, s * 0.6, s * 0.45);
  SetColor(cr, WithAlpha(Hex("ffffff"), a));
  cairo_fill(cr);
}

// Fallback texts for word stickers that have neither a text nor a known style, picked by the
// item's position in its category.
const std::vector<std::string>& Words() {
  static const std::vector<std::string> w = {"Cute!", "Hello!", "Love", "WOW", "Yay!", "BFF", "OMG", "Happy",
                                             "Sweet", "Cool!", "LOL", "Smile", "Hi~", "Pretty", "Party!", "Dream"};
  return w;
}

// ---- Suits --------------------------------------------------------------------

// The items to show a suit on the mannequin: the suit's own items, plus the
// default body and a face and hair where the suit brings none.
std::vector<int> MannequinItems(const Content& content, const std::vector<int>& suit, uint64_t variety) {
  std::vector<int> ids = suit;
  // Ids that are no dress item mark no slot as taken.
  std::set<int> slots;
  for (int id : suit)
    if (const DressItem* d = content.FindDress(id)) slots.insert(d->slot);
  // First real item of a slot, or -1. The slot's "nothing" entry is passed over, except for slot
  // 1, where a body is needed in any case.
  auto firstOf = [&](int slot) -> int {
    auto p = content.dressPath.find(slot);
    for (const auto& d : content.dress)
      if (d.slot == slot && (p == content.dressPath.end() || d.id != p->second.deleteId || slot == 1)) return d.id;
    return -1;
  };
  if (!slots.count(1)) {
    // The lookup below also drops the -1 of an empty body slot and a DefaultBodyID that matches no
    // item.
    int body = content.GlobalInt("DefaultBodyID").value_or(firstOf(1));
    if (content.FindDress(body)) ids.push_back(body);
  }
  for (int slot : {4, 5, 6})
    if (!slots.count(slot) && firstOf(slot) >= 0) ids.push_back(firstOf(slot));
  // Hair the suit does not bring is picked by the suit, so the cards differ.
  auto pickOf = [&](int slot) -> int {
    // Collects the real items of the slot and takes one by remainder: with three of them, variety
    // 65 gives index 2. The emptiness test keeps the remainder from dividing by zero.
    auto p = content.dressPath.find(slot);
    std::vector<int> all;
    for (const auto& d : content.dress)
      if (d.slot == slot && (p == content.dressPath.end() || d.id != p->second.deleteId)) all.push_back(d.id);
    return all.empty() ? -1 : all[static_cast<size_t>(variety % all.size())];
  };
  if (!slots.count(2) && pickOf(2) >= 0) ids.push_back(pickOf(2));
  if (!slots.count(3) && pickOf(3) >= 0) ids.push_back(pickOf(3));
  return ids;
}

// Takes the first body in the list that has a colour label, so a body brought by the suit comes
// before the default one, which is appended later. A fixed pale tone stands in when there is none.
Color BodyColorOf(const Content& content, const std::vector<int>& ids) {
  for (int id : ids)
    if (const DressItem* d = content.FindDress(id))
      if (d->slot == 1 && !content.ColorLabel(d->colorId).empty()) return Hex(content.ColorLabel(d->colorId));
  return Hex("fde7d6");
}

// Slots below 7 are passed over, so body, hair and face do not set the colour of a card. The first
// piece of clothing in the suit's order decides.
Color SuitColor(const Content& content, const Style& style, const std::vector<int>& items) {
  for (int id : items)
    if (const DressItem* d = content.FindDress(id))
      if (d->slot >= 7) return ResolveLook(content, style, *d).colors[0];
  return Hex("ffb7cf");
}

// Text of the items' rows and looks, for use in a recipe key. Ids found in neither table add
// nothing.
std::string ItemsKey(const Content& content, const std::vector<int>& ids) {
  std::string k;
  for (int id : ids) {
    if (const DressItem* d = content.FindDress(id)) k += d->row.dump() + d->look.dump();
    if (const RoomItem* r = content.FindRoom(id)) k += r->row.dump() + r->look.dump();
  }
  // A mannequin's hair is picked from the whole swatch list, so a change to one label can alter a
  // suit that never names that colour.
  for (const auto& c : content.colors) k += c.label;
  return k;
}

// A room item's thumbnail: the picture fitted into a T x T square (a
// background fills a rounded square instead).
void AddThumb(std::vector<Job>& jobs, const std::string& bundle, const std::string& name, int T, int w, int h,
              const std::string& key, std::function<void(cairo_t*)> draw, bool bg) {
  AddJob(jobs, bundle, name, T, T, key, [draw = std::move(draw), w, h, T, bg](cairo_t* cr) {
    // A background covers the square and the rest fits inside it. With T at 160, a 1080 x 1920
    // background takes 152/1080, about 0.14, and overflows in height; a 380 x 160 sticker takes
    // 144/380, about 0.38.
    double s = bg ? std::max((T - 8.0) / w, (T - 8.0) / h) : std::min((T - 16.0) / w, (T - 16.0) / h);
    cairo_save(cr);
    if (bg) {
      // Clipped before scaling, so the corner radius stays 22 thumbnail pixels whatever the size
      // of the picture.
      RoundRect(cr, 4, 4, T - 8, T - 8, 22);
      cairo_clip(cr);
    }
    // Moves the picture's centre onto the square's centre; the scaling has to sit between the two
    // shifts.
    cairo_translate(cr, T / 2.0, T / 2.0);
    cairo_scale(cr, s, s);
    cairo_translate(cr, -w / 2.0, -h / 2.0);
    draw(cr);
    cairo_restore(cr);
    if (bg) {
      // Drawn after the restore has lifted the clip, which would otherwise cut off the outer half
      // of the rim.
      RoundRect(cr, 4, 4, T - 8, T - 8, 22);
      Line(cr, Hex("ffffff"), 4);
    }
  });
}

}  // namespace

// Draws a dressed mannequin scaled so the doll canvas height fits `h`, centred at x.
void DrawMannequin(cairo_t* cr, int canvasW, int canvasH, const Style& style, const Content& content,
                   const std::vector<int>& suit, double cx, double top, double h, const Color* hairOverride) {
  // An order-dependent hash of the ids: suit {2, 3} gives 2 * 31 + 3 = 65. It picks hair and hair
  // colour, so a suit looks the same wherever it is drawn without an override. Unsigned overflow
  // simply wraps.
  uint64_t variety = 0;
  for (int id : suit) variety = variety * 31 + static_cast<uint64_t>(id);
  std::vector<int> ids = MannequinItems(content, suit, variety);
  // hair colour: one of the swatches, picked by the suit as well; not the
  // white or the grey ones, which on a suit's picture read as hair left uncoloured
  std::vector<std::string> swatches;
  for (const auto& c : content.colors) {
    if (c.type != 0 || c.label.empty()) continue;
    const Color k = Hex(c.label);
    // Greys and white have nearly equal channels, so a small spread gives them away: "808080" has
    // a spread of 0.
    const double hi = std::max({k.r, k.g, k.b}), lo = std::min({k.r, k.g, k.b});
    if (hi - lo < 0.08) continue;
    swatches.push_back(c.label);
  }
  // The override comes first, then a swatch, then the style's colour when no swatch is left.
  // Dividing by 7 keeps the colour from moving in step with the hair style: for variety 65 and
  // five entries in both lists, the style is index 0 and the colour index 4.
  Color hair = hairOverride ? *hairOverride
               : swatches.empty() ? Hex(style.doll.value("mannequinHair", std::string("9b6b4f")))
                                  : Hex(swatches[static_cast<size_t>((variety / 7) % swatches.size())]);
  // Only the height sets the scale; the width follows from the doll's proportions and is centred
  // on cx.
  double s = h / DollHeight(style);
  cairo_save(cr);
  cairo_translate(cr, cx - DollWidth(style) * s / 2, top);
  cairo_scale(cr, s, s);
  DrawOutfit(cr, canvasW, canvasH, style, content, ids, hair, BodyColorOf(content, ids));
  cairo_restore(cr);
}


// Adds the room item pictures, then the loading backgrounds, then the wish backgrounds.
// AddSuitJobs looks up the item jobs made here in the same list, so this has to run before it.
void AddRoomJobs(const Content& content, const Style& style, std::vector<Job>& jobs) {
  const std::string base = "room|" + style.hash;
  // Reads a size from the style's "ui" part: a plain number when sub is null, otherwise a field of
  // an object. The fallback covers a missing entry or one of the wrong shape.
  auto ui = [&](const char* k, const char* sub, int fb) {
    if (!style.ui.contains(k)) return fb;
    const auto& v = style.ui[k];
    if (!sub) return v.is_number() ? v.get<int>() : fb;
    return v.is_object() && v.contains(sub) ? v[sub].get<int>() : fb;
  };
  const int BW = ui("background", "width", 1080), BH = ui("background", "height", 1920);
  const int T = static_cast<int>(style.D("thumbSize", nullptr, 160));
  std::map<int, int> indexInCategory;
  for (const RoomItem& item : content.room) {
    // Position among the items of the same category, in table order. It picks a theme, kind, shape
    // or word for items whose look names none.
    int n = indexInCategory[item.category]++;
    // Seeded by the id, so the fallback pastels do not depend on where the item stands in the
    // table.
    Rand r(static_cast<uint64_t>(item.id) * 2654435761ULL);
    // The order matters: when both colours are missing, c takes the first draw of r and c2 the
    // second.
    Color c = LookColor(style, item.look, 0, r), c2 = LookColor(style, item.look, 1, r);
    std::string key = base + item.row.dump() + item.look.dump();
    std::string id = std::to_string(item.id);
    std::string kind = LookString(item.look, "kind");
    auto pathIt = content.roomPath.find(item.category);
    // An empty name means no thumbnail and is tested as such below.
    std::string thumbBundle = pathIt != content.roomPath.end() && !pathIt->second.picName.empty() ? "thumb/" + pathIt->second.picName : "";
    std::function<void(cairo_t*)> draw;
    int w = 0, h = 0;
    bool trim = true;
    uint64_t seed = static_cast<uint64_t>(item.id);
    switch (item.category) {
      case 2: {
        static const std::map<std::string, std::string> bgAlias = {{"night-sky", "night"}, {"candy-shop", "candy"}, {"cloud-palace", "cloudpalace"}};
        kind = Canonical(LookString(item.look, "style"), bgAlias);
        const auto& themes = BgThemes();
        // An unknown style takes the theme at the item's position, wrapping round at the end of
        // the list.
        std::string theme = std::find(themes.begin(), themes.end(), kind) != themes.end() ? kind : themes[static_cast<size_t>(n) % themes.size()];
        // The first run through the themes stays untinted; later items are tinted, so that
        // repeated themes differ. With ten themes, the item at position 12 would fall back to
        // theme 2 with its own colour.
        Color tint = n >= static_cast<int>(themes.size()) ? c : Hex("ffffff");
        w = BW, h = BH, trim = false;
        draw = [BW, BH, theme, tint, seed](cairo_t* cr) { DrawRoomBg(cr, BW, BH, theme, tint, seed); };
        break;
      }
      case 3: {
        static const std::map<std::string, std::string> decoAlias = {{"teddy-bear", "teddy"}, {"flower-vase", "vase"}, {"gift-box", "gift"},
                                                                     {"moon", "moonlamp"}, {"umbrella-stand", "umbrellastand"},
                                                                     {"castle-tower", "castletower"}, {"star-lights", "starlights"}};
        kind = Canonical(LookString(item.look, "style"), decoAlias);
        const auto& kinds = DecoKinds();
        std::string k = std::find(kinds.begin(), kinds.end(), kind) != kinds.end() ? kind : kinds[static_cast<size_t>(n) % kinds.size()];
        int S = ui("decoration", nullptr, 300);
        w = h = S;
        draw = [S, k, c, c2](cairo_t* cr) { DrawDecoration(cr, k, S, c, c2); };
        break;
      }
      case 4: {
        w = ui("bubble", "width", 420), h = ui("bubble", "height", 300);
        int bw = w, bh = h;
        static const std::vector<std::string> shapes = {"round", "cloud", "heart", "thought", "shout", "star", "square", "scroll", "flower", "crown"};
        std::string st = LookString(item.look, "style");
        // The number handed to DrawBubble is the place in the list above, "heart" being 2, so the
        // list's order must match the shapes drawn there. An unknown style passes the position
        // itself, not wrapped.
        int shape = n;
        for (size_t i = 0; i < shapes.size(); ++i)
          if (shapes[i] == st) shape = static_cast<int>(i);
        draw = [shape, bw, bh, c, c2](cairo_t* cr) { DrawBubble(cr, shape, bw, bh, c, c2); };
        break;
      }
      case 5: {
        // One picture per language the game speaks: "<ID>" in English,
        // "<ID>_cn" in Simplified and "<ID>_tw" in Traditional Chinese.
        struct Words3 {
          const char* en;
          const char* cn;
          const char* tw;
        };
        static const std::map<std::string, Words3> words = {
            {"hello", {"Hello!", "你好！", "你好！"}},      {"wow", {"WOW!", "哇！", "哇！"}},
            {"love", {"Love", "爱你", "愛你"}},              {"cute", {"Cute!", "好可爱", "好可愛"}},
            {"party", {"Party!", "派对！", "派對！"}},      {"yay", {"Yay!", "耶！", "耶！"}},
            {"omg", {"OMG", "天哪！", "天哪！"}},            {"hi", {"Hi~", "嗨~", "嗨~"}},
            {"sweet", {"Sweet", "甜甜的", "甜甜的"}},        {"cool", {"Cool!", "好酷！", "好酷！"}},
            {"best-friends", {"BFF", "好闺蜜", "好閨蜜"}}, {"happy-day", {"Happy Day", "开心每一天", "開心每一天"}}};
        auto wt = words.find(LookString(item.look, "style"));
        std::string en = LookString(item.look, "text");
        // The look's own text replaces just the English word. A "love" sticker with the text
        // "Kiss" still gets the table's Chinese words, while an unknown style uses the English
        // text in all three pictures.
        if (en.empty()) en = wt != words.end() ? wt->second.en : Words()[static_cast<size_t>(n) % Words().size()];
        const std::string cn = wt != words.end() ? wt->second.cn : en;
        const std::string tw = wt != words.end() ? wt->second.tw : en;
        w = ui("word", "width", 380), h = ui("word", "height", 160);
        const int ww = w, wh = h;
        // Returns a draw function that owns a copy of its text, since the job outlives the strings
        // of this case.
        auto sticker = [ww, wh, c](std::string text) {
          return [ww, wh, text = std::move(text), c](cairo_t* cr) { DrawWordSticker(cr, text, ww, wh, c); };
        };
        draw = sticker(en);
        // Only the two Chinese pictures are added here; the English one goes through the shared
        // code after the switch.
        for (const auto& [suffix, text] : {std::pair<std::string, std::string>{"_cn", cn}, {"_tw", tw}}) {
          const std::string name = id + suffix;
          auto local = sticker(text);
          // The text is part of the key, so changing a translation changes the recipe.
          AddJob(jobs, "item/" + name, name, w, h, key + suffix + text, local, trim);
          if (!thumbBundle.empty()) AddThumb(jobs, thumbBundle, name, T, w, h, key + suffix + text + "thumb", local, false);
        }
        break;
      }
      default:
        break;
    }
    // Categories without a case leave draw empty and produce no job.
    if (!draw) continue;
    AddJob(jobs, "item/" + id, id, w, h, key, draw, trim);
    if (thumbBundle.empty()) continue;
    AddThumb(jobs, thumbBundle, id, T, w, h, key + "thumb", draw, item.category == 2);
  }

  // Loading backgrounds "item/<b>" for b from BGsmallID to BGbigId: a themed
  // scene with one of the book's suits on the doll.
  auto lo = content.GlobalInt("BGsmallID"), hi = content.GlobalInt("BGbigId");
  // Rows with isSuit 2 are made of room items and cannot be worn. The pointers refer into
  // content.books, which must not change while they are in use.
  std::vector<const BookRow*> dollSuits;
  for (const auto& b : content.books)
    if (b.isSuit != 2) dollSuits.push_back(&b);
  // Both ends must be set and in order, and the range may span at most 100 ids.
  if (lo && hi && *hi >= *lo && *hi - *lo < 100) {
    for (int b = *lo; b <= *hi; ++b) {
      int k = b - *lo;
      // Suits repeat when there are more backgrounds than suits. Without a suit the scene is drawn
      // with no doll.
      std::vector<int> suit = dollSuits.empty() ? std::vector<int>{} : dollSuits[static_cast<size_t>(k) % dollSuits.size()]->items;
      // Steps of five keep neighbours apart: with 12 themes the first four are 1, 6, 11 and 4.
      std::string theme = BgThemes()[static_cast<size_t>(k * 5 + 1) % BgThemes().size()];
      // a loading look's name picks its scene ("Dice Garden" -> garden)
      if (content.itemLooks.is_object() && content.itemLooks.contains("loading") && content.itemLooks["loading"].is_array())
        for (const auto& e : content.itemLooks["loading"]) {
          if (!e.is_object() || e.value("id", -1) != b) continue;
          std::string nm = e.value("name_en", std::string());
          // Lower case makes the word search ignore capitals. The cast to unsigned char is needed
          // because tolower is undefined for negative values, which bytes outside ASCII can have.
          for (char& ch : nm) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
          // There is no break, so the last matching word in this list wins: "Night Garden" becomes
          // "night", although "garden" matches as well.
          for (auto [word, th] : {std::pair{"room", "bedroom"}, {"garden", "garden"}, {"fountain", "cloudpalace"}, {"stage", "stage"},
                                  {"beach", "beach"}, {"night", "night"}, {"snow", "snow"}, {"castle", "castle"}})
            if (nm.find(word) != std::string::npos) theme = th;
        }
      const Content* C = &content;
      const Style* S = &style;
      std::string name = std::to_string(b);
      AddJob(jobs, "item/" + name, name, BW, BH, base + "loading" + name + theme + ItemsKey(content, suit),
             [C, S, BW, BH, theme, suit, k](cairo_t* cr) {
               DrawRoomBg(cr, BW, BH, theme, Hex("ffffff"), static_cast<uint64_t>(900 + k));
               // A white glow that fades outwards, to set the doll off from the scene.
               Ellipse(cr, BW / 2.0, BH * 0.5, BW * 0.42, BH * 0.3);
               FillRadial(cr, WithAlpha(Hex("ffffff"), 0.75), WithAlpha(Hex("ffffff"), 0), BW / 2.0, BH * 0.5, BW * 0.45);
               cairo_new_path(cr);
               // On a 1920 high canvas the doll starts at 384 and is about 1190 tall.
               if (!suit.empty()) DrawMannequin(cr, BW, BH, *S, *C, suit, BW / 2.0, BH * 0.2, BH * 0.62);
             }, false);
    }
  }

  // Weekly wish backgrounds: one per wish suit of either weekly pool.
  std::set<int> wish;
  // The set merges the lists, so a suit named in several of them gets one background.
  for (const char* key : {"wishweek1suit", "wishweek2suit"})
    for (int id : content.GlobalList(key)) wish.insert(id);
  for (int id : content.wishSuits) wish.insert(id);
  // The 200 is added to a configured height as well as to the default, which comes to 1300.
  const int WW = ui("windowBody", "width", 900), WH = ui("windowBody", "height", 1100) + 200;
  for (int id : wish) {
    std::vector<int> items;
    for (const auto& b : content.books)
      if (b.id == id) items = b.items;
    Color c = SuitColor(content, style, items);
    // A palette in the book's look overrides the colour derived from the clothes.
    for (const auto& b : content.books)
      if (b.id == id && b.look.is_object() && b.look.contains("palette") && b.look["palette"].is_array() && !b.look["palette"].empty() &&
          b.look["palette"][0].is_string())
        c = style.C(b.look["palette"][0].get<std::string>());
    std::string name = std::to_string(id);
    // The colour is put into the key by itself because ItemsKey does not cover the book's own
    // look, where the palette is kept.
    AddJob(jobs, "thumb/WeekBg", name, WW, WH, base + "weekbg" + name + ItemsKey(content, items) + std::to_string(c.r + c.g * 7 + c.b * 49), [WW, WH, c, id](cairo_t* cr) {
      DrawPanel(cr, 8, 8, WW - 16, WH - 24, 64, Lighter(c, 0.7), Lighter(c, 0.3), Darker(c, 0.2), 10);
      cairo_save(cr);
      // The same outline as the panel, so rays, clouds and twinkles stop at its rounded edge.
      RoundRect(cr, 8, 8, WW - 16, WH - 24, 64);
      cairo_clip(cr);
      // rays behind, an arch, clouds and twinkles
      for (int i = 0; i < 16; ++i) {
        // Sixteen wedges, 22.5 degrees apart and half as wide, leave equal gaps. Their radius is
        // the full height, enough to pass the corners: at 900 x 1300 the farthest is about 845
        // away.
        double a0 = i * M_PI / 8, a1 = a0 + M_PI / 16;
        cairo_move_to(cr, WW / 2.0, WH * 0.45);
        cairo_arc(cr, WW / 2.0, WH * 0.45, WH, a0, a1);
        cairo_close_path(cr);
      }
      SetColor(cr, WithAlpha(Hex("ffffff"), 0.22));
      cairo_fill(cr);
      cairo_new_sub_path(cr);
      // With y pointing down, pi to 2 pi runs over the top from left to right; the lines then drop
      // to the feet of the arch.
      cairo_arc(cr, WW / 2.0, WH * 0.42, WW * 0.36, M_PI, 2 * M_PI);
      cairo_line_to(cr, WW / 2.0 + WW * 0.36, WH * 0.8);
      cairo_line_to(cr, WW / 2.0 - WW * 0.36, WH * 0.8);
      cairo_close_path(cr);
      SetColor(cr, WithAlpha(Hex("ffffff"), 0.4));
      cairo_fill_preserve(cr);
      Line(cr, WithAlpha(Hex("ffffff"), 0.9), 10);
      // Seeded by the suit, so the scatter differs between suits. Clouds keep to the lower quarter
      // and twinkles to the upper 70 percent.
      Rand r(static_cast<uint64_t>(id) * 77);
      for (int i = 0; i < 5; ++i) Cloud(cr, r.Range(0, WW), WH * r.Range(0.75, 0.98), r.Range(70, 110), 0.9);
      for (int i = 0; i < 18; ++i) DrawTwinkle(cr, r.Range(0, WW), r.Range(0, WH * 0.7), r.Range(14, 34), Hex("ffffff"));
      cairo_restore(cr);
    });
  }
}

// Makes one card per suit for the book. The cards of room suits reuse draw functions found in
// jobs, so AddRoomJobs must have filled that list first.
void AddSuitJobs(const Content& content, const Style& style, std::vector<Job>& jobs) {
  const std::string base = "suit|" + style.hash;
  const int CW = static_cast<int>(style.D("suitCard", "width", 300)), CH = static_cast<int>(style.D("suitCard", "height", 420));
  std::set<int> ids;
  for (const auto& b : content.books) ids.insert(b.id);
  // Reward lists may name suits that have no book row. These still get a card, showing the default
  // mannequin.
  for (const char* key : {"diceawards", "turntablereward", "collectiontask", "skyfallgiftbox"})
    for (int id : content.GlobalList(key)) ids.insert(id);
  for (int id : ids) {
    const BookRow* row = nullptr;
    for (const auto& b : content.books)
      if (b.id == id) row = &b;
    std::vector<int> items = row ? row->items : std::vector<int>{};
    bool room = row && row->isSuit == 2;
    const Content* C = &content;
    const Style* S = &style;
    // SuitColor looks only at clothes, so a room suit starts from a fixed blue.
    Color c = room ? Hex("b3dcff") : SuitColor(content, style, items);
    if (row && row->look.is_object() && row->look.contains("palette") && row->look["palette"].is_array() &&
        !row->look["palette"].empty() && row->look["palette"][0].is_string())
      c = style.C(row->look["palette"][0].get<std::string>());
    std::string name = std::to_string(id);
    // A copy of an item job's draw function and size. Copying matters because AddJob below adds to
    // the very list it was found in, and growing a vector can move its elements.
    struct Piece {
      std::function<void(cairo_t*)> draw;
      double w, h;
      bool background;
    };
    std::vector<Piece> pieces;
    std::string pieceKey;
    if (room) {
      // Two passes, backgrounds first, so that the other pieces are painted on top of them.
      for (int bgFirst : {1, 0})
        for (int id2 : items)
          if (const RoomItem* r = content.FindRoom(id2); r && (r->category == 2) == (bgFirst == 1))
            for (const auto& j : jobs)
              if (j.bundle == "item/" + std::to_string(id2) && j.sprite == std::to_string(id2)) {
                pieces.push_back({j.draw, static_cast<double>(j.width), static_cast<double>(j.height), r->category == 2});
                // The recipes of the pieces go into the card's key, so the card's recipe changes
                // along with its pieces; hashing keeps that part short.
                pieceKey += j.recipe;
              }
    }
    AddJob(jobs, "thumb/bookSuit", name, CW, CH, base + name + (room ? "room" : "dress") + ItemsKey(content, items) + (row ? row->look.dump() : "") + HashHex(pieceKey),
           [C, S, CW, CH, items, room, c, pieces](cairo_t* cr) {
             DrawPanel(cr, 6, 6, CW - 12, CH - 18, 36, Lighter(c, 0.75), Lighter(c, 0.35), Hex("ffffff"), 8);
             cairo_save(cr);
             RoundRect(cr, 12, 12, CW - 24, CH - 30, 30);
             cairo_clip(cr);
             Ellipse(cr, CW / 2.0, CH * 0.45, CW * 0.48, CH * 0.4);
             FillRadial(cr, WithAlpha(Hex("ffffff"), 0.85), WithAlpha(Hex("ffffff"), 0), CW / 2.0, CH * 0.45, CW * 0.5);
             cairo_new_path(cr);
             if (room) {
               // a small room: its background, then its other pieces along the floor
               double s = static_cast<double>(CH) / 1920;
               // Counts the placed pieces without the background, since it sets their grid
               // position.
               int k = 0;
               for (const auto& p : pieces) {
                 cairo_save(cr);
                 if (p.background) {
                   // Centred across the card: at the default height of 420, a 1080 x 1920
                   // background is about 236 wide and leaves 32 of the tinted panel on either
                   // side.
                   cairo_translate(cr, CW / 2.0 - p.w * s / 2, 0);
                   cairo_scale(cr, s, s);
                 } else {
                   // The longer side becomes 120: a 300 square is scaled by 0.4.
                   double side = 120, fit = side / std::max(p.w, p.h);
                   // Two columns, at x 24 and 154, with rows 100 apart. On a 420 high card the
                   // third piece starts at x 24, y 276.4.
                   cairo_translate(cr, 24 + (k % 2) * 130, CH * 0.42 + (k / 2) * 100);
                   cairo_scale(cr, fit, fit);
                   ++k;
                 }
                 p.draw(cr);
                 cairo_restore(cr);
               }
             } else {
               // On a 420 high card the doll canvas runs from 16 to 400, just inside the clip,
               // which ends at 402.
               DrawMannequin(cr, CW, CH, *S, *C, items, CW / 2.0, 16, CH - 36);
             }
             cairo_restore(cr);
             // Drawn after the clip is lifted, so a twinkle may reach over the rim.
             DrawTwinkle(cr, CW - 34, 36, 30, Hex("ffffff"));
             DrawTwinkle(cr, 30, CH * 0.7, 20, Hex("ffffff"));
           }, false);
  }
}

}  // namespace artgen
