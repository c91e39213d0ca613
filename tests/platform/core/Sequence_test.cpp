#include "platform/core/Sequence.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

using namespace engine;

namespace {

// GCC 12 destroys twice a temporary that a co_await expression builds by aggregate initialisation, so the
// awaiters cannot be built in place, copied, or handed an unnamed predicate that owns something.
template <class Pred>
concept Awaitable = requires(Pred&& pred) { WaitUntil(std::forward<Pred>(pred)); };

using Owning = decltype([p = std::shared_ptr<int>()] { return *p > 0; });
using Plain = decltype([n = 1] { return n > 0; });

static_assert(!std::is_copy_constructible_v<Until> && !std::is_move_constructible_v<Until>);
static_assert(!std::is_constructible_v<Until, std::function<bool()>>);
static_assert(Awaitable<Plain> && Awaitable<Owning&>);
static_assert(!Awaitable<Owning> && !Awaitable<std::function<bool()>>);

Sequence Steps(std::shared_ptr<bool> go, int& stage) {
  auto ready = [go] { return *go; };
  co_await WaitUntil(ready);
  stage = 1;
  int* at = &stage;
  co_await WaitUntil([at] { return *at == 2; });
  stage = 3;
}

TEST(Sequence, AwaitedPredicatesRunFromTheNextTickAndAreReleasedOnce) {
  auto go = std::make_shared<bool>(true);
  int stage = 0;
  {
    Sequence seq = Steps(go, stage);
    EXPECT_EQ(stage, 0) << "not tested in the step that awaits it";
    EXPECT_GT(go.use_count(), 1);
    EXPECT_TRUE(seq.Tick());
    EXPECT_EQ(stage, 1);
    EXPECT_FALSE(seq.Tick());
    stage = 2;
    EXPECT_TRUE(seq.Tick());
    EXPECT_EQ(stage, 3);
    EXPECT_TRUE(seq.Done());
  }
  // Every copy of the shared flag is gone exactly once: a double destruction would underflow the count.
  EXPECT_EQ(go.use_count(), 1);
}

TEST(Sequence, AnOwningPredicateOfASequenceEndedEarlyIsReleased) {
  auto go = std::make_shared<bool>(false);
  int stage = 0;
  {
    Sequence seq = Steps(go, stage);
    EXPECT_FALSE(seq.Tick());
  }
  EXPECT_EQ(stage, 0);
  EXPECT_EQ(go.use_count(), 1);
}

}  // namespace
