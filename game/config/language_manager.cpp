/*
 * Turns language names and locale strings into a SystemLanguage, and serves the texts of one
 * loaded language. Init looks up the current language number in the language table, falls back to
 * English, and loads the file named by that row into CommonData. Text then reads from there by ID,
 * and Format fills numbered places in a pattern. CommonData::Init has to run before Init, because
 * an empty language table makes Init throw.
 */
#include "game/config/language_manager.h"

#include <array>
#include <cctype>

#include "engine/base/log.h"
#include "game/config/common_data.h"
#include "game/config/table_error.h"
#include "game/config/table_manager.h"

namespace game {

namespace {

// The position of a name is its SystemLanguage value, as both name lookups cast between the two,
// so the order must follow the enum.
constexpr std::array<std::string_view, 43> kNames = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish",
    "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew",
    "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian",
    "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian",
    "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified",
    "ChineseTraditional", "Unknown"};

// ISO 639-1 codes of the listed languages (Chinese handled apart).
struct Code {
  std::string_view code;
  SystemLanguage language;
};
// The three Norwegian codes share one language. The array size must match the list: spare entries
// would hold an empty code, which an empty locale would match.
constexpr std::array<Code, 40> kCodes = {{
    {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic}, {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech}, {"da", SystemLanguage::Danish}, {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English}, {"et", SystemLanguage::Estonian}, {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish}, {"fr", SystemLanguage::French}, {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek}, {"he", SystemLanguage::Hebrew}, {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic}, {"id", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean}, {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian}, {"nb", SystemLanguage::Norwegian}, {"no", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian}, {"pl", SystemLanguage::Polish}, {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian}, {"ru", SystemLanguage::Russian}, {"sh", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak}, {"sl", SystemLanguage::Slovenian}, {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish}, {"th", SystemLanguage::Thai}, {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},
}};

// Reduces a name to a form for comparing: "Serbo-Croatian" and "serbo_croatian" both become
// "serbocroatian".
std::string Squash(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == ' ' || c == '-' || c == '_' || c == ',') continue;
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return out;
}

}  // namespace

// This object outlives CommonData::Reset, but the loaded texts do not; Init has to run again after
// a reset to refill them.
LanguageManager& LanguageManager::Instance() {
  static LanguageManager instance;
  return instance;
}

std::string_view LanguageManager::LanguageName(SystemLanguage language) {
  auto i = static_cast<std::size_t>(language);
  return i < kNames.size() ? kNames[i] : std::string_view("Unknown");
}

// The name "Unknown" is in the list and gives SystemLanguage::Unknown; a name that matches no
// entry, such as an empty one, gives nullopt.
std::optional<SystemLanguage> LanguageManager::LanguageFromName(std::string_view name) {
  const std::string key = Squash(name);
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (Squash(kNames[i]) == key) return static_cast<SystemLanguage>(i);
  }
  return std::nullopt;
}

SystemLanguage LanguageManager::LanguageFromLocale(std::string_view locale) {
  std::string lower;
  for (char c : locale) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  // Keeps the part before the first separator: "pt_BR.UTF-8" gives "pt". Without a separator the
  // whole string is the code.
  const std::string_view code = std::string_view(lower).substr(0, lower.find_first_of("_-.@"));
  if (code == "zh") {
    // Searched in the whole locale, since script and region come after the code: "zh_Hant_TW"
    // matches "_tw". A bare "zh" falls through to plain Chinese.
    for (std::string_view tag : {"_tw", "_hk", "_mo", "hant", "-tw", "-hk", "-mo"}) {
      if (lower.find(tag) != std::string::npos) return SystemLanguage::ChineseTraditional;
    }
    for (std::string_view tag : {"_cn", "_sg", "hans", "-cn", "-sg"}) {
      if (lower.find(tag) != std::string::npos) return SystemLanguage::ChineseSimplified;
    }
    return SystemLanguage::Chinese;
  }
  for (const Code& c : kCodes) {
    if (c.code == code) return c.language;
  }
  return SystemLanguage::Unknown;
}

bool LanguageManager::IsChinese() const {
  return system_ == SystemLanguage::Chinese || system_ == SystemLanguage::ChineseSimplified ||
         system_ == SystemLanguage::ChineseTraditional;
}

void LanguageManager::Init() {
  CommonData& data = CommonData::Instance();
  int number = LanguageNumber();
  auto row = data.LanguageTable.find(number);
  if (row == data.LanguageTable.end()) {
    engine::Log::Warn("language {} ({}) has no row in Table/default_language; using English", number,
                      LanguageName(system_));
    number = kEnglishNumber;
    row = data.LanguageTable.find(number);
    if (row == data.LanguageTable.end()) {
      // number already holds the English row here, so the language number is asked for again to
      // name the row first wanted.
      throw TableError("Table/default_language.txt", 0, "ID",
                       "a row " + std::to_string(LanguageNumber()) + " or the English row 11", "neither");
    }
  }
  // A new language may lack other texts, so each missing ID may be logged once more.
  reportedMissing_.clear();
  TableManager::Instance().LoadTable("Table/" + row->second.jsonName, data.LanguageData);
  loaded_ = number;
}

std::string LanguageManager::Text(int id) {
  const auto& texts = CommonData::Instance().LanguageData;
  auto it = texts.find(id);
  if (it != texts.end()) return it->second.text;
  // insert reports true only for an ID not yet in the set, so a text drawn repeatedly logs one
  // warning. The player sees the ID itself, such as "#10066".
  if (reportedMissing_.insert(id).second) engine::Log::Warn("text {} is missing from the language table", id);
  return "#" + std::to_string(id);
}

// Replaces "{0}", "{1}" and so on by the argument of that index. Inserted text is not scanned
// again, so braces inside an argument stay as they are.
std::string LanguageManager::Format(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size());
  std::size_t i = 0;
  while (i < pattern.size()) {
    if (pattern[i] == '{') {
      std::size_t j = i + 1;
      std::size_t n = 0;
      // Reads at most four digits, which also keeps n small.
      while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j])) && j - i <= 4) {
        n = n * 10 + static_cast<std::size_t>(pattern[j] - '0');
        ++j;
      }
      // Needs a digit, a closing brace and an existing argument. With two arguments "{1}" is
      // replaced, while "{}" and "{2}" are copied unchanged, character by character.
      if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && n < args.size()) {
        out += args[n];
        i = j + 1;
        continue;
      }
    }
    out.push_back(pattern[i]);
    ++i;
  }
  return out;
}

}  // namespace game
