// Consistency check of the shipped content (tables, texts, contact data).
//
// Loads every file with the game's own table loader and then checks the
// cross-references between the tables. Every problem names the file, the
// line (1-based, 0 when the whole file or a missing row is meant), the field,
// what was expected and what was found, and the rule family it belongs to.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/config/records.h"
#include "game/config/table_dict.h"

namespace contentcheck {

struct Problem {
  std::string rule;  // family: format, duplicate, type, missing, slots, dress, colours, book, ...
  std::string file;
  int line = 0;
  std::string field;
  std::string expected;
  std::string found;

  std::string ToString() const;
};

// Rows of the contact panel's own data file.
struct ContactData : game::JsonBase {
  int locaGame = 0;
  std::string icon;
  std::string socialname;
  std::string linkName;
  bool formLink = false;
  std::string arriveLink;
  int country = 0;

  template <class V>
  void Visit(V& v) {
    VisitBase(v);
    v("locaGame", locaGame);
    v("icon", icon);
    v("socialname", socialname);
    v("linkName", linkName);
    v("formLink", formLink);
    v("arriveLink", arriveLink);
    v("country", country);
  }
};

// Everything the checks look at, with the line of every row.
struct Content {
  template <class K, class V>
  struct Table {
    std::string file;  // "Table/x.txt"
    game::TableDict<K, V> rows;
    std::map<K, int> lines;
    bool loaded = false;  // false: missing or stopped by an error (already reported)
    int LineOf(const K& key) const {
      auto it = lines.find(key);
      return it == lines.end() ? 0 : it->second;
    }
  };

  Table<int, game::DressJsonObject> dress;
  Table<std::string, game::GlobalJsonObject> global;
  Table<int, game::PathJsonObject> filepath;
  Table<int, game::PathJsonObject> roomfilepath;
  Table<int, game::ColoObject> colours;
  Table<int, game::SuitJsonObject> shopsuit;
  Table<int, game::BookJsonObject> book;
  Table<int, game::SigninTable> signin;
  Table<int, game::LanguageInfoJsonObject> languages;
  Table<int, game::WishItemTable> wish;
  Table<int, game::WishSuitTable> wishrewards;
  Table<int, game::CollectTable> letters;
  Table<int, game::DiceMapJsonObject> board;
  Table<int, game::DiceDressTable> lucky;
  Table<int, game::RoomJsonObject> room;
  Table<int, game::TurnTable> wheel;
  Table<int, game::TaskTable> tasklist;
  Table<int, game::PrincessJsonObject> princesses;
  // Language text tables by jsonName.
  std::map<std::string, Table<int, game::LanguageJsonObject>> texts;
  Table<int, ContactData> commune;
  std::map<std::string, Table<int, game::LanguageJsonObject>> contactTexts;  // by file name
  // art/items.json (the look list; its princess outfits are checked), null when absent.
  nlohmann::json art;
};

class Report {
 public:
  void Add(std::string rule, std::string file, int line, std::string field, std::string expected,
           std::string found);
  const std::vector<Problem>& problems() const { return problems_; }
  bool ok() const { return problems_.empty(); }

 private:
  std::vector<Problem> problems_;
};

using Check = std::function<void(const Content&, Report&)>;
struct NamedCheck {
  std::string name;
  Check run;
};

// The built-in checks, in the order they run.
const std::vector<NamedCheck>& BuiltinChecks();
// Further checks (sprites and bundles) kept in extra_checks.cpp.
const std::vector<NamedCheck>& ExtraChecks();

// Loads the content below `root` (a folder holding Table/ and Data/) into
// `content`, reporting format, duplicate and type problems.
void Load(const std::string& root, Content& content, Report& report);

// Load and every check; `extra` adds checks after the built-in and extra ones.
Report Run(const std::string& root, const std::vector<NamedCheck>& extra = {});

}  // namespace contentcheck
