#include "platform/core/Random.h"

#include <random>

#include "platform/core/World.h"

namespace engine {
namespace {
// Each world starts from the same seed, so a run does not depend on what ran in the process before it.
struct Generator {
  std::mt19937_64 engine{0x5eed};
};
std::mt19937_64& Engine() { return World::CurrentLocal<Generator>().engine; }
}  // namespace

void Random::InitState(uint64_t seed) { Engine().seed(seed); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // 64-bit bounds: max - 1 never overflows and the span of two ints always fits.
  std::uniform_int_distribution<int64_t> d(min, static_cast<int64_t>(maxExclusive) - 1);
  return static_cast<int>(d(Engine()));
}

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  return min + (max - min) * value();
}

float Random::value() {
  // 24 random bits over 2^24 - 1 reaches both 0 and 1.
  return static_cast<float>(Engine()() >> 40) / static_cast<float>((1u << 24) - 1);
}

}  // namespace engine
