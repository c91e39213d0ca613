// The store scene's separate score counter, saved under "PlayerScore" after every change.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

class ScoreManager : public engine::Component {
 public:
  engine::Ref<engine::Text> textCoin;
  // Read and lowered directly by the store's buy buttons.
  int score = 0;

  void AddScore();
  void ResetScore();
  int GetScore() const { return score; }
  void DecreaseScore(int amount);
  void UpdateScoreText();
  void SaveScore();
  void LoadScore();

  static void Describe(engine::ClassInfo<ScoreManager>& c) {
    c.Field("textCoin", &ScoreManager::textCoin);
    c.Method("AddScore", &ScoreManager::AddScore).Method("ResetScore", &ScoreManager::ResetScore);
  }

 protected:
  void Start() override;
};
