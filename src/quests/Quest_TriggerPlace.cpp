/*
 * Turns a trigger collider's enter and exit events into calls on the quest manager that show or
 * hide the quest button, for objects tagged "Player" alone and only while a manager exists.
 */
#include "quests/Quest_TriggerPlace.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "quests/New_QuestManager.h"

void Quest_TriggerPlace::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag != "Player") return;
  if (New_QuestManager* quests = New_QuestManager::Instance()) quests->ActivateCurrentQuestButton();
}

void Quest_TriggerPlace::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().tag != "Player") return;
  if (New_QuestManager* quests = New_QuestManager::Instance()) quests->DeactivateActivateButtons();
}
