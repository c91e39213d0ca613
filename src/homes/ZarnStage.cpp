/*
 * Helpers without state of their own, used by both Zarn managers. The quest manager's current
 * quest is what links them: MakeCurrent sets it, and PlayCurrentQuest later reads a dialogue list
 * from it. Walk is a coroutine that the caller awaits before going on to its next dialogue.
 */
#include "homes/ZarnStage.h"

#include "dialogue/Bexo_DialogueManager.h"
#include "flow/GameManager.h"
#include "platform/core/Time.h"
#include "quests/New_QuestData.h"
#include "quests/New_QuestManager.h"

namespace ZarnStage {

void HideJoystick() {
  GameManager* game = GameManager::Instance();
  if (game && game->player && game->player->joystick) game->player->joystick->gameObject().SetActive(false);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// With nothing to play, `onComplete` runs before this returns, so callers must have their state
// ready first.
void PlayCurrentQuest(DialogueList New_QuestData::*list, std::function<void()> onComplete) {
  New_QuestManager* quests = New_QuestManager::Instance();
  Bexo_DialogueManager* dialogue = Bexo_DialogueManager::Instance();
  if (quests && quests->currentQuest && dialogue)
    dialogue->StartDialogue((*quests->currentQuest).*list, std::move(onComplete));
  else
    onComplete();
}

void MakeCurrent(int index) {
  New_QuestManager* quests = New_QuestManager::Instance();
  if (quests && index >= 0 && index < static_cast<int>(quests->quests.size())) quests->currentQuest = quests->quests[index];
}

engine::Sequence Walk(engine::Ref<engine::GameObject> character, engine::Ref<engine::GameObject> mark, float speed,
                      float stoppingDistance) {
  // Both references are tested again each frame, and the walk ends if either is empty.
  while (character && mark) {
    engine::Transform& walker = character->transform;
    const engine::Vector3 to = mark->transform.position();
    if (engine::Vector3::Distance(walker.position(), to) <= stoppingDistance) break;
    // At speed 2 and a frame of 0.02 s the step is 0.04.
    walker.SetPosition(engine::Vector3::MoveTowards(walker.position(), to, speed * engine::Time::deltaTime()));
    co_await engine::NextFrame();
  }
}

}  // namespace ZarnStage
