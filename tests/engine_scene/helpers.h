// Small helpers shared by the scene tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "tests/support/log_capture.h"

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
using LogCapture = test_support::LogCapture;

}  // namespace scene_test
