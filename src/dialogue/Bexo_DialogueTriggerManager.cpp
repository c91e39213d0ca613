/*
 * Keeps the story's place among the triggers in the saved keys and reads it afresh on each use.
 * Raising the index activates nothing by itself; ShowCurrentTrigger must be called afterwards.
 */
#include "dialogue/Bexo_DialogueTriggerManager.h"

#include "platform/core/GameObject.h"
#include "platform/store/SavedKeys.h"

int Bexo_DialogueTriggerManager::currentTriggerIndex() { return engine::SavedKeys::GetInt("currentTriggerIndex", 0); }
void Bexo_DialogueTriggerManager::SetCurrentTriggerIndex(int value) {
  engine::SavedKeys::SetInt("currentTriggerIndex", value);
}

void Bexo_DialogueTriggerManager::ShowCurrentTrigger() {
  int i = currentTriggerIndex();
  if (i < 0 || i >= static_cast<int>(dialogueTriggers.size())) return;
  if (dialogueTriggers[i]) dialogueTriggers[i]->gameObject().SetActive(true);
}
