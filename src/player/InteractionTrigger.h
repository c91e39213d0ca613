// Offers a talk button while the player stands in the trigger volume; the button opens the speaker's messages.
#pragma once
#include "dialogue/DialogTrigger.h"
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

class InteractionTrigger : public engine::Component {
 public:
  engine::Ref<engine::GameObject> buttonTalk;
  engine::Ref<DialogTrigger> dialogTrigger;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void Describe(engine::ClassInfo<InteractionTrigger>& c) {
    c.Field("buttonTalk", &InteractionTrigger::buttonTalk).Field("dialogTrigger", &InteractionTrigger::dialogTrigger);
  }

 protected:
  void Start() override {
    if (buttonTalk) buttonTalk->SetActive(false);
  }
};
