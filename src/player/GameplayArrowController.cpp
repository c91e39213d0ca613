/*
 * Refreshes the target before each turn and leaves the turning itself to the quest arrow's shared
 * function.
 */
#include "player/GameplayArrowController.h"

#include "player/QuestArrowController.h"
#include "work/GameplayManager.h"

void GameplayArrowController::Start() {
  FetchTarget();
  fixedX = transform().eulerAngles().x;
}

void GameplayArrowController::Update() {
  FetchTarget();
  if (!player || !targetPoint) return;
  QuestArrowController::TurnToward(transform(), player->transform, targetPoint->transform, rotationSpeed, fixedX, lastTurn);
}

// With no manager present, the target already held is kept.
void GameplayArrowController::FetchTarget() {
  if (GameplayManager* work = GameplayManager::Instance()) targetPoint = work->lastGameplayTrigger;
}
