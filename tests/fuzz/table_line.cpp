// libFuzzer target for the table reader: the input is a whole table file.
// Whatever the text, loading either adds rows or throws TableError (never
// another exception, never a crash), and every row that loads holds exactly
// what its line said for each field it names.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/table_manager.h"

namespace {

// A nested record. Visit passes each field's name with a reference to it, which lets one visitor
// fill any such type.
struct Group {
  int suitId = 0;
  std::string name;
  template <class V>
  void Visit(V& v) {
    v("suitId", suitId);
    v("name", name);
  }
};

// One field of every kind the records use.
struct Row {
  int ID = 0;
  // Narrower than int so that range checks are exercised: 70000 cut down to 16 bits would become
  // 4464 and fail the comparison in SameInt.
  int16_t small = 0;
  int64_t big = 0;
  float ratio = 0;
  bool flag = false;
  std::string text;
  std::vector<int> list;
  Group group;
  template <class V>
  void Visit(V& v) {
    v("ID", ID);
    v("small", small);
    v("big", big);
    v("ratio", ratio);
    v("flag", flag);
    v("text", text);
    v("list", list);
    v("group", group);
  }
};

// Has a string for its key, where Row has an int, so the same input also reaches the string-keyed
// form of the loader.
struct KeyRow {
  std::string stringID;
  std::string param1;
  template <class V>
  void Visit(V& v) {
    v("stringID", stringID);
    v("param1", param1);
  }
};

// Aborts rather than throws, so a failed check inside Load cannot be caught as a table error.
void Require(bool ok) {
  if (!ok) std::abort();
}

// Passes when the line does not name the field. Comparing as int64_t exposes a value narrowed on
// its way into the record, and a number written as 2.0 is refused because it is not an integer.
template <class I>
void SameInt(const nlohmann::json& object, const char* name, I value) {
  auto it = object.find(name);
  if (it == object.end()) return;
  Require(it->is_number_integer() && it->get<int64_t>() == static_cast<int64_t>(value));
}

void CheckRow(const nlohmann::json& o, const Row& r) {
  SameInt(o, "ID", r.ID);
  SameInt(o, "small", r.small);
  SameInt(o, "big", r.big);
  // The parsed double is narrowed before comparing: 0.1 as a double differs from 0.1 as a float.
  if (auto it = o.find("ratio"); it != o.end()) Require(static_cast<float>(it->get<double>()) == r.ratio);
  if (auto it = o.find("flag"); it != o.end()) Require(it->get<bool>() == r.flag);
  if (auto it = o.find("text"); it != o.end()) Require(it->get<std::string>() == r.text);
  if (auto it = o.find("list"); it != o.end()) {
    // Equal sizes are required first, so the loop below cannot index past the end of the JSON
    // array.
    Require(it->size() == r.list.size());
    for (size_t i = 0; i < r.list.size(); ++i) Require((*it)[i].get<int64_t>() == r.list[i]);
  }
  if (auto it = o.find("group"); it != o.end()) {
    SameInt(*it, "suitId", r.group.suitId);
    if (auto n = it->find("name"); n != it->end()) Require(n->get<std::string>() == r.group.name);
  }
}

// Each call fills a new table, and check compares a stored row with its own line parsed a second
// time.
template <class Map, class Check>
void Load(std::string_view text, Check check) {
  Map table;
  // The pieces are views into text, which must outlive them.
  const std::vector<std::string_view> lines = game::table_detail::SplitLines(text);
  try {
    game::TableManager::Instance().LoadTableText("Table/fuzz.txt", text, table,
                                                 [&](const typename Map::key_type& key, int line) {
                                                   // Lines are 1-based; the line parsed again on its own.
                                                   const nlohmann::json o =
                                                       game::table_detail::ParseLine("Table/fuzz.txt", line, lines[line - 1]);
                                                   // at() throws std::out_of_range if the row is not in
                                                   // the table yet; the handler below does not catch
                                                   // that, so it ends the run as a failure.
                                                   check(o, table.at(key));
                                                 });
  } catch (const game::TableError& e) {
    // An error may name neither the first line nor the last piece of the split: with five pieces,
    // only 2 to 4 are accepted.
    Require(e.line() >= 2 && e.line() < static_cast<int>(lines.size()));
  }
}

}  // namespace

// The same bytes are loaded twice, once for each key type.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Load<std::map<int, Row>>(text, CheckRow);
  Load<std::map<std::string, KeyRow>>(text, [](const nlohmann::json& o, const KeyRow& r) {
    if (auto it = o.find("stringID"); it != o.end()) Require(it->get<std::string>() == r.stringID);
    if (auto it = o.find("param1"); it != o.end()) Require(it->get<std::string>() == r.param1);
  });
  return 0;
}
