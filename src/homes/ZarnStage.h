// What the two directors of the Zarn house share: the joystick kept out of sight, the current quest's
// dialogues played, and the walk of their character to a mark.
#pragma once
#include <functional>

#include "dialogue/Bexo_DialogueData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Sequence.h"

struct New_QuestData;

namespace ZarnStage {

void HideJoystick();
void Show(const engine::Ref<engine::GameObject>& object, bool shown);
// Plays a dialogue list of the quest manager's current quest; with no quest or sequencer it counts as over.
void PlayCurrentQuest(DialogueList New_QuestData::*list, std::function<void()> onComplete);
// Makes `quests[index]` the current quest, when the quest manager is there and the index is in the list.
void MakeCurrent(int index);
// Straight toward the mark at `speed`, never past it, until within `stoppingDistance`; not turned.
engine::Sequence Walk(engine::Ref<engine::GameObject> character, engine::Ref<engine::GameObject> mark, float speed,
                      float stoppingDistance);

}  // namespace ZarnStage
