#include "flow/TutorialHint.h"

#include "platform/core/GameObject.h"
#include "quests/New_QuestManager.h"

void TutorialHint::Start() {
  // Listening from its first showing on, not only while shown: a hint inside a closed panel must still go,
  // or it would come back with the panel at a later quest.
  if (auto* quests = New_QuestManager::Instance())
    quests->OnQuestStarted.Add(this, [this] {
      if (New_QuestManager::currentQuestIndex() >= doneAtQuest) gameObject().SetActive(false);
    });
}
