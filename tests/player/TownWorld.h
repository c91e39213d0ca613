// The dialogue world with a quest manager whose current quest trigger the tests place by hand.
#pragma once
#include "dialogue/DialogueWorld.h"
#include "quests/Quest_TriggerPlace.h"

class TownWorld : public DialogueWorld {
 protected:
  // The player starts from the origin rather than the fixture quest's spawn point.
  TownWorld() { player->transform().SetPosition({}); }

  // A stand-in for the quest place the quest manager would create.
  Quest_TriggerPlace* PlaceQuestTrigger(engine::Vector3 at) {
    engine::GameObject* place = Make("QuestPlace");
    place->transform.SetPosition(at);
    quests->currentQuestTrigger = place->AddComponent<Quest_TriggerPlace>();
    return quests->currentQuestTrigger.Get();
  }
  static float Yaw(const engine::GameObject* o) { return o->transform.eulerAngles().y; }
};
