// Uniform random numbers: the engine's range rules, and seeded runs that repeat.
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Random, RangesFollowTheEngineRules) {
  engine::Random::InitState(42);
  bool sawMin = false, sawMaxMinusOne = false;
  // Only 51 values can come up, so 10,000 draws are ample to meet both ends; 101 itself is
  // excluded, while the float range may include its upper bound.
  for (int i = 0; i < 10000; ++i) {
    int v = engine::Random::Range(50, 101);
    ASSERT_TRUE(v >= 50 && v <= 100);
    sawMin |= v == 50;
    sawMaxMinusOne |= v == 100;
    float f = engine::Random::Range(-1.0f, 1.0f);
    ASSERT_TRUE(f >= -1 && f <= 1);
  }
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  EXPECT_EQ(engine::Random::Range(5, 5), 5);
  EXPECT_EQ(engine::Random::Range(7, 3), 7);
  // The span here is 2^32 - 1, too wide for an int, so a width worked out in int would overflow.
  int lo = engine::Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  EXPECT_LT(lo, std::numeric_limits<int>::max());
  engine::Random::InitState(1);
  int a = engine::Random::Range(0, 1000000);
  engine::Random::InitState(1);
  EXPECT_EQ(engine::Random::Range(0, 1000000), a);  // seeded runs repeat
}
