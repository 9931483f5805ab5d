// Chooses the language table at start-up and looks texts up by ID.
//
// The system language is a value of SystemLanguage (0..42); the row of
// "Table/default_language" for it is that value plus 1 (English 11,
// not recognised 43). The front end sets the value (--lang overrides it)
// before Init runs.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace game {

enum class SystemLanguage : int {
  Afrikaans = 0, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
  English,  // 10
  Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian,
  Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian,
  SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
  ChineseSimplified,   // 40
  ChineseTraditional,  // 41
  Unknown,             // 42
};

class LanguageManager {
 public:
  static constexpr int kEnglishNumber = 11;  // row used when a language has none

  static LanguageManager& Instance();

  // Name of a language as written in the enum ("ChineseTraditional").
  static std::string_view LanguageName(SystemLanguage language);
  // Language from a name; case, spaces, "-", "_" and "," are ignored, so
  // "Chinese, traditional", "chinese-traditional" and "ChineseTraditional"
  // all match. nullopt for a name that is not in the list.
  static std::optional<SystemLanguage> LanguageFromName(std::string_view name);
  // Language from a POSIX locale such as "hu_HU.UTF-8" or "zh_TW";
  // Unknown when the code is not in the list.
  static SystemLanguage LanguageFromLocale(std::string_view locale);

  void SetSystemLanguage(SystemLanguage language) { system_ = language; }
  SystemLanguage GetSystemLanguage() const { return system_; }
  // Row number of the system language in "Table/default_language".
  int LanguageNumber() const { return static_cast<int>(system_) + 1; }
  // Chinese, Chinese simplified or Chinese traditional: pick the "cn" art.
  bool IsChinese() const;
  // Chinese traditional: inside the "cn" art, the variant written in
  // traditional characters (every other Chinese reads the simplified one).
  bool IsTraditionalChinese() const { return system_ == SystemLanguage::ChineseTraditional; }

  // Loads the text table of the system language into CommonData::LanguageData
  // (once per CommonData: the table is not cleared first, so a second load
  // into the same table reports duplicate IDs). A language without a row reads
  // the English row (logged). Throws TableError when neither row exists or the
  // text file is bad.
  void Init();
  // Row of "Table/default_language" that Init used (0 before Init).
  int LoadedNumber() const { return loaded_; }

  // The text of an ID; a missing ID gives "#<id>" and is logged once.
  std::string Text(int id);
  // The text of an ID with its "{0}", "{1}"... placeholders filled.
  template <class... Args>
  std::string Text(int id, const Args&... args) {
    return Format(Text(id), {ToText(args)...});
  }

  // Replaces each "{n}" by args[n]; a placeholder without an argument and
  // every other character stay as they are.
  static std::string Format(std::string_view pattern, const std::vector<std::string>& args);
  template <class... Args>
  static std::string FormatArgs(std::string_view pattern, const Args&... args) {
    return Format(pattern, {ToText(args)...});
  }

 private:
  static std::string ToText(const std::string& s) { return s; }
  static std::string ToText(std::string_view s) { return std::string(s); }
  static std::string ToText(const char* s) { return s; }
  template <class I>
    requires std::is_integral_v<I>
  static std::string ToText(I value) { return std::to_string(value); }

  SystemLanguage system_ = SystemLanguage::Unknown;
  int loaded_ = 0;
  std::unordered_set<int> reportedMissing_;
};

// The text of an ID in the current language: the screens' shorthand.
inline std::string Lang(int id) { return LanguageManager::Instance().Text(id); }

}  // namespace game
