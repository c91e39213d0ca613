#include "quests/New_QuestManager.h"

#include "platform/store/SavedKeys.h"

using engine::SavedKeys;

int New_QuestManager::currentQuestIndex() { return SavedKeys::GetInt("currentQuestIndex", 0); }
void New_QuestManager::SetCurrentQuestIndex(int value) { SavedKeys::SetInt("currentQuestIndex", value); }
int New_QuestManager::previousQuestIndex() { return SavedKeys::GetInt("previousQuestIndex", -1); }
void New_QuestManager::SetPreviousQuestIndex(int value) { SavedKeys::SetInt("previousQuestIndex", value); }

void New_QuestManager::Describe(engine::ClassInfo<New_QuestManager>&) {}
void New_QuestManager::Awake() {
  _refrence = this;
  isOneTimeEndedPlayed = SavedKeys::GetInt(hasPlayedKey, 0) == 1;
}
void New_QuestManager::Start() {}
