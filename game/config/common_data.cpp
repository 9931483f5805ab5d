/*
 * Holds the one configuration object and reads typed values out of the global table. Instance
 * creates the object with empty tables, so Init has to run before the Global readers can find a
 * row. GlobalInt and GlobalInts both take the text from GlobalText and the number from ParseInt,
 * and a missing row or a bad number becomes a TableError that names the key.
 */
#include "game/config/common_data.h"

#include <charconv>

#include "game/config/table_manager.h"

namespace game {

std::unique_ptr<CommonData>& CommonData::Slot() {
  static std::unique_ptr<CommonData> instance;
  return instance;
}

CommonData& CommonData::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<CommonData>();
  return *slot;
}

// Destroys the previous object, so references taken from Instance() or its tables must not be kept
// across this call.
void CommonData::SetInstance(std::unique_ptr<CommonData> instance) { Slot() = std::move(instance); }

const std::vector<std::string_view>& CommonData::InitTables() {
  // Init repeats these names by hand in the same order; a table added to one must be added to the
  // other.
  static const std::vector<std::string_view> tables = {
      "Table/deploy_dressup", "Table/global",    "Table/filepath",         "Table/roomfilepath",
      "Table/total_color",    "Table/deploy_shopsuit", "Table/deploy_book", "Table/signin",
      "Table/default_language", "Table/wish",    "Table/wishrewards",      "Table/task"};
  return tables;
}

void CommonData::Init() {
  auto& tm = TableManager::Instance();
  tm.LoadTable("Table/deploy_dressup", DressTableData);
  tm.LoadTable("Table/global", GlobalTable);
  tm.LoadTable("Table/filepath", DressPath);
  tm.LoadTable("Table/roomfilepath", RoomPath);
  tm.LoadTable("Table/total_color", BodyColor);
  tm.LoadTable("Table/deploy_shopsuit", SuitTable);
  tm.LoadTable("Table/deploy_book", BookTable);
  tm.LoadTable("Table/signin", SigninTypeTable);
  tm.LoadTable("Table/default_language", LanguageTable);
  tm.LoadTable("Table/wish", WishItemTable);
  tm.LoadTable("Table/wishrewards", WishSuitTable);
  tm.LoadTable("Table/task", CollectTextTable);
}

const std::string& CommonData::GlobalText(const std::string& key) const {
  auto it = GlobalTable.find(key);
  if (it == GlobalTable.end()) {
    throw TableError("Table/global.txt", 0, "stringID", "a row \"" + key + "\"", "no such row");
  }
  return it->second.param1;
}

static bool ParseInt(std::string_view s, int& out) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  // std::from_chars does not accept a leading plus, so it is dropped first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole text must be used up: "12a" fails, and so does a number too large for int.
  return ec == std::errc() && p == s.data() + s.size();
}

int CommonData::GlobalInt(const std::string& key) const {
  const std::string& text = GlobalText(key);
  int value = 0;
  if (!ParseInt(text, value)) {
    throw TableError("Table/global.txt", 0, "param1 of \"" + key + "\"", "a decimal integer", "\"" + text + "\"");
  }
  return value;
}

std::vector<int> CommonData::GlobalInts(const std::string& key) const {
  const std::string& text = GlobalText(key);
  std::vector<int> values;
  if (text.empty()) return values;
  std::string_view rest = text;
  while (true) {
    auto hash = rest.find('#');
    // "3#5" gives 3 and 5; an empty part, as in "3##5" or after a closing "#", throws.
    std::string_view part = rest.substr(0, hash);
    int value = 0;
    if (!ParseInt(part, value)) {
      throw TableError("Table/global.txt", 0, "param1 of \"" + key + "\"", "decimal integers separated by \"#\"",
                       "\"" + text + "\"");
    }
    values.push_back(value);
    if (hash == std::string_view::npos) break;
    rest.remove_prefix(hash + 1);
  }
  return values;
}

}  // namespace game
