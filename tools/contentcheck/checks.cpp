// The rules between the tables. Each check reads only tables that loaded
// cleanly (a broken file is reported once by the loader).
#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <regex>

#include "engine/base/resources.h"
#include "tools/contentcheck/content_check.h"

namespace contentcheck {
namespace {

using game::BookJsonObject;
using game::DressJsonObject;

std::string Str(int v) { return std::to_string(v); }
// Adds quotes without escaping, since the result is meant for people reading a report.
std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// Gives "[1, 2]" for two values and "[]" for none; the separator depends on s still being empty.
std::string Join(const std::vector<int>& v) {
  std::string s;
  for (int x : v) s += (s.empty() ? "" : ", ") + Str(x);
  return "[" + s + "]";
}

// Strict, unlike std::stoi: the whole text must be one integer. Empty text, blanks, a leading "+",
// trailing characters ("12a") and values too large for int give nullopt, while a minus sign is
// accepted.
std::optional<int> ParseInt(std::string_view s) {
  int v = 0;
  if (s.empty()) return std::nullopt;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

// All or nothing: one bad part makes the whole list nullopt. "1#2#3" gives three numbers, but
// "1##2", "1#" and the empty text fail, because an empty part is not an integer.
std::optional<std::vector<int>> ParseList(const std::string& s) {
  std::vector<int> out;
  std::size_t start = 0;
  while (true) {
    auto hash = s.find('#', start);
    // Without a further "#" the part runs to the end of the text.
    auto part = ParseInt(std::string_view(s).substr(start, hash == std::string::npos ? std::string::npos : hash - start));
    if (!part) return std::nullopt;
    out.push_back(*part);
    if (hash == std::string::npos) break;
    start = hash + 1;
  }
  return out;
}

// The "Table/global" rows the game reads, and how their value is parsed.
enum class GlobalKind { Int, List };
struct GlobalRow {
  const char* key;
  GlobalKind kind;
};
// Built once on first use. A key that a check reads through GInt or GList belongs here, because
// those helpers stay silent about a missing or malformed row and rely on CheckGlobals to report
// it.
const std::vector<GlobalRow>& GlobalRows() {
  static const std::vector<GlobalRow> rows = [] {
    std::vector<GlobalRow> r = {
        {"InsertTime", GlobalKind::Int},       {"BGsmallID", GlobalKind::Int},        {"BGbigId", GlobalKind::Int},
        {"DefaultBGID", GlobalKind::Int},      {"DefaultBodyID", GlobalKind::Int},    {"handSmall", GlobalKind::Int},
        {"frontHairSmall", GlobalKind::Int},   {"backHairSmall", GlobalKind::Int},    {"signsuit", GlobalKind::Int},
        {"tasksuit", GlobalKind::Int},         {"collectiontask", GlobalKind::List},  {"skyfallgiftbox", GlobalKind::List},
        {"diceawards", GlobalKind::List},      {"turntablereward", GlobalKind::List}, {"wheelsuitbasis", GlobalKind::Int},
        {"wheelsuitadd", GlobalKind::Int},     {"wheelsuitmax", GlobalKind::Int},     {"wishcostcoin", GlobalKind::Int},
        {"seniorwishcommon", GlobalKind::Int}, {"wishweek1suit", GlobalKind::List},   {"wishweek2suit", GlobalKind::List},
        {"Raterewards", GlobalKind::Int},
    };
    static const char* days[] = {"1day", "2day", "3day", "4day", "5day", "6day", "7day"};
    static const char* tasks[] = {"task1", "task2", "task3", "task4", "task5", "task6"};
    // Adds the keys "1day" to "7day" and "task1" to "task6", which CheckSignin builds again from
    // the number, so the spelling must match in both places.
    for (const char* d : days) r.push_back({d, GlobalKind::List});
    for (const char* t : tasks) r.push_back({t, GlobalKind::List});
    return r;
  }();
  return rows;
}

const char* kGlobalFile = "Table/global.txt";

// Reads a global row for a check; missing or malformed rows were reported by CheckGlobals.
std::optional<int> GInt(const Content& c, const std::string& key) {
  auto it = c.global.rows.find(key);
  if (it == c.global.rows.end()) return std::nullopt;
  return ParseInt(it->second.param1);
}
std::vector<int> GList(const Content& c, const std::string& key) {
  auto it = c.global.rows.find(key);
  if (it == c.global.rows.end()) return {};
  auto v = ParseList(it->second.param1);
  // A malformed list comes back empty, the same as a missing row. Callers that report an empty
  // list therefore test separately that the key exists.
  return v ? *v : std::vector<int>{};
}
int GLine(const Content& c, const std::string& key) { return c.global.LineOf(key); }

bool IsDress(const Content& c, int id) { return c.dress.rows.contains(id); }

// ---------------------------------------------------------------- checks

void CheckGlobals(const Content& c, Report& r) {
  // A table that did not load was reported by the loader; going on would add one false "none"
  // entry per key.
  if (!c.global.loaded) return;
  for (const GlobalRow& g : GlobalRows()) {
    auto it = c.global.rows.find(g.key);
    if (it == c.global.rows.end()) {
      r.Add("global", kGlobalFile, 0, "stringID", "a row " + Quote(g.key), "none");
      continue;
    }
    const std::string& v = it->second.param1;
    const bool ok = g.kind == GlobalKind::Int ? ParseInt(v).has_value() : ParseList(v).has_value();
    if (!ok) {
      r.Add("global", kGlobalFile, c.global.LineOf(g.key), "param1",
            std::string(g.kind == GlobalKind::Int ? "a decimal integer" : "decimal integers separated by \"#\"") +
                " for " + Quote(g.key),
            Quote(v));
    }
  }
  // Bounds are inclusive. A missing or malformed value gives no entry here, as the loop above has
  // reported it.
  auto range = [&](const char* key, int lo, int hi) {
    auto v = GInt(c, key);
    if (v && (*v < lo || *v > hi)) {
      r.Add("global", kGlobalFile, GLine(c, key), "param1", std::string(key) + " in " + Str(lo) + ".." + Str(hi), Str(*v));
    }
  };
  range("InsertTime", 1, 86400);
  range("seniorwishcommon", 0, 100);
  range("wishcostcoin", 0, 1000000);
  range("wheelsuitbasis", 1, 1000);
  range("wheelsuitadd", 0, 1000);
  range("wheelsuitmax", 1, 1000);
  auto lo = GInt(c, "BGsmallID"), hi = GInt(c, "BGbigId");
  // The two ends can only be compared when both parsed.
  if (lo && hi) {
    if (*lo > *hi) r.Add("global", kGlobalFile, GLine(c, "BGbigId"), "param1", "BGbigId >= BGsmallID " + Str(*lo), Str(*hi));
    // CheckIdSpaces keeps room IDs below this same 900000, so the two limits must move together.
    if (*lo < 900000) {
      r.Add("global", kGlobalFile, GLine(c, "BGsmallID"), "param1", "a loading picture number from 900000 up", Str(*lo));
    }
  }
  for (const char* key : {"wishweek1suit", "wishweek2suit"}) {
    auto it = c.global.rows.find(key);
    // Empty text has already failed ParseList above; this second entry says what the list needs.
    if (it != c.global.rows.end() && it->second.param1.empty()) {
      r.Add("global", kGlobalFile, GLine(c, key), "param1", "at least one wish suit", "an empty list");
    }
  }
}

// Works in both directions: first each slot 1..18 must have a row, then each row must belong to
// such a slot. Names and none items are checked on the way.
void CheckSlots(const Content& c, Report& r) {
  if (!c.filepath.loaded) return;
  const std::string& f = c.filepath.file;
  std::set<std::string> lowered;
  // Written in lower case because it is compared with the lowered name.
  static const std::set<std::string> reserved = {"dicecommon", "dresscommon", "roomcommon", "booksuit", "weekbg"};
  for (int slot = 1; slot <= 18; ++slot) {
    auto it = c.filepath.rows.find(slot);
    if (it == c.filepath.rows.end()) {
      r.Add("slots", f, 0, "ID", "a row for slot " + Str(slot), "none");
      continue;
    }
    const auto& row = it->second;
    const int line = c.filepath.LineOf(slot);
    if (row.picName.empty()) r.Add("slots", f, line, "picName", "the slot's thumbnail bundle name", "an empty text");
    std::string low = row.picName;
    // Names are compared without regard to case, so "Hair" and "hair" clash. The cast to unsigned
    // char is needed because tolower is undefined for negative char values.
    std::transform(low.begin(), low.end(), low.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    // The insert doubles as the duplicate test, so the later of two slots is the one reported.
    // Empty names are left out, or they would be reported again as duplicates of each other.
    if (!low.empty() && (reserved.count(low) || !lowered.insert(low).second)) {
      r.Add("slots", f, line, "picName", "a bundle name used by no other slot or common bundle", Quote(row.picName));
    }
    if (c.dress.loaded) {
      // The none item must exist and lie in the slot it stands for; the second test needs the item
      // found by the first.
      auto d = c.dress.rows.find(row.DeleteID);
      if (d == c.dress.rows.end()) {
        r.Add("slots", f, line, "DeleteID", "the slot's none item, a row of Table/deploy_dressup.txt", Str(row.DeleteID));
      } else if (d->second.BigEquipTypeID != slot) {
        r.Add("slots", f, line, "DeleteID", "an item of slot " + Str(slot), "item " + Str(row.DeleteID) + " of slot " +
              Str(d->second.BigEquipTypeID));
      }
    }
  }
  // Catches rows such as 0 or 19, which the loop over the slots never looks up.
  for (const auto& [id, row] : c.filepath.rows) {
    if (id < 1 || id > 18) r.Add("slots", f, c.filepath.LineOf(id), "ID", "a slot number 1..18", Str(id));
  }
}

// Checks items one by one, then what needs the whole table: shared layers, slots without items,
// and the global rows that name a body or a small type.
void CheckDress(const Content& c, Report& r) {
  if (!c.dress.loaded) return;
  const std::string& f = c.dress.file;
  // layer -> (small type, first item) to find items worn together on one layer
  std::map<int, std::pair<int, int>> layerOwner;
  for (const auto& [id, d] : c.dress.rows) {
    const int line = c.dress.LineOf(id);
    if (d.BigEquipTypeID < 1 || d.BigEquipTypeID > 18) {
      r.Add("dress", f, line, "BigEquipTypeID", "a slot 1..18", Str(d.BigEquipTypeID));
      // An item with an invalid slot skips the remaining tests, which depend on the slot, and does
      // not claim a layer.
      continue;
    }
    // The slot is the thousands part of the ID: 2001 / 1000 is 2, so the item must have
    // BigEquipTypeID 2. Slot 18 ends at 18999.
    if (id < 0 || id >= 100000 || id / 1000 != d.BigEquipTypeID) {
      r.Add("dress", f, line, "ID", "slot x 1000 + n below 100000 (slot " + Str(d.BigEquipTypeID) + ")", Str(id));
    }
    if (d.aminType < 0 || d.aminType > 2) r.Add("dress", f, line, "aminType", "0, 1 or 2", Str(d.aminType));
    // The animation fields matter only for animated items, so a still item may hold any values
    // there.
    if (d.aminType != 0) {
      if (d.num_frames < 2) r.Add("dress", f, line, "num_frames", "at least 2 frames for an animated item", Str(d.num_frames));
      if (d.tim_frames <= 0.0f) r.Add("dress", f, line, "tim_frames", "a time per frame above 0", std::to_string(d.tim_frames));
      if (d.loop_Sum < 1) r.Add("dress", f, line, "loop_Sum", "at least 1 run", Str(d.loop_Sum));
      if (d.tim_Delay < 0.0f) r.Add("dress", f, line, "tim_Delay", "a pause of 0 or more", std::to_string(d.tim_Delay));
    }
    // Body items must point at a body colour. The entry is filed under "colours" although the line
    // belongs to the dress table.
    if (d.BigEquipTypeID == 1 && c.colours.loaded) {
      auto col = c.colours.rows.find(d.colorId);
      if (col == c.colours.rows.end() || col->second.type == 0) {
        r.Add("colours", f, line, "colorId", "a body colour of Table/total_color.txt (type not 0)",
              Str(d.colorId) + (col == c.colours.rows.end() ? " (no such row)" : " (a hair swatch)"));
      }
    }
    // The emplace keeps the first item seen on a layer. Later items may share the layer if they
    // have the same small type, as those replace each other; a different small type could be worn
    // at the same time and is reported.
    auto [it, fresh] = layerOwner.emplace(d.layerIndex01, std::make_pair(d.SmallEquipType, id));
    if (!fresh && it->second.first != d.SmallEquipType) {
      r.Add("dress", f, line, "layerIndex01",
            "a layer of its own (item " + Str(it->second.second) + " of small type " + Str(it->second.first) +
                " can be worn with it and uses this layer)",
            Str(d.layerIndex01));
    }
  }
  for (int slot = 1; slot <= 18; ++slot) {
    bool any = false;
    // The item numbered slot x 1000 does not count: slot 2 with only item 2000 is reported as
    // having none.
    for (const auto& [id, d] : c.dress.rows) any = any || (d.BigEquipTypeID == slot && id != slot * 1000);
    if (!any) r.Add("dress", f, 0, "BigEquipTypeID", "at least one item in slot " + Str(slot), "none");
  }
  // What follows compares global rows with the dress table, so both are needed.
  if (!c.global.loaded) return;
  if (auto body = GInt(c, "DefaultBodyID")) {
    auto it = c.dress.rows.find(*body);
    if (it == c.dress.rows.end() || it->second.BigEquipTypeID != 1) {
      r.Add("dress", kGlobalFile, GLine(c, "DefaultBodyID"), "param1", "a body item (slot 1)", Str(*body));
    }
  }
  struct SmallRow {
    const char* key;
    int slot;  // 0: any slot
  };
  // The hair types must be used in slot 2 or 3 respectively, while handSmall may be used in any
  // slot.
  for (SmallRow s : {SmallRow{"handSmall", 0}, SmallRow{"frontHairSmall", 2}, SmallRow{"backHairSmall", 3}}) {
    auto v = GInt(c, s.key);
    if (!v) continue;
    bool used = false;
    for (const auto& [id, d] : c.dress.rows) {
      // Items whose ID is a multiple of 1000 do not count as using the type.
      used = used || (d.SmallEquipType == *v && (s.slot == 0 || d.BigEquipTypeID == s.slot) && id % 1000 != 0);
    }
    if (!used) {
      r.Add("dress", kGlobalFile, GLine(c, s.key), "param1",
            std::string("a small type of ") + (s.slot == 0 ? "some items" : s.slot == 2 ? "front hair items" : "back hair items"),
            Str(*v));
    }
  }
}

void CheckColours(const Content& c, Report& r) {
  if (!c.colours.loaded) return;
  const std::string& f = c.colours.file;
  // Only six or eight digits pass: "FFAA00" is accepted, "#FFAA00" and "FFF" are not.
  static const std::regex hex("^([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$");
  bool swatch = false;
  for (const auto& [id, row] : c.colours.rows) {
    if (!std::regex_match(row.colorLabel, hex)) {
      r.Add("colours", f, c.colours.LineOf(id), "colorLabel", "6 or 8 hex digits without \"#\"", Quote(row.colorLabel));
    }
    // Type 0 marks a hair swatch, the same meaning CheckDress uses when it refuses one as a body
    // colour.
    swatch = swatch || row.type == 0;
  }
  if (!c.colours.rows.contains(1)) r.Add("colours", f, 0, "ID", "row 1 (the first body colour of a new doll)", "none");
  if (!swatch) r.Add("colours", f, 0, "type", "at least one hair swatch (type 0)", "none");
}

// Book and suit bundles.
void CheckBook(const Content& c, Report& r) {
  if (!c.book.loaded) return;
  const std::string& f = c.book.file;
  std::set<int> wishSuits;
  for (const auto& [id, w] : c.wishrewards.rows) wishSuits.insert(id);
  // Stays empty when the global table did not load or the key cannot be read, so no suit is then
  // treated as the sign-in or task suit.
  const auto sign = c.global.loaded ? GInt(c, "signsuit") : std::nullopt;
  const auto task = c.global.loaded ? GInt(c, "tasksuit") : std::nullopt;
  for (const auto& [id, b] : c.book.rows) {
    const int line = c.book.LineOf(id);
    if (b.isSuit < 0 || b.isSuit > 2) {
      r.Add("book", f, line, "isSuit", "0 (suit), 1 (dress bundle) or 2 (room bundle)", Str(b.isSuit));
      // Without a valid isSuit it is unknown whether the list holds dress or room items.
      continue;
    }
    if (b.group.suitId.empty()) r.Add("book", f, line, "group.suitId", "at least one item", "an empty list");
    for (int item : b.group.suitId) {
      // Kind 2 looks in the room table, the others in the dress table. When that table did not
      // load, the item passes, so one broken file does not mark the whole book as wrong.
      const bool ok = b.isSuit == 2 ? (!c.room.loaded || c.room.rows.contains(item)) : (!c.dress.loaded || IsDress(c, item));
      if (!ok) {
        r.Add("book", f, line, "group.suitId", b.isSuit == 2 ? "room items of Table/deploy_room.txt" : "dress items of Table/deploy_dressup.txt",
              Str(item));
      }
    }
    // The rest concerns suit cards only; dress and room bundles end here.
    if (b.isSuit != 0) continue;
    if (b.istype < 0 || b.istype > 4) r.Add("book", f, line, "istype", "a book group 0..4", Str(b.istype));
    // Sign-in, task and wish suits have their own way of being won, so they need no ad count.
    const bool special = (sign && *sign == id) || (task && *task == id) || wishSuits.count(id);
    bool inBundle = false;
    for (const auto& [bid, s] : c.shopsuit.rows) {
      // Being listed in a suit bundle also excuses a suit from the ad count.
      inBundle = inBundle || std::count(s.group.suitId.begin(), s.group.suitId.end(), id) > 0;
    }
    if (!special && !inBundle && b.AdvUnlockNum < 1) {
      r.Add("book", f, line, "AdvUnlockNum", "at least 1 ad for a suit won with ads", Str(b.AdvUnlockNum));
    }
    // A suit is put on in one go: its items must be wearable together.
    if (c.dress.loaded) {
      std::map<int, int> smallSeen;
      for (int item : b.group.suitId) {
        auto d = c.dress.rows.find(item);
        // An unknown item was reported above and has no small type to compare.
        if (d == c.dress.rows.end()) continue;
        // The first item claims its small type and a later one with the same type is reported. An
        // item listed twice clashes with itself in the same way.
        auto [it, fresh] = smallSeen.emplace(d->second.SmallEquipType, item);
        if (!fresh) {
          r.Add("book", f, line, "group.suitId", "items that can be worn together (item " + Str(it->second) +
                " has the same small type " + Str(d->second.SmallEquipType) + ")", Str(item));
        }
      }
    }
  }
  if (c.global.loaded) {
    for (const char* key : {"signsuit", "tasksuit"}) {
      auto v = GInt(c, key);
      if (!v) continue;
      auto it = c.book.rows.find(*v);
      if (it == c.book.rows.end() || it->second.isSuit != 0) {
        r.Add("book", kGlobalFile, GLine(c, key), "param1", "a suit of Table/deploy_book.txt (isSuit 0)", Str(*v));
      } else if (wishSuits.count(*v)) {
        r.Add("book", kGlobalFile, GLine(c, key), "param1", "a suit that is not a wish suit", Str(*v));
      }
    }
    for (const char* key : {"diceawards", "turntablereward", "collectiontask", "skyfallgiftbox"}) {
      const auto ids = GList(c, key);
      // The list is also empty when the text is malformed, so such a row gets this entry in
      // addition to the one from CheckGlobals.
      if (ids.empty() && c.global.rows.contains(key)) r.Add("book", kGlobalFile, GLine(c, key), "param1", "at least one suit", "none");
      for (int v : ids) {
        auto it = c.book.rows.find(v);
        if (it == c.book.rows.end() || it->second.isSuit != 0) {
          r.Add("book", kGlobalFile, GLine(c, key), "param1", "suits of Table/deploy_book.txt (isSuit 0)", Str(v));
        }
      }
    }
  }
  // Suit bundles, owned from the start.
  if (!c.shopsuit.loaded) return;
  const std::string& sf = c.shopsuit.file;
  for (const auto& [id, s] : c.shopsuit.rows) {
    const int line = c.shopsuit.LineOf(id);
    // A bundle shares its ID with a book row, and that row's isSuit tells what the bundle may
    // hold.
    auto own = c.book.rows.find(id);
    if (own == c.book.rows.end()) {
      r.Add("book", sf, line, "ID", "a bundle ID that is also a row of Table/deploy_book.txt", Str(id));
      // Without its book row there is no kind to compare the contents with.
      continue;
    }
    for (int b : s.group.suitId) {
      auto it = c.book.rows.find(b);
      if (it == c.book.rows.end()) {
        r.Add("book", sf, line, "group.suitId", "book IDs of Table/deploy_book.txt", Str(b));
      } else if (own->second.isSuit == 2 ? it->second.isSuit != 2 : it->second.isSuit != 0) {
        r.Add("book", sf, line, "group.suitId",
              own->second.isSuit == 2 ? "room bundle rows (isSuit 2)" : "suit cards (isSuit 0)", Str(b));
      }
    }
  }
  if (c.global.loaded) {
    if (auto v = GInt(c, "Raterewards"); v && !c.shopsuit.rows.contains(*v)) {
      r.Add("book", kGlobalFile, GLine(c, "Raterewards"), "param1", "a suit bundle of Table/deploy_shopsuit.txt", Str(*v));
    }
    for (int b : GList(c, "skyfallgiftbox")) {
      auto it = c.book.rows.find(b);
      // An unknown suit was already reported in the loop over the award lists above.
      if (it == c.book.rows.end() || !c.dress.loaded) continue;
      for (int item : it->second.group.suitId) {
        if (!IsDress(c, item)) {
          r.Add("book", kGlobalFile, GLine(c, "skyfallgiftbox"), "param1", "suits of dress items", "suit " + Str(b));
          // One entry per suit is enough, even if several of its items are not dress items.
          break;
        }
      }
    }
  }
}

// Sign-in days and task boxes pay dress items that the sign-in table knows.
void CheckSignin(const Content& c, Report& r) {
  if (!c.global.loaded || !c.signin.loaded) return;
  // Returns the list as read, including IDs it has just reported, so the comparison with the suit
  // sees exactly what is paid.
  auto checkItems = [&](const std::string& key) {
    std::vector<int> ids = GList(c, key);
    if (ids.empty() && c.global.rows.contains(key)) {
      r.Add("signin", kGlobalFile, GLine(c, key), "param1", "at least one reward item", "none");
    }
    for (int id : ids) {
      auto s = c.signin.rows.find(id);
      if (s == c.signin.rows.end()) {
        r.Add("signin", kGlobalFile, GLine(c, key), "param1", "items with a row in Table/signin.txt", Str(id));
        continue;
      }
      // The sign-in row exists at this point; comparing its slot also needs the dress table.
      if (!c.dress.loaded) continue;
      auto d = c.dress.rows.find(id);
      if (d == c.dress.rows.end()) {
        r.Add("signin", kGlobalFile, GLine(c, key), "param1", "dress items", Str(id));
      } else if (d->second.BigEquipTypeID != s->second.BigEquipTypeID) {
        r.Add("signin", c.signin.file, c.signin.LineOf(id), "BigEquipTypeID",
              "slot " + Str(d->second.BigEquipTypeID) + " of item " + Str(id), Str(s->second.BigEquipTypeID));
      }
    }
    return ids;
  };
  std::vector<int> days, boxes;
  for (int d = 1; d <= 7; ++d) {
    auto v = checkItems(Str(d) + "day");
    days.insert(days.end(), v.begin(), v.end());
  }
  const int boxCount = c.tasklist.loaded ? std::min<int>(6, static_cast<int>(c.tasklist.rows.size())) : 6;
  // At least four boxes are checked and at most six: a task list of 2 rows gives 4, 5 rows give 5,
  // and 9 rows give 6. Six are also checked when the task list did not load.
  for (int t = 1; t <= std::max(boxCount, 4); ++t) {
    auto v = checkItems("task" + Str(t));
    boxes.insert(boxes.end(), v.begin(), v.end());
  }
  // The sign-in and task suits are exactly what the days and boxes pay.
  if (!c.book.loaded) return;
  // Both lists are sorted copies, so order does not matter but repeats do: paying item 5 twice
  // does not equal a suit that holds it once.
  auto same = [&](const char* key, std::vector<int> paid) {
    auto id = GInt(c, key);
    if (!id) return;
    auto it = c.book.rows.find(*id);
    // A suit ID without a book row is reported by CheckBook.
    if (it == c.book.rows.end()) return;
    std::vector<int> suit = it->second.group.suitId;
    std::sort(suit.begin(), suit.end());
    std::sort(paid.begin(), paid.end());
    if (suit != paid) {
      r.Add("signin", c.book.file, c.book.LineOf(*id), "group.suitId",
            std::string("the items paid by the ") + (std::string(key) == "signsuit" ? "sign-in days " : "task boxes ") + Join(paid),
            Join(suit));
    }
  };
  same("signsuit", days);
  same("tasksuit", boxes);
  // Goes over the whole sign-in table, so rows that no day or box pays are checked too.
  for (const auto& [id, s] : c.signin.rows) {
    if (c.dress.loaded && !IsDress(c, id)) r.Add("signin", c.signin.file, c.signin.LineOf(id), "ID", "a dress item", Str(id));
  }
}

// Goes from single wish items to wish suits to the two weekly pools, each step relying on the
// table checked before it.
void CheckWish(const Content& c, Report& r) {
  if (!c.wish.loaded) return;
  const std::string& f = c.wish.file;
  for (const auto& [id, w] : c.wish.rows) {
    const int line = c.wish.LineOf(id);
    if (c.dress.loaded) {
      auto d = c.dress.rows.find(id);
      if (d == c.dress.rows.end()) {
        r.Add("wish", f, line, "ID", "a dress item of Table/deploy_dressup.txt", Str(id));
      } else if (d->second.BigEquipTypeID != w.BigEquipTypeID) {
        r.Add("wish", f, line, "BigEquipTypeID", "slot " + Str(d->second.BigEquipTypeID) + " of the dress item", Str(w.BigEquipTypeID));
      }
    }
    if (w.appearWeek != 1 && w.appearWeek != 2) r.Add("wish", f, line, "appearWeek", "pool 1 or 2", Str(w.appearWeek));
  }
  if (!c.wishrewards.loaded) return;
  const std::string& sf = c.wishrewards.file;
  for (const auto& [id, s] : c.wishrewards.rows) {
    const int line = c.wishrewards.LineOf(id);
    if (s.group.suitId.empty()) r.Add("wish", sf, line, "group.suitId", "at least one wish item", "an empty list");
    for (int item : s.group.suitId) {
      // Members are looked up in the wish table rather than the dress table, so a dress item that
      // is not a wish item is reported.
      if (!c.wish.rows.contains(item)) r.Add("wish", sf, line, "group.suitId", "wish items of Table/wish.txt", Str(item));
    }
    if (c.book.loaded) {
      auto b = c.book.rows.find(id);
      if (b == c.book.rows.end() || b->second.isSuit != 0) {
        r.Add("wish", sf, line, "ID", "the book ID of a suit card (Table/deploy_book.txt, isSuit 0)", Str(id));
      } else {
        // Copies are sorted so the two lists may be written in different orders; a mismatch is
        // filed against the book row.
        auto a = b->second.group.suitId, w = s.group.suitId;
        std::sort(a.begin(), a.end());
        std::sort(w.begin(), w.end());
        if (a != w) r.Add("wish", c.book.file, c.book.LineOf(id), "group.suitId", "the wish suit's items " + Join(w), Join(a));
      }
    }
  }
  if (!c.global.loaded) return;
  for (int week = 1; week <= 2; ++week) {
    // Gives "wishweek1suit" and "wishweek2suit", the keys that CheckGlobals also tests.
    const std::string key = "wishweek" + Str(week) + "suit";
    bool common = false;
    for (int sid : GList(c, key)) {
      auto s = c.wishrewards.rows.find(sid);
      if (s == c.wishrewards.rows.end()) {
        r.Add("wish", kGlobalFile, GLine(c, key), "param1", "wish suits of Table/wishrewards.txt", Str(sid));
        continue;
      }
      for (int item : s->second.group.suitId) {
        auto w = c.wish.rows.find(item);
        // Items without a wish row were reported with their suit above.
        if (w == c.wish.rows.end()) continue;
        // One item that is not rare, in any suit of the pool, is enough.
        common = common || !w->second.IsRare();
        // An item has a single appearWeek, so it cannot fit suits of both weeks: listed in each,
        // it is reported for one of them.
        if (w->second.appearWeek != week) {
          r.Add("wish", f, c.wish.LineOf(item), "appearWeek", "pool " + Str(week) + " like its suit " + Str(sid),
                Str(w->second.appearWeek));
        }
      }
    }
    // Also true when no suit of the list could be found, since then nothing set the flag.
    if (!common && c.global.rows.contains(key)) {
      r.Add("wish", kGlobalFile, GLine(c, key), "param1", "a pool with at least one common item", "only rare items");
    }
  }
}

// Checks that the cells are numbered without gaps, then the rules inside each cell, and finally
// that the kinds and daily limits fit together across the board.
void CheckBoard(const Content& c, Report& r) {
  if (!c.board.loaded) return;
  const std::string& f = c.board.file;
  const int n = static_cast<int>(c.board.rows.size());
  std::set<int> kinds;
  std::map<int, std::pair<int, int>> capOf;  // awardType -> (maxValue, first row)
  // The row count sets the expected range: with IDs 0, 1 and 3, n is 3 and row 2 is reported
  // missing.
  for (int k = 0; k < n; ++k) {
    if (!c.board.rows.contains(k)) r.Add("board", f, 0, "ID", "rows numbered 0.." + Str(n - 1), "no row " + Str(k));
  }
  for (const auto& [id, row] : c.board.rows) {
    const int line = c.board.LineOf(id);
    // An ID outside the range leaves a gap inside it, and the loop above has reported that gap.
    // The row's kind then does not count towards the kinds present.
    if (id < 0 || id >= n) continue;
    kinds.insert(row.gridType);
    if (row.gridType < 0 || row.gridType > 8) r.Add("board", f, line, "gridType", "a cell kind 0..8", Str(row.gridType));
    if (row.awardType < 0 || row.awardType > 8 || row.awardType == 7) {
      r.Add("board", f, line, "awardType", "0..6 or 8", Str(row.awardType));
    }
    if (id == 0 && row.gridType != 0) r.Add("board", f, line, "gridType", "0 (the start cell) on row 0", Str(row.gridType));
    int sum = 0;
    bool negative = false;
    for (int w : row.group) {
      sum += w;
      // Kept apart from the sum, because a negative weight can hide in a total that looks right: 5
      // and -1 still sum to 4.
      negative = negative || w < 0;
    }
    if (row.group.size() != 6 || negative || sum < 2) {
      r.Add("board", f, line, "group", "6 die weights of 0 or more summing to at least 2", Join(row.group));
    }
    // The kinds 1, 4, 5 and 8 need button texts. CheckTexts uses the same four when it decides
    // which text IDs must exist, so the two conditions have to agree.
    const bool paysWithText = row.gridType == 1 || row.gridType == 8 || row.gridType == 4 || row.gridType == 5;
    // With adlanguage set, two texts are needed, one for the ad button and one for the plain
    // button; without it one is enough.
    if (paysWithText && (row.language.empty() || (row.adlanguage && row.language.size() < 2))) {
      r.Add("board", f, line, "language", row.adlanguage ? "[ad button text, plain button text]" : "[ad button text]",
            Join(row.language));
    }
    if (row.gridType == 5 && !row.adlanguage) {
      r.Add("board", f, line, "adlanguage", "true (a suit cell pays only through the ad)", "false");
    }
    if (row.ceiling) {
      // Cells with the same award type share one daily limit. The first such row sets it and later
      // ones must repeat it; rows without ceiling are ignored.
      auto [it, fresh] = capOf.emplace(row.awardType, std::make_pair(row.maxValue, id));
      if (!fresh && it->second.first != row.maxValue) {
        r.Add("board", f, line, "maxValue", "the daily limit " + Str(it->second.first) + " of row " + Str(it->second.second) +
              " (same award type)", Str(row.maxValue));
      }
      if (row.maxValue < 1) r.Add("board", f, line, "maxValue", "a daily limit of at least 1", Str(row.maxValue));
    }
  }
  // Kinds are checked at the end, once the rows have been seen. A kind outside 0..8 is in the set
  // too, but is not asked for here.
  for (int g = 0; g <= 8; ++g) {
    if (!kinds.count(g)) r.Add("board", f, 0, "gridType", "a cell of every kind 0..8", "no cell of kind " + Str(g));
  }
}

void CheckWheel(const Content& c, Report& r) {
  if (!c.wheel.loaded) return;
  const std::string& f = c.wheel.file;
  int total = 0;
  for (int k = 0; k < 8; ++k) {
    if (!c.wheel.rows.contains(k)) r.Add("wheel", f, 0, "ID", "sectors 0..7", "no row " + Str(k));
  }
  // Together with the loop above this leaves exactly the IDs 0..7, since an extra row 8 would pass
  // the loop alone.
  if (c.wheel.rows.size() != 8) r.Add("wheel", f, 0, "ID", "exactly 8 rows", Str(static_cast<int>(c.wheel.rows.size())) + " rows");
  for (const auto& [id, t] : c.wheel.rows) {
    const int line = c.wheel.LineOf(id);
    // Negative weights lower the total here, so weights of 5 and -5 give 0 and are also reported
    // as having no positive total.
    total += t.weight;
    if (t.weight < 0) r.Add("wheel", f, line, "weight", "0 or more", Str(t.weight));
    if (t.type < 0 || t.type > 3) r.Add("wheel", f, line, "type", "0..3", Str(t.type));
    if (t.pic.empty()) r.Add("wheel", f, line, "pic", "a sprite name", "an empty text");
    // Sector 7 is the guaranteed one, so it must hold the rare type; other sectors may have type 3
    // as well.
    if (id == 7 && t.type != 3) r.Add("wheel", f, line, "type", "3 (the rare prize) on the guaranteed sector 7", Str(t.type));
    // The param value is an amount only for types 0 and 2, so it is not tested for 1 and 3.
    if ((t.type == 0 || t.type == 2) && t.param < 1) r.Add("wheel", f, line, "param", "an amount of at least 1", Str(t.param));
  }
  if (total <= 0) r.Add("wheel", f, 0, "weight", "a positive total weight", Str(total));
}

void CheckPrincesses(const Content& c, Report& r) {
  if (!c.princesses.loaded) return;
  const std::string& f = c.princesses.file;
  const int n = static_cast<int>(c.princesses.rows.size());
  if (n < 2) r.Add("princess", f, 0, "ID", "at least 2 princesses", Str(n));
  // Numbering starts at 1 here, unlike the board and wheel rows, which start at 0.
  for (int k = 1; k <= n; ++k) {
    if (!c.princesses.rows.contains(k)) r.Add("princess", f, 0, "ID", "rows numbered 1.." + Str(n), "no row " + Str(k));
  }
  static const std::set<std::string> files = {"Princess_1", "Princess_2", "Princess_3", "Princess_4", "Princess_5"};
  for (const auto& [id, p] : c.princesses.rows) {
    // The match is exact, including case; CheckPrincessOutfits separately asks for an outfit with
    // the same name.
    if (!files.count(p.Princess)) {
      r.Add("princess", f, c.princesses.LineOf(id), "Princess", "one of Princess_1 .. Princess_5", Quote(p.Princess));
    }
  }
}

// Covers two independent tables, so a failed load of one does not keep the other from being
// checked.
void CheckTasks(const Content& c, Report& r) {
  if (c.letters.loaded) {
    const std::string& f = c.letters.file;
    const int n = static_cast<int>(c.letters.rows.size());
    std::map<int, int> counter;
    for (int k = 0; k < n; ++k) {
      if (!c.letters.rows.contains(k)) r.Add("tasks", f, 0, "ID", "rows numbered 0.." + Str(n - 1), "no row " + Str(k));
    }
    for (const auto& [id, t] : c.letters.rows) {
      const int line = c.letters.LineOf(id);
      if (t.task < 0 || t.task > 6) r.Add("tasks", f, line, "task", "a counter 0..6", Str(t.task));
      if (t.type != 0 && t.type != 1) r.Add("tasks", f, line, "type", "0 (daily) or 1 (repeatable)", Str(t.type));
      if (t.param < 1) r.Add("tasks", f, line, "param", "a target of at least 1", Str(t.param));
      // Remembers the first row that uses a counter, so a later row with the same counter can name
      // it.
      auto [it, fresh] = counter.emplace(t.task, id);
      if (!fresh) r.Add("tasks", f, line, "task", "a counter no other row uses (row " + Str(it->second) + " has it)", Str(t.task));
    }
  }
  if (c.tasklist.loaded) {
    const std::string& f = c.tasklist.file;
    const int n = static_cast<int>(c.tasklist.rows.size());
    // CheckSignin looks at no more than six task boxes, the same limit as here.
    if (n > 6) r.Add("tasks", f, 0, "ID", "at most 6 tasks", Str(n));
    for (int k = 1; k <= n; ++k) {
      if (!c.tasklist.rows.contains(k)) r.Add("tasks", f, 0, "ID", "rows numbered 1.." + Str(n), "no row " + Str(k));
    }
  }
}

void CheckLucky(const Content& c, Report& r) {
  if (!c.lucky.loaded) return;
  const std::string& f = c.lucky.file;
  int total = 0;
  for (const auto& [id, l] : c.lucky.rows) {
    const int line = c.lucky.LineOf(id);
    // Negative weights count as 0 so that they cannot cancel valid ones: 5 and -5 give a total of
    // 5, and only the -5 is reported.
    total += std::max(0, l.prop_dressup);
    if (l.prop_dressup < 0) r.Add("lucky", f, line, "prop_dressup", "a weight of 0 or more", Str(l.prop_dressup));
    // Placed after the weight is added, so the total is complete even when the dress table did not
    // load.
    if (!c.dress.loaded) continue;
    auto d = c.dress.rows.find(id);
    if (d == c.dress.rows.end()) {
      r.Add("lucky", f, line, "ID", "a dress item of Table/deploy_dressup.txt", Str(id));
    } else if (d->second.BigEquipTypeID != l.BigEquipTypeID) {
      r.Add("lucky", f, line, "BigEquipTypeID", "slot " + Str(d->second.BigEquipTypeID) + " of the dress item", Str(l.BigEquipTypeID));
    }
  }
  if (total <= 0) r.Add("lucky", f, 0, "prop_dressup", "a positive total weight", Str(total));
}

void CheckRoom(const Content& c, Report& r) {
  if (c.roomfilepath.loaded) {
    const std::string& f = c.roomfilepath.file;
    // Paths are needed for categories 1..5, although the items below may only be in 2..5.
    for (int cat = 1; cat <= 5; ++cat) {
      auto it = c.roomfilepath.rows.find(cat);
      if (it == c.roomfilepath.rows.end()) {
        r.Add("room", f, 0, "ID", "a row for category " + Str(cat), "none");
        continue;
      }
      const int line = c.roomfilepath.LineOf(cat);
      if (it->second.picName.empty()) r.Add("room", f, line, "picName", "the category's thumbnail bundle name", "an empty text");
      // Category 2 must have the none ID 102000, which is the number the item rule below refuses
      // for a real item.
      if (it->second.DeleteID != 100000 + cat * 1000) {
        r.Add("room", f, line, "DeleteID", "the category's none ID " + Str(100000 + cat * 1000), Str(it->second.DeleteID));
      }
    }
  }
  if (!c.room.loaded) return;
  const std::string& f = c.room.file;
  for (const auto& [id, row] : c.room.rows) {
    const int line = c.room.LineOf(id);
    if (row.categoryId < 2 || row.categoryId > 5) {
      r.Add("room", f, line, "categoryId", "2 (background), 3 (decoration), 4 (speech bubble) or 5 (word)", Str(row.categoryId));
    } else if (id / 1000 != 100 + row.categoryId || id % 1000 == 0) {
      r.Add("room", f, line, "ID", "100000 + category x 1000 + n (n from 1)", Str(id));
    }
  }
  if (c.global.loaded) {
    if (auto bg = GInt(c, "DefaultBGID")) {
      auto it = c.room.rows.find(*bg);
      // Category 2 is the background, so another room item is refused even if the row exists.
      if (it == c.room.rows.end() || it->second.categoryId != 2) {
        r.Add("room", kGlobalFile, GLine(c, "DefaultBGID"), "param1", "a background of Table/deploy_room.txt", Str(*bg));
      }
    }
  }
}

// Placeholders each text ID may use ({n} with n < allowed) and must use.
struct TextRule {
  // A count, not a highest number: 2 permits {0} and {1}, and 0 permits none.
  int allowed;
  // The numbers that must appear, each below allowed; an empty list makes the permitted ones
  // optional.
  std::vector<int> required;
};

// Built once in layers. The long list gives its IDs a rule without placeholders, and the
// assignments after it replace that rule for some of them, so they must stay behind the list.
const std::map<int, TextRule>& TextRules() {
  static const std::map<int, TextRule> rules = [] {
    std::map<int, TextRule> m;
    for (int id : {10012, 10014, 10015, 10016, 10018, 10019, 10022, 10023, 10024, 10033, 10034, 10035, 10053, 10054,
                   10060, 10061, 10062, 10063, 10065, 10066, 10067, 10070, 10071, 10078, 10124, 10125, 10126, 10127,
                   10128, 10129, 10130, 10131, 10132, 10133, 10134, 10142, 10146, 10149, 10150, 10168, 10173, 10174,
                   10175, 10176, 10179, 10180, 10183, 10191, 10193, 10195, 10196, 10197, 10199, 10207, 10208, 10209,
                   10210, 10212, 10213, 10215, 10216, 10218, 10219, 10220, 10221, 10222, 10223, 10224, 10225, 10226,
                   10227, 10228, 10229, 10230, 10231, 10232, 10234, 10235, 10236, 10241, 10243, 10246, 10247, 10248,
                   10249, 10250, 10251, 10253, 10254, 10255, 10256, 10257, 10263, 10272, 10273, 10274, 10275, 10276,
                   10600, 10720, 10722, 10723, 10724, 10725, 10726, 10727}) {
      m[id] = {0, {}};
    }
    m[10721] = {1, {0}};  // the ad stand-in's countdown: seconds left
    m[10022] = {1, {0}};
    // Up to {0}, {1} and {2}, none of them required.
    m[10053] = {3, {}};
    for (int id : {10062, 10065, 10207, 10220, 10221}) m[id] = {1, {0}};
    // {0} must appear and {1} may.
    for (int id : {10132, 10134}) m[id] = {2, {0}};
    for (int id : {10146, 10174}) m[id] = {2, {}};
    for (int id : {10234, 10235, 10236, 10253}) m[id] = {2, {0, 1}};
    return m;
  }();
  return rules;
}

// Returns the distinct numbers, so order and repeats are lost: "{1} of {0}, {1}" gives 0 and 1.
// Braces around anything but digits are ignored.
std::set<int> Placeholders(const std::string& text) {
  static const std::regex re("\\{([0-9]+)\\}");
  std::set<int> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
    out.insert(std::stoi((*it)[1].str()));
  }
  return out;
}

// Builds the list of text IDs from the fixed rules plus the IDs named by other tables, then tests
// each language table that loaded against that list and against the English placeholders.
void CheckTexts(const Content& c, Report& r) {
  if (!c.languages.loaded) return;
  const std::string& lf = c.languages.file;
  for (int n = 1; n <= 43; ++n) {
    if (!c.languages.rows.contains(n)) r.Add("texts", lf, 0, "ID", "a row for language number " + Str(n), "none");
  }
  // Every text ID the game shows, with its placeholder rule.
  std::map<int, TextRule> rules = TextRules();
  std::map<int, std::string> from;  // where a table-referenced ID comes from
  auto need = [&](int id, TextRule rule, const std::string& where) {
    // An ID that already has a rule keeps it, so the fixed rules win over the tables and the first
    // table to name an ID is the one mentioned.
    if (!rules.count(id)) {
      rules[id] = rule;
      from[id] = where;
    }
  };
  for (const auto& [id, row] : c.board.rows) {
    const bool read = row.gridType == 1 || row.gridType == 8 || row.gridType == 4 || row.gridType == 5;
    // Two texts are looked at per cell, matching the ad and plain button texts that CheckBoard
    // asks for.
    for (std::size_t i = 0; read && i < row.language.size() && i < 2; ++i) need(row.language[i], {0, {}}, "Table/sieve_map.txt row " + Str(id));
  }
  for (const auto& [id, t] : c.wheel.rows) {
    // Sectors of type 0 need no description text.
    if (t.type != 0) need(t.desc, {0, {}}, "Table/draw.txt row " + Str(id));
  }
  for (const auto& [id, s] : c.wishrewards.rows) need(s.name, {0, {}}, "Table/wishrewards.txt row " + Str(id));
  // A task name must contain {1} and may also use {0} and {2}.
  for (const auto& [id, t] : c.letters.rows) need(t.nameId, {3, {1}}, "Table/task.txt row " + Str(id));
  for (const auto& [id, p] : c.princesses.rows) need(p.namelang, {0, {}}, "Table/infanta.txt row " + Str(id));
  for (const auto& [id, t] : c.tasklist.rows) {
    need(t.taskLangid, {0, {}}, "Table/tasklist.txt row " + Str(id));
    need(t.buttonLangid, {0, {}}, "Table/tasklist.txt row " + Str(id));
  }
  for (const auto& [id, s] : c.shopsuit.rows) need(s.namelang, {0, {}}, "Table/deploy_shopsuit.txt row " + Str(id));

  // Language number 11 is the English row; its jsonName is the key under which the texts are
  // stored.
  const auto english = c.languages.rows.find(11);
  // Stays null when English is absent or did not load, which turns off the comparison between
  // languages but not the other tests.
  const Content::Table<int, game::LanguageJsonObject>* reference = nullptr;
  if (english != c.languages.rows.end()) {
    auto it = c.texts.find(english->second.jsonName);
    if (it != c.texts.end() && it->second.loaded) reference = &it->second;
  }
  for (const auto& [name, table] : c.texts) {
    if (!table.loaded) continue;
    for (const auto& [id, rule] : rules) {
      auto t = table.rows.find(id);
      if (t == table.rows.end()) {
        // The source is added for IDs that came from a table, so the reader knows which row asked
        // for the text.
        r.Add("texts", table.file, 0, "ID", "text " + Str(id) + (from.count(id) ? " (named by " + from[id] + ")" : ""), "none");
        continue;
      }
      const int line = table.LineOf(id);
      const auto used = Placeholders(t->second.text);
      for (int p : used) {
        // Numbers start at 0, so with allowed at 1 a {1} is already too high.
        if (p >= rule.allowed) {
          r.Add("texts", table.file, line, "text",
                rule.allowed == 0   ? std::string("no placeholders")
                : rule.allowed == 1 ? std::string("only the placeholder {0}")
                                    : "only the placeholders {0}..{" + Str(rule.allowed - 1) + "}",
                "{" + Str(p) + "} in " + Quote(t->second.text));
        }
      }
      for (int p : rule.required) {
        if (!used.count(p)) r.Add("texts", table.file, line, "text", "the placeholder {" + Str(p) + "}", Quote(t->second.text));
      }
      if (t->second.text.empty()) r.Add("texts", table.file, line, "text", "a text", "an empty text");
      // Comparing by address keeps the English table from being compared with itself.
      if (reference && reference != &table) {
        auto e = reference->rows.find(id);
        // Compares which placeholders occur, not their order, so a translation may move them. An
        // ID missing in English is skipped here and reported in the English table's own turn.
        if (e != reference->rows.end() && Placeholders(e->second.text) != used) {
          r.Add("texts", table.file, line, "text", "the same placeholders as the English " + Quote(e->second.text),
                Quote(t->second.text));
        }
      }
    }
  }
}

void CheckContact(const Content& c, Report& r) {
  if (c.commune.loaded) {
    const std::string& f = c.commune.file;
    std::set<int> groups;
    for (const auto& [key, row] : c.commune.rows) {
      const int line = c.commune.LineOf(key);
      if (row.country < 1 || row.country > 3) {
        r.Add("contact", f, line, "country", "1 (Chinese), 2 (other languages) or 3 (traditional Chinese)", Str(row.country));
      }
      groups.insert(row.country);
      // Only link rows need an address; rows without formLink may leave arriveLink empty.
      if (row.formLink && row.arriveLink.empty()) {
        r.Add("contact", f, line, "arriveLink", "an address for a link row (without one it is never listed)", "an empty text");
      }
      if (row.icon.empty()) r.Add("contact", f, line, "icon", "a sprite name", "an empty text");
      if (row.socialname.empty()) r.Add("contact", f, line, "socialname", "a title", "an empty text");
    }
    // Each of the three groups needs a row of its own. A country outside 1..3 was reported above
    // and does not help here.
    for (int g = 1; g <= 3; ++g) {
      if (!groups.count(g)) r.Add("contact", f, 0, "country", "rows for every language group 1..3", "none for " + Str(g));
    }
  }
  // The contact texts are separate tables from those in CheckTexts, so their one required text is
  // tested here, even if the contact rows did not load.
  for (const auto& [name, table] : c.contactTexts) {
    if (table.loaded && !table.rows.contains(9090)) r.Add("contact", table.file, 0, "ID", "text 9090 (copied toast)", "none");
  }
}

// Dress, room and loading picture numbers share one namespace.
void CheckIdSpaces(const Content& c, Report& r) {
  if (!c.room.loaded || !c.dress.loaded) return;
  for (const auto& [id, row] : c.room.rows) {
    // A number must mean one thing across the tables, so a room item may not reuse a dress ID.
    if (c.dress.rows.contains(id)) r.Add("room", c.room.file, c.room.LineOf(id), "ID", "an ID no dress item uses", Str(id));
    if (id >= 900000) r.Add("room", c.room.file, c.room.LineOf(id), "ID", "an ID below the loading pictures (900000)", Str(id));
  }
}

// The outfits the princess records are built from: real items, wearable together, back to front.
void CheckPrincessOutfits(const Content& c, Report& r) {
  if (!c.art.is_object() || !c.art.contains("princess_outfits") || !c.dress.loaded) return;
  const std::string f = "art/items.json";
  std::set<std::string> files;
  for (const auto& o : c.art["princess_outfits"]) {
    const std::string name = o.value("file", std::string());
    // Recorded before the outfit is checked, so one with a broken list still counts as present in
    // the last loop.
    files.insert(name);
    const std::string field = "princess_outfits[" + name + "]";
    if (!o.contains("RoleDataIDList") || !o["RoleDataIDList"].is_array()) {
      r.Add("princess", f, 0, field, "a RoleDataIDList array", "none");
      continue;
    }
    std::map<int, int> small;
    // Low enough that the first item passes with any layer from -100000 up.
    int lastLayer = -100000;
    for (const auto& v : o["RoleDataIDList"]) {
      // A non-integer becomes -1 and is handled as an unknown item; the entry prints the raw JSON
      // so the reader sees what was written.
      const int id = v.is_number_integer() ? v.get<int>() : -1;
      auto d = c.dress.rows.find(id);
      if (d == c.dress.rows.end()) {
        r.Add("princess", f, 0, field + ".RoleDataIDList", "dress items", v.dump());
        continue;
      }
      // Two items of one small type replace each other, so an outfit cannot contain both.
      if (!small.emplace(d->second.SmallEquipType, id).second) {
        r.Add("princess", f, 0, field + ".RoleDataIDList", "items that can be worn together", Str(id));
      }
      // Equal layers are accepted. The comparison is with the previous known item, so for 10, 30,
      // 20, 25 only the 20 is reported.
      if (d->second.layerIndex01 < lastLayer) {
        r.Add("princess", f, 0, field + ".RoleDataIDList", "back-to-front order (rising layers)", Str(id));
      }
      lastLayer = d->second.layerIndex01;
    }
    // A missing BodyColor is read as 0, which then has to be a row of the colour table.
    const int colour = o.value("BodyColor", 0);
    if (c.colours.loaded && !c.colours.rows.contains(colour)) {
      r.Add("princess", f, 0, field + ".BodyColor", "a row of Table/total_color.txt", Str(colour));
    }
  }
  for (const auto& [id, p] : c.princesses.rows) {
    if (!files.count(p.Princess)) {
      r.Add("princess", c.princesses.file, c.princesses.LineOf(id), "Princess", "an outfit in art/items.json",
            Quote(p.Princess));
    }
  }
}

// Table fields the game joins into file paths (bundle names "thumb/" +
// picName, princess files "TestPrincessData/" + name + ".data") must stay
// plain names: no folder part and nothing that climbs out of the folder.
void CheckPaths(const Content& c, Report& r) {
  auto plain = [&](const std::string& file, int line, const char* field, const std::string& value) {
    // The explicit length 3 is needed to include the zero byte in the set of forbidden characters.
    // Dots inside a longer name are allowed, since "a..b" is still one plain name.
    const bool ok = !value.empty() && value != "." && value != ".." &&
                    value.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
    if (!ok) r.Add("paths", file, line, field, "a plain file name (no \"/\", \"\\\", \"..\")", Quote(value));
  };
  auto folder = [&](const std::string& file, int line, const std::string& value) {
    if (!engine::Resources::StaysInside(value)) {
      r.Add("paths", file, line, "path", "a relative folder inside the resources (no leading \"/\", no \"..\")",
            Quote(value));
    }
  };
  // Both path tables have the same row type, so one loop can go over their addresses.
  for (const auto* table : {&c.filepath, &c.roomfilepath}) {
    for (const auto& [id, row] : table->rows) {
      plain(table->file, table->LineOf(id), "picName", row.picName);
      folder(table->file, table->LineOf(id), row.path);
    }
  }
  for (const auto& [id, row] : c.princesses.rows) {
    plain(c.princesses.file, c.princesses.LineOf(id), "Princess", row.Princess);
  }
}

}  // namespace

// Built once, in the order listed. The names here do not always match the ones put into the
// report: "ids" reports under "room", "princess outfits" under "princess", and "dress" files body
// colour problems under "colours".
const std::vector<NamedCheck>& BuiltinChecks() {
  static const std::vector<NamedCheck> checks = {
      {"global", CheckGlobals}, {"slots", CheckSlots},   {"dress", CheckDress},       {"colours", CheckColours},
      {"book", CheckBook},      {"signin", CheckSignin}, {"wish", CheckWish},         {"board", CheckBoard},
      {"wheel", CheckWheel},    {"princess", CheckPrincesses}, {"tasks", CheckTasks}, {"lucky", CheckLucky},
      {"room", CheckRoom},      {"ids", CheckIdSpaces},  {"texts", CheckTexts},       {"contact", CheckContact},
      {"princess outfits", CheckPrincessOutfits}, {"paths", CheckPaths},
  };
  return checks;
}

}  // namespace contentcheck
