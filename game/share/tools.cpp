/*
 * Forwards both requests to engine::Services and keeps no state.
 */
#include "game/share/tools.h"

#include <exception>

#include "engine/base/log.h"
#include "engine/front/services.h"

namespace game {

void Tools::ShareSprite(const std::string& path, const std::string& title, const std::string& text) {
  engine::Services::ShareImage(path, title, text);
}

void Tools::ScanFile(const std::vector<std::string>& paths) {
  try {
    // Best effort: a std::exception ends here as a warning, so the caller gets no sign of failure.
    engine::Services::ScanFiles(paths);
  } catch (const std::exception& e) {
    engine::Log::Warn("media scan failed: {}", e.what());
  }
}

}  // namespace game
