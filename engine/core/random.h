// The game's one random number generator.
//
//   Random::Seed(42);                  // tests and the drive mode: reproducible runs
//   int face = Random::Range(1, 7);    // 1..6 (max exclusive)
//   float r = Random::Range(0.3f, 1.0f);  // 0.3..1.0 (max inclusive)
//   Vector2 p = Random::insideUnitCircle();
//
// Rules
// - One stream for everything (dice, wheel, idle timings, shakes), so a seed
//   reproduces a whole session. Without Seed it starts from a random seed.
// - The generator (PCG32) and the range mapping are our own code, so a seed
//   gives the same numbers on every platform and compiler.
// - Range(int min, int max): uniform over min..max-1, without modulo bias;
//   max <= min gives min.
// - Range(float min, float max): uniform over [min, max], both ends included;
//   max < min is allowed and mirrors the interval.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  static int Range(int min, int maxExclusive);
  static float Range(float min, float maxInclusive);
  // Uniform in [0, 1], both ends included.
  static float value();
  // Uniform point inside the unit circle (length < 1).
  static Vector2 insideUnitCircle();
  // Raw 32 random bits.
  static uint32_t NextUInt();
};

}  // namespace engine
