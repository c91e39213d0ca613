/*
 * Takes a purchase from button click to effect. Start hooks Buy to the button; Buy compares the
 * price with ScoreManager's score, then either opens "Store" and charges nothing, or deducts,
 * redraws and saves the score before ActOnTarget applies the chosen action.
 */
#include "economy/ValueAssigner.h"

#include <string>

#include "economy/ScoreManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"

using engine::Log;

void ValueAssigner::Start() {
  if (!buyButton) return Log::Error("Buy Button is not assigned!");
  Log::Info(gameObject().name + " has a value of: " + std::to_string(value));
  buyButton->AddListener(this, [this] { Buy(); });
}

void ValueAssigner::Buy() {
  auto* counter = engine::World::Get().FindObjectOfType<ScoreManager>();
  if (!counter) return Log::Error("ScoreManager not found!");
  // An exact match is enough: with a value of 50, a score of 50 buys and leaves 0, while 49 opens
  // the store.
  if (counter->score < value) {
    engine::SceneManager::LoadSceneAdditive("Store");
    return;
  }
  counter->score -= value;
  counter->UpdateScoreText();
  counter->SaveScore();
  engine::World::Get().Destroy(gameObject());
  ActOnTarget();
}

void ValueAssigner::ActOnTarget() {
  if (!targetObject) return;
  switch (action) {
    case ActionType::Show: return targetObject->SetActive(true);
    case ActionType::Hide: return targetObject->SetActive(false);
    case ActionType::Destroy: return engine::World::Get().Destroy(*targetObject);
  }
  // Each case above returns, so only a number outside the three enumerators gets here.
  Log::Warning("Action not recognized. Use 'show', 'hide', or 'destroy'.");
}
