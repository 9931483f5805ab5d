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
};

}  // namespace engine
