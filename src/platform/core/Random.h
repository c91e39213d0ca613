// Seedable uniform random numbers with the engine's range rules.
#pragma once
#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  // Integers: min inclusive, max exclusive; min when the range is empty.
  static int Range(int min, int maxExclusive);
  // Floats: both ends inclusive.
  static float Range(float min, float max);
  static float value();  // 0..1 inclusive
};

}  // namespace engine
