/*
 * Hands focus changes to the listeners and turns a locale string into one of the language names
 * the game uses.
 */
#include "engine/front/application.h"

#include <cctype>
#include <exception>

#include "engine/base/log.h"

namespace engine {

void Application::SetFocused(bool focused) {
  if (focused == focused_) return;
  // Stored before the listeners run: one that asks isFocused() sees the new state, and after a
  // throw the same call again does nothing.
  focused_ = focused;
  try {
    onFocusChanged.Invoke(focused);
  } catch (const std::exception& e) {
    // The game goes on; what the listener did not finish is in the log.
    Log::Error("a focus-{} listener threw: {}", focused ? "gained" : "lost", e.what());
  }
}

std::string Application::LanguageFromLocale(const std::string& locale) {
  std::string l;
  for (char c : locale) l += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto starts = [&](const char* p) { return l.rfind(p, 0) == 0; };
  // "zh_TW.UTF-8" has become "zh_tw.utf-8" here, so "tw" picks Traditional; "zh_CN" falls through
  // to Simplified.
  if (starts("zh")) {
    // Traditional script regions and explicit Hant tags.
    if (l.find("tw") != std::string::npos || l.find("hk") != std::string::npos ||
        l.find("mo") != std::string::npos || l.find("hant") != std::string::npos) {
      return "ChineseTraditional";
    }
    return "ChineseSimplified";
  }
  struct Pair {
    const char* prefix;
    const char* name;
  };
  static const Pair table[] = {{"en", "English"}, {"hu", "Hungarian"}, {"de", "German"},   {"fr", "French"},
                               {"es", "Spanish"}, {"it", "Italian"},   {"ja", "Japanese"}, {"ko", "Korean"},
                               {"pt", "Portuguese"}, {"ru", "Russian"}};
  for (const auto& p : table) {
    // Only the start counts: "de_AT" gives German, while "C" or an empty locale matches no row.
    if (starts(p.prefix)) return p.name;
  }
  return "English";
}

}  // namespace engine
