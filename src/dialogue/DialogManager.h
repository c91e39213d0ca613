// The small message box: a series of messages, each with a picture and a sound, stepped through with
// a skip button; the press on the last message closes it.
#pragma once
#include <vector>

#include "dialogue/DialogData.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class DialogManager : public engine::Component {
 public:
  engine::Ref<engine::Text> text;
  engine::Ref<engine::GameObject> DialogSystem;
  engine::Ref<engine::Button> skipButton;
  engine::Ref<engine::Image> dialogImage;
  std::vector<DialogData> dialogDataArray;
  int currentMessageIndex = 0;
  engine::Ref<engine::AudioSource> audioSource;  // made by the box itself when it starts

  void ShowMessage(const std::vector<DialogData>& newDialogDataArray);
  void DisplayNextMessage();

  static void Describe(engine::ClassInfo<DialogManager>& c) {
    c.Field("text", &DialogManager::text).Field("DialogSystem", &DialogManager::DialogSystem);
    c.Field("skipButton", &DialogManager::skipButton).Field("dialogImage", &DialogManager::dialogImage);
    c.Method("DisplayNextMessage", &DialogManager::DisplayNextMessage);
  }

 protected:
  void Start() override;
};
