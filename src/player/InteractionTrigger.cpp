/*
 * Entering shows the button and adds a handler owned by this component; leaving hides it and
 * removes the handler by that same owner.
 */
#include "player/InteractionTrigger.h"

#include "platform/ui/Button.h"

namespace {

engine::Button* TalkButton(const engine::Ref<engine::GameObject>& object) {
  return object ? object->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

void InteractionTrigger::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag != "Player" || !buttonTalk) return;
  buttonTalk->SetActive(true);
  // The handler holds its own copy of the reference and tests it at press time, so a speaker gone
  // by then is skipped.
  engine::Ref<DialogTrigger> speaker = dialogTrigger;
  if (engine::Button* button = TalkButton(buttonTalk))
    button->listeners.Add(this, [speaker] {
      if (speaker) speaker->TriggerDialog();
    });
}

void InteractionTrigger::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().tag != "Player" || !buttonTalk) return;
  buttonTalk->SetActive(false);
  if (engine::Button* button = TalkButton(buttonTalk)) button->listeners.Remove(this);
}
