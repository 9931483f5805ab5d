// Reads the shipped tables (one JSON object per line between "[" and "]")
// and the art descriptions into one model the drawing code works from.
#pragma once

#include <map>
#include <set>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace artgen {

struct TableRow {
  int line = 0;  // 1-based line number in the file, for messages
  nlohmann::json value;
};

// Reads a whole file into `out`; false when it cannot be opened.
bool ReadText(const std::string& path, std::string& out);

// Parses a table text; on a malformed line returns false with "file:line: why".
bool ParseTable(const std::string& text, const std::string& fileName, std::vector<TableRow>& rows, std::string* error);

struct DressItem {
  int id = 0, slot = 0, small = 0, layer = 0;
  int aminType = 0, numFrames = 0, colorId = 0;
  nlohmann::json row;   // the whole table line (goes into the redraw key)
  nlohmann::json look;  // content/art/items.json entry, or null
};

struct PathRow {
  int id = 0, deleteId = 0;
  std::string picName;
};

struct RoomItem {
  int id = 0, category = 0;
  nlohmann::json row, look;
};

struct ColorRow {
  int id = 0, type = 0;
  std::string label;
};

struct BookRow {
  int id = 0, isSuit = 0, group = 0;
  std::vector<int> items;
  nlohmann::json look;  // the suit card's look (palette, pattern), or null
};

struct DrawRow {
  int id = 0, type = 0, param = 0;
  std::string pic;
};

struct Content {
  std::vector<DressItem> dress;  // table order
  std::map<int, PathRow> dressPath, roomPath;
  std::vector<RoomItem> room;
  std::vector<ColorRow> colors;
  std::vector<BookRow> books;
  std::map<std::string, std::string> global;
  std::vector<DrawRow> draw;
  std::vector<int> wishSuits;  // IDs of Table/wishrewards rows
  std::vector<int> gridTypes;  // gridType of each board cell
  nlohmann::json itemLooks;    // content/art/items.json (object keyed by ID text) or null

  const DressItem* FindDress(int id) const;
  const RoomItem* FindRoom(int id) const;
  std::optional<int> GlobalInt(const std::string& key) const;
  std::vector<int> GlobalList(const std::string& key) const;  // "1#2#3"
  std::string ColorLabel(int id) const;                        // "" when missing
};

// Loads every table the art needs from <contentDir>/Table and the item looks
// from <contentDir>/art/items.json. Missing optional tables leave their part
// empty; a malformed file is an error naming file and line.
bool LoadContent(const std::string& contentDir, Content& out, std::string* error);

// Every input file that LoadContent may read (for the redraw keys and the build).
std::vector<std::string> ContentInputFiles(const std::string& contentDir);

}  // namespace artgen
