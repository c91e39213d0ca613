/*
 * Adds random steps to a score and checks the label at the start, the range of the steps and the
 * saved total.
 */
#include "economy/ScoreManager.h"

#include <set>

#include "platform/core/Random.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

using engine::SavedKeys;

class Score : public GameFixture {};

TEST_F(Score, StartsAtZeroAndAddsMultiplesOfFiveFrom50To100) {
  auto* go = Make("Score");
  auto* text = Make("Text", go)->AddComponent<engine::Text>();
  auto* score = go->AddComponent<ScoreManager>();
  score->textCoin = text;
  Frames(1);
  EXPECT_EQ(text->text(), "Coin: 0");
  EXPECT_FALSE(SavedKeys::HasKey("PlayerScore"));
  // A fixed seed repeats the same draws on each run, so the check for all (100 - 50) / 5 + 1 = 11
  // step sizes cannot fail by chance.
  engine::Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int before = score->GetScore();
    score->AddScore();
    int step = score->GetScore() - before;
    EXPECT_TRUE(step >= 50 && step <= 100 && step % 5 == 0) << step;
    seen.insert(step);
  }
  EXPECT_EQ(seen.size(), 11u);  // every multiple of 5 from 50 to 100 occurs
  EXPECT_EQ(SavedKeys::GetInt("PlayerScore"), score->GetScore());
}
