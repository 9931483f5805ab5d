// A throw-away built-in resource folder for tests that load real files; the
// previous folder comes back afterwards.
#pragma once

#include <string>

#include "engine/base/resources.h"
#include "tests/support/temp_dir.h"

namespace test_support {

class TempContent {
 public:
  TempContent() : previous_(engine::Resources::BuiltinRoot()) { engine::Resources::SetBuiltinRoot(dir_.str()); }
  ~TempContent() { engine::Resources::SetBuiltinRoot(previous_); }
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  // Writes <root>/<resource>.txt, e.g. Write("Table/global", "[\n...\n]").
  void Write(const std::string& resource, const std::string& text) const { WriteFile(dir_ / (resource + ".txt"), text); }

 private:
  std::string previous_;
  TempDir dir_{"content"};
};

}  // namespace test_support
