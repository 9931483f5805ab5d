// Where the game's files live.
//
//   built-in resources  the shipped data (content/): tables "Table/x" -> <root>/Table/x.txt,
//                       data files "Data/x" -> <root>/Data/x.txt, templates "Panel/x" -> <root>/Panel/x.json
//   streaming assets    generated sprite bundles and music
//   persistent data     the player's save folder (preference store, outfits, room, log)
//
// Defaults come from the build (source content/ and <build>/streaming) and can
// be overridden by environment (DRESSUP_CONTENT, DRESSUP_STREAMING) or by the
// program's options through the setters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
 public:
  static const std::string& BuiltinRoot();
  static const std::string& StreamingRoot();
  // Empty until the front end (or a test) sets it.
  static const std::string& PersistentRoot();

  static void SetBuiltinRoot(std::string dir);
  static void SetStreamingRoot(std::string dir);
  static void SetPersistentRoot(std::string dir);

  // Full path of a built-in resource given without extension, e.g.
  // ("Table/global", ".txt"). Rejects paths that climb out of the root.
  static std::optional<std::string> BuiltinPath(std::string_view resourcePath, std::string_view extension);
  // Whole text of a built-in resource; nullopt when missing or unreadable.
  static std::optional<std::string> ReadBuiltinText(std::string_view resourcePath, std::string_view extension);

  // Whether a path made from data (a table field, a saved name) stays inside
  // the folder it is joined to: not empty, no ".." segment, no NUL or "\",
  // and no leading "/" unless `leadingSlash` allows the game's own
  // "/BodyDir/BodySave_3.data" form (a doubled "/" names the same folder).
  static bool StaysInside(std::string_view relativePath, bool leadingSlash = false);

  // Temporary files of atomic saves are "<file>" + kSaveTemporaryInfix + six
  // letters or digits, next to the file they replace; whatever lists a data
  // folder skips them, and start-up removes those a killed save left.
  static constexpr std::string_view kSaveTemporaryInfix = ".tmp-";
  static bool IsSaveTemporary(std::string_view fileName);
};

}  // namespace engine
