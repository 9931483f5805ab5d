// Collects log lines while alive and keeps them off stderr.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"

namespace test_support {

class LogCapture {
 public:
  struct Line {
    engine::LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Whether some line contains `part`.
  bool Has(std::string_view part) const;
  // Lines at `level` or above.
  size_t CountAtLeast(engine::LogLevel level) const;
  // Every line, one after another, for failure messages.
  std::string All() const;

  std::vector<Line> lines;
};

}  // namespace test_support
