/*
 * Runs the inner rooms as a loop of callbacks: a finished dialogue leads to OnDialogueCompleted,
 * which shows the next button; the tap starts MoveToPoint, whose dialogue ends in
 * OnDialogueCompleted again. The tap point makes the next quest current before it calls
 * OnNextButtonClicked, so the dialogue after the walk comes from that quest.
 */
#include "homes/Zarn_HomeManager.h"

#include "flow/GameManager.h"
#include "homes/ZarnStage.h"
#include "quests/New_QuestData.h"
#include "quests/New_QuestManager.h"

void Zarn_HomeManager::Start() {
  ShowNextButtons(-1);
  ZarnStage::HideJoystick();
  StartCoroutine(StartDialogueInInnerZarn());
}

engine::Sequence Zarn_HomeManager::StartDialogueInInnerZarn() {
  co_await engine::Wait(1.5);
  ZarnStage::PlayCurrentQuest(&New_QuestData::zarnHomeInnerDialogue, [this] {
    ZarnStage::HideJoystick();
    OnDialogueCompleted();
  });
}

void Zarn_HomeManager::OnDialogueCompleted() {
  // Both indices start at -1, so the opening dialogue selects step 0. With two marks and two
  // buttons, the third completion reaches 2 and ends the visit.
  ++currentWaypointIndex;
  ++currentButtonIndex;
  ZarnStage::HideJoystick();
  ShowNextButtons(-1);
  if (currentWaypointIndex < static_cast<int>(waypoints.size()) && currentButtonIndex < static_cast<int>(nextButtons.size())) {
    ShowNextButtons(currentButtonIndex);
    waitingForTap = true;
    return;
  }
  if (New_QuestManager* quests = New_QuestManager::Instance()) quests->StartCoroutine(quests->EndGame());
  if (GameManager* game = GameManager::Instance()) game->LoadMainMenu();
}

void Zarn_HomeManager::OnNextButtonClicked() {
  if (!waitingForTap) return;
  // Cleared before the walk, so a second tap cannot start another one.
  waitingForTap = false;
  ZarnStage::Show(nextButtons[currentButtonIndex], false);
  if (animator) animator->SetBool("walk", true);
  StartCoroutine(MoveToPoint(waypoints[currentWaypointIndex]));
}

engine::Sequence Zarn_HomeManager::MoveToPoint(engine::Ref<engine::GameObject> targetPoint) {
  co_await ZarnStage::Walk(character, targetPoint, moveSpeed, stoppingDistance);
  if (animator) animator->SetBool("walk", false);
  ZarnStage::PlayCurrentQuest(&New_QuestData::afterBuyDialogues, [this] { OnDialogueCompleted(); });
}

void Zarn_HomeManager::ShowNextButtons(int shown) {
  for (int i = 0; i < static_cast<int>(nextButtons.size()); ++i) ZarnStage::Show(nextButtons[i], i == shown);
}
