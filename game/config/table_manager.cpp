/*
 * Turns the text of table files into parsed JSON rows and builds the one error type that reports
 * what is wrong with them. ReadResource fetches a whole file, SplitLines cuts it into line views,
 * and ParseLine parses one line into an object. Failures in reading or parsing are thrown as
 * TableError, whose message Format assembles from file, line, field, expected and found.
 */
#include "game/config/table_manager.h"

#include "engine/base/resources.h"

namespace game {

// The base class is initialised first, so Format reads the strings before the members below move
// them away.
TableError::TableError(std::string file, int line, std::string field, std::string expected, std::string found)
    : std::runtime_error(Format(file, line, field, expected, found)),
      file_(std::move(file)),
      line_(line),
      field_(std::move(field)),
      expected_(std::move(expected)),
      found_(std::move(found)) {}

std::string TableError::Format(const std::string& file, int line, const std::string& field,
                               const std::string& expected, const std::string& found) {
  std::string s = file;
  if (line > 0) s += ":" + std::to_string(line);
  s += ": ";
  if (!field.empty()) s += "field '" + field + "': ";
  s += "expected " + expected + ", found " + found;
  return s;
}

namespace table_detail {

std::string Describe(const nlohmann::json& value) {
  std::string text = value.dump();
  // 57 characters plus the three dots keep a long value at 60.
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  const char* kind = "value";
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: kind = "boolean"; break;
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: kind = "integer"; break;
    case nlohmann::json::value_t::number_float: kind = "number"; break;
    case nlohmann::json::value_t::string: kind = "text"; break;
    case nlohmann::json::value_t::array: kind = "array"; break;
    case nlohmann::json::value_t::object: kind = "object"; break;
    default: break;
  }
  return std::string(kind) + " " + text;
}

void FieldError(const std::string& file, int line, const std::string& field, const std::string& expected,
                const nlohmann::json& found) {
  throw TableError(file, line, field, expected, Describe(found));
}

static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The member path ("group.suitId") being read where parsing `body` fails,
// or "" when it fails outside any member.
static std::string FieldAtFailure(std::string_view body) {
  // For {"group":{"suitId":[1e999]}} the stack holds "group" and "suitId" when the parser throws,
  // which gives "group.suitId". Arrays add no entry, so the path names the member but not the
  // index.
  std::vector<std::string> keys;  // one entry per open object: its current member
  auto track = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    if (event == Event::object_start) keys.emplace_back();
    if (event == Event::object_end && !keys.empty()) keys.pop_back();
    if (event == Event::key && !keys.empty()) keys.back() = parsed.get<std::string>();
    // Returning false would make the parser discard the value.
    return true;
  };
  try {
    const nlohmann::json parsed = nlohmann::json::parse(body.begin(), body.end(), track);
    (void)parsed;
  } catch (const nlohmann::json::exception&) {
  }
  std::string path;
  for (const std::string& k : keys) {
    if (!k.empty()) path += (path.empty() ? "" : ".") + k;
  }
  return path;
}

// Parses one table line, tolerating surrounding whitespace and a single trailing comma. A second
// comma stays in the body and fails the parse.
nlohmann::json ParseLine(const std::string& file, int line, std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsSpace(text[end - 1])) --end;
  if (end > 0 && text[end - 1] == ',') --end;  // the optional comma after the object
  std::string_view body = text.substr(0, end);
  std::size_t begin = 0;
  while (begin < body.size() && IsSpace(body[begin])) ++begin;
  body = body.substr(begin);

  auto shown = [&] {
    std::string s(text.substr(0, std::min<std::size_t>(text.size(), 60)));
    while (!s.empty() && IsSpace(s.back())) s.pop_back();
    if (text.size() > 60) s += "...";
    return s.empty() ? std::string("an empty line") : "\"" + s + "\"";
  };
  // Valid JSON that is not an object, such as an array or a bare number, is refused here before
  // parsing.
  if (body.empty() || body.front() != '{') {
    throw TableError(file, line, "", "one JSON object per line", shown());
  }
  // parse_error derives from exception, so its handler has to come first. Adding begin turns the
  // parser's position into a column of the full line: with two leading spaces, byte 2 is reported
  // as column 4.
  try {
    return nlohmann::json::parse(body.begin(), body.end());
  } catch (const nlohmann::json::parse_error& e) {
    // e.byte is 1-based within the object text.
    throw TableError(file, line, "", "one JSON object per line",
                     shown() + " (not valid JSON near column " + std::to_string(begin + e.byte) + ")");
  } catch (const nlohmann::json::exception& e) {
    // Out of range: a number beyond every numeric type ("1e999"). Read the
    // line again, following its members, to name the field that holds it.
    const std::string field = FieldAtFailure(body);
    throw TableError(file, line, field, field.empty() ? "one JSON object per line" : "a number in the field's range",
                     shown() + " (" + e.what() + ")");
  }
}

// The views point into `text`, which must outlive them. Text ending in a line feed yields a last
// empty piece: "a\nb\n" gives "a", "b" and "". A '\r' stays on its line, and ParseLine trims it.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, lf - start));
    start = lf + 1;
  }
  return lines;
}

}  // namespace table_detail

TableManager& TableManager::Instance() {
  static TableManager instance;
  return instance;
}

std::string TableManager::FileLabel(std::string_view path) { return std::string(path) + ".txt"; }

std::string TableManager::ReadResource(std::string_view path) {
  auto text = engine::Resources::ReadBuiltinText(path, ".txt");
  if (!text) {
    auto full = engine::Resources::BuiltinPath(path, ".txt");
    throw TableError(FileLabel(path), 0, "", "a readable file",
                     "no file at " + (full ? *full : engine::Resources::BuiltinRoot() + "/" + std::string(path) + ".txt"));
  }
  return *text;
}

}  // namespace game
