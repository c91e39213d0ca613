#include "dialogue/DialogManager.h"

#include "platform/ui/RectTransform.h"

void DialogManager::Start() {
  // Without its widgets the box is never usable.
  if (!DialogSystem || !skipButton || !text || !dialogImage) return;
  DialogSystem->SetActive(false);
  skipButton->AddListener(this, [this] { DisplayNextMessage(); });
  audioSource = gameObject().AddComponent<engine::AudioSource>();
  if (auto* rect = dialogImage->gameObject().GetComponent<engine::RectTransform>()) rect->sizeDelta = {250, 250};
}

void DialogManager::ShowMessage(const std::vector<DialogData>& newDialogDataArray) {
  dialogDataArray = newDialogDataArray;
  if (dialogDataArray.empty()) return;
  currentMessageIndex = 0;
  if (DialogSystem) DialogSystem->SetActive(true);
  DisplayNextMessage();
}

void DialogManager::DisplayNextMessage() {
  if (currentMessageIndex < 0 || currentMessageIndex >= static_cast<int>(dialogDataArray.size())) {
    if (DialogSystem) DialogSystem->SetActive(false);
    return;
  }
  const DialogData& shown = dialogDataArray[currentMessageIndex];
  if (text) text->SetText(shown.message);
  // Before the box has started there is no source yet: the message shows without its sound.
  if (audioSource) {
    audioSource->clip = shown.audioClip;
    audioSource->Play();
  }
  if (dialogImage) dialogImage->sprite = shown.image;
  ++currentMessageIndex;
}
