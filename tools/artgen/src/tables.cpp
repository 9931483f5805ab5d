/*
 * Turns the table files of a content folder into one Content model and answers lookups on it.
 * LoadContent reads a table as text, splits it into JSON rows with ParseTable, then copies the
 * needed fields into typed rows through small helpers that give a default for a missing or
 * mistyped field. The item looks are read last, because they are attached by ID to dress, room and
 * book rows that must already exist. An absent file leaves its part empty, while a malformed one
 * stops the load with an error. Results are appended to the Content passed in, so callers start
 * with a fresh one.
 */
#include "tools/artgen/src/tables.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace artgen {

bool ReadText(const std::string& path, std::string& out) {
  // Binary mode keeps the bytes as stored, so carriage returns reach ParseTable, which strips them
  // itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  // An empty file still returns true with empty text: a table then has no rows, but an empty
  // items.json fails to parse as JSON.
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

namespace {

// A missing key or a non-number, including true and false, gives 0, so callers can't tell it from
// a stored 0. A fraction is cut: 2.7 becomes 2.
int Int(const nlohmann::json& row, const char* key) {
  auto it = row.find(key);
  if (it == row.end() || !it->is_number()) return 0;
  return it->get<int>();
}

// Numbers are not turned into text: a global row whose param1 is a bare 5 is stored as "".
std::string Str(const nlohmann::json& row, const char* key) {
  auto it = row.find(key);
  if (it == row.end() || !it->is_string()) return {};
  return it->get<std::string>();
}

// Reads the nested group.suitId array, keeping file order and duplicates. A wrong shape gives an
// empty list, and non-integer entries are dropped.
std::vector<int> Group(const nlohmann::json& row) {
  std::vector<int> ids;
  auto g = row.find("group");
  if (g == row.end() || !g->is_object()) return ids;
  auto s = g->find("suitId");
  if (s == g->end() || !s->is_array()) return ids;
  for (const auto& v : *s)
    if (v.is_number_integer()) ids.push_back(v.get<int>());
  return ids;
}

// Must name the same tables as LoadContent. One loaded there but left out here would be absent
// from ContentInputFiles, so its edits would go unnoticed by whatever relies on that list.
const char* const kTables[] = {"deploy_dressup", "filepath", "roomfilepath", "deploy_room", "total_color",
                               "deploy_book",    "global",   "draw",         "wishrewards", "sieve_map"};

}  // namespace

bool ParseTable(const std::string& text, const std::string& fileName, std::vector<TableRow>& rows, std::string* error) {
  std::vector<std::string> lines;
  std::string cur;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  lines.push_back(cur);
  // A final line feed leaves an empty last piece; the closing bracket is the
  // last line that holds anything.
  while (lines.size() > 1 && lines.back().find_first_not_of(" \t\r") == std::string::npos) lines.pop_back();
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    std::string s = lines[i];
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    // The comma can be removed only after the trailing blanks and carriage return are gone, as in
    // "},\r".
    if (!s.empty() && s.back() == ',') s.pop_back();
    if (s.find_first_not_of(" \t") == std::string::npos) continue;
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value.
    nlohmann::json v = nlohmann::json::parse(s, nullptr, false);
    if (v.is_discarded() || !v.is_object()) {
      if (error) *error = fileName + ":" + std::to_string(i + 1) + ": not one JSON object";
      return false;
    }
    // Rows are appended, never cleared here, and those read before a bad line stay in the vector.
    rows.push_back({static_cast<int>(i + 1), std::move(v)});
  }
  return true;
}

// Linear search where the first of duplicate IDs wins. The pointer goes into the vector and
// dangles once dress grows or is replaced.
const DressItem* Content::FindDress(int id) const {
  for (const auto& d : dress)
    if (d.id == id) return &d;
  return nullptr;
}
const RoomItem* Content::FindRoom(int id) const {
  for (const auto& r : room)
    if (r.id == id) return &r;
  return nullptr;
}
std::optional<int> Content::GlobalInt(const std::string& key) const {
  auto it = global.find(key);
  if (it == global.end()) return std::nullopt;
  try {
    // stoi throws on text without a leading number or on overflow, which becomes nullopt; trailing
    // text is ignored, so "12x" gives 12.
    return std::stoi(it->second);
  } catch (...) {
    return std::nullopt;
  }
}
std::vector<int> Content::GlobalList(const std::string& key) const {
  std::vector<int> out;
  auto it = global.find(key);
  if (it == global.end()) return out;
  std::stringstream ss(it->second);
  std::string part;
  // Parts that are not numbers are skipped and the rest kept: "1#x#3" gives 1 and 3.
  while (std::getline(ss, part, '#')) {
    try {
      out.push_back(std::stoi(part));
    } catch (...) {
    }
  }
  return out;
}
std::string Content::ColorLabel(int id) const {
  for (const auto& c : colors)
    if (c.id == id) return c.label;
  return {};
}

