/*
 * Keeps the score in memory, loads it at start, and after each change updates the label and then
 * saves.
 */
#include "economy/ScoreManager.h"

#include <cmath>
#include <string>

#include "economy/CoinManager.h"
#include "platform/store/SavedKeys.h"
#include "platform/core/Random.h"

using engine::SavedKeys;

void ScoreManager::Start() {
  LoadScore();
  UpdateScoreText();
}

void ScoreManager::AddScore() {
  int r = engine::Random::Range(50, 101);
  // Rounds the draw of 50 to 100 to a multiple of 5: 53 gives 10.6, then 11, then 55.
  int increment = static_cast<int>(std::nearbyint(static_cast<float>(r) / 5.0f)) * 5;
  score = CoinManager::AddClamped(score, increment);
  UpdateScoreText();
  SaveScore();
}

void ScoreManager::ResetScore() {
  score = 0;
  UpdateScoreText();
  SaveScore();
}

void ScoreManager::DecreaseScore(int amount) {
  score = CoinManager::SubClamped(score, amount);
  UpdateScoreText();
  SaveScore();
}

void ScoreManager::UpdateScoreText() {
  if (textCoin) textCoin->SetText("Coin: " + std::to_string(score));
}

void ScoreManager::SaveScore() {
  SavedKeys::SetInt("PlayerScore", score);
  SavedKeys::Save();
}

void ScoreManager::LoadScore() {
  // Without a saved key the score keeps its current value, 0 on a new component.
  if (SavedKeys::HasKey("PlayerScore")) score = SavedKeys::GetInt("PlayerScore");
}
