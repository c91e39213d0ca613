// A tutorial hint of the town: the story shows it at the step it teaches, and it hides itself once the story
// has moved past that step, so a stale hint never stays over the town.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"

class TutorialHint : public engine::Component {
 public:
  // The first quest index at which the step it teaches is behind the player.
  int doneAtQuest = 0;

  static void Describe(engine::ClassInfo<TutorialHint>& c) { c.Field("doneAtQuest", &TutorialHint::doneAtQuest); }

 protected:
  void Start() override;
};