std::vector<std::string> ContentInputFiles(const std::string& dir) {
  std::vector<std::string> files;
  for (const char* t : kTables) files.push_back(dir + "/Table/" + t + ".txt");
  files.push_back(dir + "/art/items.json");
  return files;
}

bool LoadContent(const std::string& dir, Content& out, std::string* error) {
  auto load = [&](const char* name, std::vector<TableRow>& rows) -> bool {
    std::string path = dir + "/Table/" + name + ".txt";
    std::string text;
    if (!ReadText(path, text)) return true;  // absent: that part stays empty
    return ParseTable(text, path, rows, error);
  };
  std::vector<TableRow> rows;
  if (!load("deploy_dressup", rows)) return false;
  for (auto& r : rows) {
    DressItem d;
    d.id = Int(r.value, "ID");
    d.slot = Int(r.value, "BigEquipTypeID");
    d.small = Int(r.value, "SmallEquipType");
    d.layer = Int(r.value, "layerIndex01");
    d.aminType = Int(r.value, "aminType");
    d.numFrames = Int(r.value, "num_frames");
    d.colorId = Int(r.value, "colorId");
    d.row = r.value;
    out.dress.push_back(std::move(d));
  }
  for (const char* name : {"filepath", "roomfilepath"}) {
    rows.clear();
    if (!load(name, rows)) return false;
    // Both path tables share one row shape and differ only in the map they fill. For a repeated ID
    // the last row wins.
    auto& target = std::string(name) == "filepath" ? out.dressPath : out.roomPath;
    for (auto& r : rows) {
      PathRow p{Int(r.value, "ID"), Int(r.value, "DeleteID"), Str(r.value, "picName")};
      target[p.id] = p;
    }
  }
  rows.clear();
  if (!load("deploy_room", rows)) return false;
  // The nullptr makes look a JSON null until the looks are attached below.
  for (auto& r : rows) out.room.push_back({Int(r.value, "ID"), Int(r.value, "categoryId"), r.value, nullptr});
  rows.clear();
  if (!load("total_color", rows)) return false;
  for (auto& r : rows) out.colors.push_back({Int(r.value, "ID"), Int(r.value, "type"), Str(r.value, "colorLabel")});
  rows.clear();
  if (!load("deploy_book", rows)) return false;
  for (auto& r : rows)
    out.books.push_back({Int(r.value, "ID"), Int(r.value, "isSuit"), Int(r.value, "istype"), Group(r.value), nullptr});
  rows.clear();
  if (!load("global", rows)) return false;
  for (auto& r : rows) out.global[Str(r.value, "stringID")] = Str(r.value, "param1");
  rows.clear();
  if (!load("draw", rows)) return false;
  for (auto& r : rows)
    out.draw.push_back({Int(r.value, "ID"), Int(r.value, "type"), Int(r.value, "param"), Str(r.value, "pic")});
  rows.clear();
  if (!load("wishrewards", rows)) return false;
  for (auto& r : rows) out.wishSuits.push_back(Int(r.value, "ID"));
  rows.clear();
  if (!load("sieve_map", rows)) return false;
  for (auto& r : rows) out.gridTypes.push_back(Int(r.value, "gridType"));

  std::string looks;
  if (ReadText(dir + "/art/items.json", looks)) {
    out.itemLooks = nlohmann::json::parse(looks, nullptr, false);
    if (out.itemLooks.is_discarded()) {
      if (error) *error = dir + "/art/items.json: not valid JSON";
      return false;
    }
    // Looks are listed per family ("dress", "room", "suits" arrays of objects
    // with "id"); a flat object keyed by ID text is accepted too.
    std::map<int, nlohmann::json> byId[3];
    const char* families[3] = {"dress", "room", "suits"};
    const auto& L = out.itemLooks;
    if (L.is_object()) {
      for (int f = 0; f < 3; ++f) {
        auto it = L.find(families[f]);
        if (it == L.end() || !it->is_array()) continue;
        for (const auto& e : *it) {
          if (!e.is_object()) continue;
          // Accepts "id" or "ID"; without an integer in either, the -1 makes the entry be skipped.
          int id = e.contains("id") && e["id"].is_number_integer() ? e["id"].get<int>()
                   : e.contains("ID") && e["ID"].is_number_integer() ? e["ID"].get<int>() : -1;
          if (id >= 0) byId[f][id] = e;
        }
      }
    }
    // An entry from the family's own array wins over the flat key, which is shared by the three
    // families. With neither, the look is null.
    auto lookFor = [&](int family, int id) -> nlohmann::json {
      auto it = byId[family].find(id);
      if (it != byId[family].end()) return it->second;
      std::string key = std::to_string(id);
      if (L.is_object() && L.contains(key) && L[key].is_object()) return L[key];
      return nullptr;
    };
    for (auto& d : out.dress) d.look = lookFor(0, d.id);
    for (auto& r : out.room) r.look = lookFor(1, r.id);
    for (auto& b : out.books) b.look = lookFor(2, b.id);
  }
  return true;
}

}  // namespace artgen
