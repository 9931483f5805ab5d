/*
 * Reads a content folder into a Content and turns what goes wrong on the way into Problems in a
 * Report. Run loads first and then hands the same Content and Report to the built-in checks, the
 * extra ones and the caller's, in that order. A table that cannot be loaded is reported and
 * loading goes on with the next one. The checks therefore still run after a failed load and can
 * meet tables that are empty or partly filled, which they can tell by `loaded` being false.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/config/table_error.h"
#include "game/config/table_manager.h"
#include "tools/contentcheck/content_check.h"

namespace contentcheck {

std::string Problem::ToString() const {
  std::string s = file;
  if (line > 0) s += ":" + std::to_string(line);
  s += ": [" + rule + "] ";
  if (!field.empty()) s += "field '" + field + "': ";
  s += "expected " + expected + ", found " + found;
  return s;
}

void Report::Add(std::string rule, std::string file, int line, std::string field, std::string expected,
                 std::string found) {
  problems_.push_back({std::move(rule), std::move(file), line, std::move(field), std::move(expected), std::move(found)});
}

namespace {

bool ReadFile(const std::filesystem::path& path, std::string& text) {
  // Binary mode keeps the line ends as stored, so a \r can reach the lines; Trim takes it off
  // before the bracket comparisons.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  text = ss.str();
  return true;
}

std::string Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return std::string(s);
}

// Loads "<root>/<resource>.txt" into the table with the game's loader.
template <class K, class V>
void LoadOne(const std::string& root, const std::string& resource, Content::Table<K, V>& table, Report& report) {
  // Set before anything can fail, so that a check can still name the file of a table that did not
  // load.
  table.file = resource + ".txt";
  std::string text;
  if (!ReadFile(std::filesystem::path(root) / table.file, text)) {
    report.Add("missing", table.file, 0, "", "the file to exist", "no such file");
    return;
  }
  const auto lines = game::table_detail::SplitLines(text);
  if (lines.size() < 2) {
    // Nothing between the brackets can be a row: say what the file holds.
    const std::string only = Trim(lines.front());
    // A line of more than 60 characters is cut to its first 57 plus "...", which keeps the message
    // at 60 between the quotes.
    report.Add("format", table.file, 1, "", "\"[\" on the first line, one row per line, \"]\" on the last",
               text.empty() ? std::string("an empty file")
                            : "a single line (" + (only.size() > 60 ? "\"" + only.substr(0, 57) + "...\"" : "\"" + only + "\"") +
                                  "), so no rows and no closing \"]\" line");
    return;
  }
  // This problem does not stop the load: the rows are still read, so the same file can add a
  // second problem from the loader.
  if (Trim(lines.front()) != "[") {
    report.Add("format", table.file, 1, "", "\"[\" alone on the first line", "\"" + Trim(lines.front()) + "\"");
  }
  try {
    // The callback notes each row's line under its key, which is what LineOf looks up later. An
    // exception skips the assignment below and leaves `loaded` false.
    game::TableManager::Instance().LoadTableText(table.file, text, table.rows,
                                                 [&](const K& key, int line) { table.lines[key] = line; });
    table.loaded = true;
  } catch (const game::TableError& e) {
    // The rule family is worked out from the error: no field means the line itself is malformed,
    // an ID or stringID whose expected text mentions "key" means a duplicate, and the rest are
    // type problems. The duplicate case depends on the loader's wording, so a change there must be
    // matched here.
    std::string rule = "type";
    if (e.field().empty()) rule = "format";
    else if ((e.field() == "ID" || e.field() == "stringID") && e.expected().find("key") != std::string::npos) rule = "duplicate";
    report.Add(rule, e.file(), e.line(), e.field(), e.expected(), e.found());
    return;
  }
  // Reached only after a full load, so a file stopped by an error does not get a further problem
  // about its last line.
  if (Trim(lines.back()) != "]") {
    report.Add("format", table.file, static_cast<int>(lines.size()), "", "\"]\" alone on the last line",
               "\"" + Trim(lines.back()) + "\"");
  }
}

// The contact rows carry no ID: they are keyed by their line number
// (1 for the first data line), so they are read line by line here with the
// same line rules and field mapping.
void LoadContact(const std::string& root, Content::Table<int, ContactData>& table, Report& report) {
  table.file = "Data/commune.txt";
  std::string text;
  if (!ReadFile(std::filesystem::path(root) / table.file, text)) {
    report.Add("missing", table.file, 0, "", "the file to exist", "no such file");
    return;
  }
  const auto lines = game::table_detail::SplitLines(text);
  try {
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
      const int lineNo = static_cast<int>(i) + 1;
      const auto object = game::table_detail::ParseLine(table.file, lineNo, lines[i]);
      ContactData row;
      game::table_detail::FieldReader reader(table.file, lineNo, object);
      row.Visit(reader);
      const int key = static_cast<int>(i);
      table.rows.emplace(key, row);
      table.lines[key] = lineNo;
    }
    // One bad row ends the loop: the rows before it stay in the table, but `loaded` remains false.
    table.loaded = true;
  } catch (const game::TableError& e) {
    report.Add(e.field().empty() ? "format" : "type", e.file(), e.line(), e.field(), e.expected(), e.found());
  }
}

}  // namespace

void Load(const std::string& root, Content& c, Report& r) {
  LoadOne(root, "Table/deploy_dressup", c.dress, r);
  LoadOne(root, "Table/global", c.global, r);
  LoadOne(root, "Table/filepath", c.filepath, r);
  LoadOne(root, "Table/roomfilepath", c.roomfilepath, r);
  LoadOne(root, "Table/total_color", c.colours, r);
  LoadOne(root, "Table/deploy_shopsuit", c.shopsuit, r);
  LoadOne(root, "Table/deploy_book", c.book, r);
  LoadOne(root, "Table/signin", c.signin, r);
  LoadOne(root, "Table/default_language", c.languages, r);
  LoadOne(root, "Table/wish", c.wish, r);
  LoadOne(root, "Table/wishrewards", c.wishrewards, r);
  LoadOne(root, "Table/task", c.letters, r);
  LoadOne(root, "Table/sieve_map", c.board, r);
  LoadOne(root, "Table/proportion_dressup", c.lucky, r);
  LoadOne(root, "Table/deploy_room", c.room, r);
  LoadOne(root, "Table/draw", c.wheel, r);
  LoadOne(root, "Table/tasklist", c.tasklist, r);
  LoadOne(root, "Table/infanta", c.princesses, r);
  // Needs the language table loaded above, since its rows name the text files. Rows sharing a
  // jsonName load that file once, so its problems are not reported twice.
  for (const auto& [number, row] : c.languages.rows) {
    if (row.jsonName.empty() || c.texts.count(row.jsonName)) continue;
    LoadOne(root, "Table/" + row.jsonName, c.texts[row.jsonName], r);
  }
  LoadContact(root, c.commune, r);
  for (const char* name : {"language_Chinese", "language_ChineseTraditional", "language_English"}) {
    LoadOne(root, std::string("Data/") + name, c.contactTexts[name], r);
  }
  std::string art;
  if (ReadFile(std::filesystem::path(root) / "art/items.json", art)) {
    // With exceptions turned off, bad JSON comes back as a discarded value. It is replaced by
    // null, so the checks see the same as when the file is absent.
    c.art = nlohmann::json::parse(art, nullptr, false);
    if (c.art.is_discarded()) {
      r.Add("format", "art/items.json", 0, "", "one JSON document", "text that is not JSON");
      c.art = nullptr;
    }
  }
}

Report Run(const std::string& root, const std::vector<NamedCheck>& extra) {
  Content content;
  Report report;
  Load(root, content, report);
  for (const auto& check : BuiltinChecks()) check.run(content, report);
  for (const auto& check : ExtraChecks()) check.run(content, report);
  for (const auto& check : extra) check.run(content, report);
  return report;
}

}  // namespace contentcheck
