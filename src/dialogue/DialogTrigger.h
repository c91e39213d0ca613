// Opens the message box with its own messages; run by a button (the talk button near a speaker).
#pragma once
#include <vector>

#include "dialogue/DialogData.h"
#include "dialogue/DialogManager.h"
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"

class DialogTrigger : public engine::Component {
 public:
  engine::Ref<DialogManager> dialogManager;
  std::vector<DialogData> dialogDataArray;

  void TriggerDialog() {
    if (dialogManager) dialogManager->ShowMessage(dialogDataArray);
  }

  static void Describe(engine::ClassInfo<DialogTrigger>& c) {
    c.Field("dialogManager", &DialogTrigger::dialogManager).Field("dialogDataArray", &DialogTrigger::dialogDataArray);
    c.Method("TriggerDialog", &DialogTrigger::TriggerDialog);
  }
};
