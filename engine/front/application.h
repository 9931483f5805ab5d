// Application-wide state the game reads from the platform: focus, the system
// language, quitting. No SDL here, so game code and its headless tests can
// use it without a window.
//
//   auto id = Application::onFocusChanged.AddListener([](bool focused) { ... });
//
// The program starts unfocused and the front end delivers one focus gain as
// the game starts (window, headless and drive runs alike), as a phone does,
// so what runs on a regain (the banner, offline refills) runs at start too.
// Quitting (the window's close button, the drive mode's "quit") delivers a
// focus loss first, so everything that saves on focus loss has saved.
#pragma once

#include <string>

#include "engine/core/event.h"

namespace engine {

class Application {
 public:
  // Listeners get true on focus regained, false on focus lost.
  static inline Event<bool> onFocusChanged;
  // Runs once when the program is about to end (after the focus loss).
  static inline Event<> onQuitting;

  static bool isFocused() { return focused_; }
  // Delivers a change (no-op when the state is already `focused`).
  static void SetFocused(bool focused);

  // The system language by name: "English", "ChineseSimplified",
  // "ChineseTraditional", "Hungarian", ... (--lang, else taken from LANG).
  static const std::string& systemLanguage() { return language_; }
  static void SetSystemLanguage(std::string name) { language_ = std::move(name); }
  // Maps a locale such as "zh_CN.UTF-8" or "hu_HU" to a language name (English when unknown).
  static std::string LanguageFromLocale(const std::string& locale);

  // Asks the front end to end the program after the current frame.
  static void Quit() { quitRequested_ = true; }
  static bool quitRequested() { return quitRequested_; }
  static void ClearQuitRequest() { quitRequested_ = false; }

 private:
  // Unfocused until the front end delivers the first focus gain at start.
  static inline bool focused_ = false;
  static inline bool quitRequested_ = false;
  static inline std::string language_ = "English";
};

}  // namespace engine
