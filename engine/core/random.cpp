#include "engine/core/random.h"

#include <random>

namespace engine {
namespace {

// PCG32 (XSH-RR): small state, good statistics, stable across platforms.
struct Pcg32 {
  uint64_t state = 0;
  uint64_t inc = 1;

  uint32_t Next() {
    const uint64_t old = state;
    state = old * 6364136223846793005ULL + inc;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }

  void Seed(uint64_t seed) {
    state = 0;
    inc = (0x2545F4914F6CDD1DULL << 1u) | 1u;
    Next();
    state += seed;
    Next();
  }
};

Pcg32& Gen() {
  static Pcg32 gen = [] {
    Pcg32 g;
    std::random_device rd;
    g.Seed((static_cast<uint64_t>(rd()) << 32) ^ rd());
    return g;
  }();
  return gen;
}

}  // namespace

void Random::Seed(uint64_t seed) { Gen().Seed(seed); }

uint32_t Random::NextUInt() { return Gen().Next(); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
  // Reject the few values that would make some results more likely.
  const uint32_t threshold = (0u - span) % span;
  for (;;) {
    const uint32_t r = Gen().Next();
    if (r >= threshold) return static_cast<int>(static_cast<int64_t>(min) + r % span);
  }
}

float Random::value() {
  // 24 random bits mapped onto [0, 1] with both ends reachable.
  return static_cast<float>(Gen().Next() >> 8) / 16777215.0f;
}

float Random::Range(float min, float maxInclusive) {
  const float u = value();
  const float v = min + (maxInclusive - min) * u;
  // Rounding can step one ulp past the end; keep the promise of the interval.
  if (min <= maxInclusive) return Clamp(v, min, maxInclusive);
  return Clamp(v, maxInclusive, min);
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    const float x = Range(-1.0f, 1.0f);
    const float y = Range(-1.0f, 1.0f);
    if (x * x + y * y < 1.0f) return {x, y};
  }
}

}  // namespace engine
