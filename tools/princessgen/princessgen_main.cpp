// princessgen --content DIR --out DIR
// Writes the princess records of DIR/art/items.json into the output folder
// ("<streaming>/TestPrincessData"), named by their English texts from
// DIR/Table/language_en.txt.
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "game/config/records.h"
#include "game/config/table_dict.h"
#include "game/config/table_manager.h"
#include "tools/princessgen/princess_records.h"

int main(int argc, char** argv) {
  std::string content, out;
  // Options are read in pairs, and the bound keeps argv[i + 1] inside the array. An unknown option
  // is skipped with its value, and a last word without a partner is ignored.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--content") content = argv[i + 1];
    else if (a == "--out") out = argv[i + 1];
  }
  if (content.empty() || out.empty()) {
    std::fprintf(stderr, "usage: princessgen --content DIR --out DIR\n");
    return 2;
  }
  // Throws when a file cannot be opened, so a wrong folder ends in a message naming the path and
  // not in a parse error on empty text.
  auto slurp = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  };
  try {
    const nlohmann::json art = nlohmann::json::parse(slurp(content + "/art/items.json"));
    game::TableDict<int, game::LanguageJsonObject> texts;
    game::TableManager::Instance().LoadTableText("Table/language_en.txt", slurp(content + "/Table/language_en.txt"), texts);
    std::map<int, std::string> names;
    for (const auto& [id, row] : texts) names[id] = row.text;
    // ReadRecords finishes before WriteRecords starts, so a malformed entry ends the program with
    // no record written.
    princessgen::WriteRecords(princessgen::ReadRecords(art, names), out);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "princessgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
