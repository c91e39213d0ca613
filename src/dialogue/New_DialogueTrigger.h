// A zone of the town that starts a story dialogue when the player walks in: plainly, after walking the
// player to a mark, or after the telephone rings. It works once, then switches itself off.
#pragma once
#include "dialogue/Bexo_DialogueData.h"
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

class New_DialogueTrigger : public engine::Component {
 public:
  bool isDialogueStarted = false;
  engine::Ref<engine::GameObject> targetPoint;
  DialogueList triggerDialogues;

  void OnTriggerEnter(engine::Collider& other) override;
  engine::Sequence WaitUntilRingingIsFinished();
  engine::Sequence MoveToTargetPointAndStartDialogue();

  static void Describe(engine::ClassInfo<New_DialogueTrigger>& c) {
    c.Field("isDialogueStarted", &New_DialogueTrigger::isDialogueStarted);
    c.Field("targetPoint", &New_DialogueTrigger::targetPoint);
    c.Field("triggerDialogues", &New_DialogueTrigger::triggerDialogues);
  }

 private:
  void StartDialogue(std::function<void()> callback);
  void StandardCallback();
  void RingingCallback();
};
