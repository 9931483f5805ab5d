// A throw-away built-in resource folder for tests that load real files.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/base/resources.h"

namespace game::testing {

// Points the built-in resource root at a new folder while it lives. Each instance restores the
// root it found, so nested ones must end in reverse order.
class TempContent {
 public:
  TempContent() : previous_(engine::Resources::BuiltinRoot()) {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("dressup_cfg_" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir_ / "Table");
    engine::Resources::SetBuiltinRoot(dir_.string());
  }
  ~TempContent() {
    engine::Resources::SetBuiltinRoot(previous_);
    // With an error code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  // Writes <root>/<resource>.txt, e.g. Write("Table/global", "[\n...\n]").
  void Write(const std::string& resource, const std::string& text) const {
    auto path = dir_ / (resource + ".txt");
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps line ends exactly as the test wrote them.
    std::ofstream(path, std::ios::binary) << text;
  }

 private:
  std::string previous_;
  std::filesystem::path dir_;
};

}  // namespace game::testing
