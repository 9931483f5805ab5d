// Reads the game's table files into dictionaries of records.
//
// File format: the text is cut at every line feed; the first and the last
// line are never parsed (they hold "[" and "]" in the shipped files); every
// line in between is one JSON object, optionally followed by a comma. Members
// are matched to record fields by exact name, unknown members are skipped,
// missing ones keep the field's default. Numbers must fit the field's width.
// Rows are added to the caller's dictionary under ID (or stringID for string
// keys); nothing is cleared first, and a key already present stops the load.
//
// Every problem throws TableError (table_error.h). Rows read before the bad
// line stay in the dictionary.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "game/config/table_error.h"

namespace game {

namespace table_detail {

// Short description of a JSON value for messages: its kind and (cut) text.
std::string Describe(const nlohmann::json& value);

// Throws the TableError of one field.
[[noreturn]] void FieldError(const std::string& file, int line, const std::string& field,
                             const std::string& expected, const nlohmann::json& found);

// Parses one data line (trailing comma allowed) into a JSON object or throws.
nlohmann::json ParseLine(const std::string& file, int line, std::string_view text);

// Lines of a text cut at line feeds (a final line feed gives an empty last line).
std::vector<std::string_view> SplitLines(std::string_view text);

// Reads the declared fields of one record from one JSON object.
class FieldReader {
 public:
  FieldReader(const std::string& file, int line, const nlohmann::json& object, std::string prefix = {})
      : file_(file), line_(line), object_(object), prefix_(std::move(prefix)) {}

  template <class F>
  void operator()(const char* name, F& field) {
    auto it = object_.find(name);
    if (it == object_.end()) return;  // missing member: keep the default
    Read(prefix_ + name, *it, field);
  }

 private:
  template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
  void Read(const std::string& field, const nlohmann::json& v, I& out) {
    constexpr auto lo = static_cast<long long>(std::numeric_limits<I>::min());
    constexpr auto hi = static_cast<long long>(std::numeric_limits<I>::max());
    const std::string expected = std::string(IntName<I>()) + " (" + std::to_string(lo) + ".." + std::to_string(hi) + ")";
    if (v.is_number_unsigned()) {
      auto u = v.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(hi)) FieldError(file_, line_, field, expected, v);
      out = static_cast<I>(u);
    } else if (v.is_number_integer()) {
      auto s = v.get<std::int64_t>();
      if (s < lo || s > hi) FieldError(file_, line_, field, expected, v);
      out = static_cast<I>(s);
    } else {
      FieldError(file_, line_, field, expected, v);
    }
  }

  void Read(const std::string& field, const nlohmann::json& v, float& out) {
    if (!v.is_number()) FieldError(file_, line_, field, "number", v);
    const double d = v.get<double>();
    if (d > static_cast<double>(std::numeric_limits<float>::max()) ||
        d < -static_cast<double>(std::numeric_limits<float>::max())) {
      FieldError(file_, line_, field, "number in the range of a float", v);
    }
    out = static_cast<float>(d);
  }

  void Read(const std::string& field, const nlohmann::json& v, bool& out) {
    if (!v.is_boolean()) FieldError(file_, line_, field, "true or false", v);
    out = v.get<bool>();
  }

  void Read(const std::string& field, const nlohmann::json& v, std::string& out) {
    if (!v.is_string()) FieldError(file_, line_, field, "text in quotes", v);
    out = v.get<std::string>();
  }

  void Read(const std::string& field, const nlohmann::json& v, std::vector<int>& out) {
    if (!v.is_array()) FieldError(file_, line_, field, "array of integers", v);
    out.clear();
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
      int item = 0;
      Read(field + "[" + std::to_string(i) + "]", v[i], item);
      out.push_back(item);
    }
  }

  template <class N>
    requires(std::is_class_v<N> && !std::is_same_v<N, std::string>)
  void Read(const std::string& field, const nlohmann::json& v, N& out) {
    if (!v.is_object()) FieldError(file_, line_, field, "object", v);
    FieldReader nested(file_, line_, v, field + ".");
    out.Visit(nested);
  }

  template <class I>
  static constexpr const char* IntName() {
    if constexpr (sizeof(I) == 2) return "16-bit integer";
    else if constexpr (sizeof(I) == 4) return "integer";
    else return "64-bit integer";
  }

  const std::string& file_;
  int line_;
  const nlohmann::json& object_;
  std::string prefix_;
};

}  // namespace table_detail

class TableManager {
 public:
  static TableManager& Instance();

  // Called once per loaded row with its key and 1-based line number.
  template <class K>
  using RowHook = std::function<void(const K& key, int line)>;

  // Loads the built-in resource `path` ("Table/x", read as "Table/x.txt").
  template <class Map>
  void LoadTable(std::string_view path, Map& table, RowHook<typename Map::key_type> onRow = {}) {
    LoadTableText(FileLabel(path), ReadResource(path), table, std::move(onRow));
  }

  // The same over a text already in memory; `file` names it in messages.
  template <class Map>
  void LoadTableText(const std::string& file, std::string_view text, Map& table,
                     RowHook<typename Map::key_type> onRow = {}) {
    using Key = typename Map::key_type;
    using Record = typename Map::mapped_type;
    static_assert(std::is_same_v<Key, int> || std::is_same_v<Key, std::string>,
                  "tables are keyed by ID (int) or stringID (string)");
    const std::vector<std::string_view> lines = table_detail::SplitLines(text);
    std::unordered_map<Key, int> firstLine;  // keys of this load -> their line
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
      const int lineNo = static_cast<int>(i) + 1;
      const nlohmann::json object = table_detail::ParseLine(file, lineNo, lines[i]);
      Record record{};
      table_detail::FieldReader reader(file, lineNo, object);
      record.Visit(reader);
      Key key;
      const char* keyName;
      if constexpr (std::is_same_v<Key, int>) {
        key = record.ID;
        keyName = "ID";
      } else {
        key = record.stringID;
        keyName = "stringID";
      }
      if (table.find(key) != table.end()) {
        auto seen = firstLine.find(key);
        throw TableError(file, lineNo, keyName,
                         seen != firstLine.end() ? "a key not used before (already used on line " + std::to_string(seen->second) + ")"
                                                 : std::string("a key not already in the table"),
                         KeyText(key));
      }
      firstLine.emplace(key, lineNo);
      table.emplace(key, std::move(record));
      if (onRow) onRow(key, lineNo);
    }
  }

  // "Table/x" -> "Table/x.txt", the name messages use.
  static std::string FileLabel(std::string_view path);
  // Whole text of the built-in resource, or TableError when it is missing.
  static std::string ReadResource(std::string_view path);

 private:
  static std::string KeyText(int key) { return std::to_string(key); }
  static std::string KeyText(const std::string& key) { return "\"" + key + "\""; }
};

}  // namespace game
