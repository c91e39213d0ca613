// The town's dialogue triggers in story order, and the saved index of the next one the story reaches.
#pragma once
#include <vector>

#include "dialogue/New_DialogueTrigger.h"
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"

class Bexo_DialogueTriggerManager : public engine::Component {
 public:
  static Bexo_DialogueTriggerManager* Instance() { return _refrence.Get(); }

  std::vector<engine::Ref<New_DialogueTrigger>> dialogueTriggers;

  // Over the saved key "currentTriggerIndex" (0 when absent).
  static int currentTriggerIndex();
  static void SetCurrentTriggerIndex(int value);
  // Switches on the trigger at the saved index; an index outside the list switches on nothing.
  void ShowCurrentTrigger();

  static void Describe(engine::ClassInfo<Bexo_DialogueTriggerManager>& c) {
    c.Field("dialogueTriggers", &Bexo_DialogueTriggerManager::dialogueTriggers);
  }

 protected:
  void Awake() override { _refrence = this; }

 private:
  static inline engine::Ref<Bexo_DialogueTriggerManager> _refrence;
};
