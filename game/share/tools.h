// The bridge to the phone's share sheet and gallery scanner. On the desktop
// nothing opens and nothing needs indexing: both requests are logged
// ("share: <path> title=<t> text=<x>", "media scan: <path>") and the picture
// stays where it was written.
#pragma once

#include <string>
#include <vector>

#include "game/core/singleton.h"

namespace game {

class Tools : public SingleTon<Tools> {
 public:
  // Offers the picture at `path` through the system share sheet.
  void ShareSprite(const std::string& path, const std::string& title, const std::string& text);
  // Asks the gallery to index these pictures; the caller does not wait, and
  // a failure is dropped (the picture is saved either way).
  static void ScanFile(const std::vector<std::string>& paths);
};

}  // namespace game
