/*
 * Checks the shared random generator: repeatable streams per seed, range limits and even spread.
 * The tests seed it with fixed values first, so the statistical checks draw the same numbers on
 * each run of one build.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace engine {
namespace {

TEST(RandomTest, SameSeedSameStreamDifferentSeedDifferentStream) {
  auto draw = [](uint64_t seed) {
    Random::Seed(seed);
    std::vector<int> v;
    for (int i = 0; i < 50; ++i) v.push_back(Random::Range(0, 1000));
    return v;
  };
  EXPECT_EQ(draw(12345), draw(12345));
  EXPECT_NE(draw(12345), draw(12346));
}

TEST(RandomTest, IntRangeIsUniformOverMinToMaxExclusive) {
  Random::Seed(1);
  std::array<int, 6> counts{};
  const int n = 60000;
  for (int i = 0; i < n; ++i) {
    const int face = Random::Range(1, 7);
    ASSERT_GE(face, 1);
    ASSERT_LE(face, 6);
    ++counts[static_cast<std::size_t>(face - 1)];
  }
  // About 10000 hits per face are expected, and a deviation of up to 1000 is accepted.
  for (int c : counts) EXPECT_NEAR(c, n / 6, n / 6 / 10) << "each face about a sixth";
  // Degenerate and extreme ranges.
  EXPECT_EQ(Random::Range(5, 5), 5);
  // A maximum below the minimum yields the minimum rather than an error.
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(-3, -2), -3);
  for (int i = 0; i < 1000; ++i) {
    // The width of this range, 2^32 - 1, does not fit in an int, so computing it in int would
    // overflow.
    const int v = Random::Range(INT32_MIN, INT32_MAX);
    ASSERT_LT(v, INT32_MAX);
  }
}

TEST(RandomTest, FloatRangeIncludesBothEndsAndStaysInside) {
  Random::Seed(2);
  // Start at the opposite ends, so the first draw already replaces them.
  float lo = 1, hi = 0;
  for (int i = 0; i < 200000; ++i) {
    const float v = Random::Range(0.3f, 1.0f);
    ASSERT_GE(v, 0.3f);
    ASSERT_LE(v, 1.0f);
    const float u = Random::value();
    lo = std::min(lo, u);
    hi = std::max(hi, u);
  }
  EXPECT_LT(lo, 1e-4f);
  EXPECT_GT(hi, 1 - 1e-4f);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
  const float mirrored = Random::Range(10.0f, 0.0f);
  EXPECT_GE(mirrored, 0.0f);
  EXPECT_LE(mirrored, 10.0f);
}

TEST(RandomTest, InsideUnitCircleCoversTheDiscUniformly) {
  Random::Seed(3);
  int inner = 0;
  const int n = 40000;
  for (int i = 0; i < n; ++i) {
    const Vector2 p = Random::insideUnitCircle();
    ASSERT_LT(p.magnitude(), 1.0f);
    // If the radius were drawn evenly, half of the points would land here instead of a quarter.
    if (p.magnitude() < 0.5f) ++inner;
  }
  // The inner half-radius disc is a quarter of the area.
  EXPECT_NEAR(inner, n / 4, n / 4 / 10);
}

}  // namespace
}  // namespace engine
