// Small helpers shared by the scene tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/math.h"

namespace scene_test {

inline void ExpectNear(engine::Vector3 a, engine::Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
inline void ExpectNear(engine::Vector2 a, engine::Vector2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

// Captures log lines for the lifetime of the object (and keeps stderr quiet).
class LogCapture {
 public:
  LogCapture() {
    engine::Log::SetStderrEnabled(false);
    engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() {
    engine::Log::SetSink({});
    engine::Log::SetStderrEnabled(true);
  }
  std::vector<std::string> lines;
};

}  // namespace scene_test
