// A marker that shows itself only while a given object is nearer than its radius.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/view/Renderer.h"

class DialogueBox : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Click;
  float detectionRadius = 5;
  engine::Ref<engine::Renderer> objectRenderer;  // of its own object, taken when it starts

  static void Describe(engine::ClassInfo<DialogueBox>& c) {
    c.Field("Click", &DialogueBox::Click).Field("detectionRadius", &DialogueBox::detectionRadius);
  }

 protected:
  void Start() override;
  void Update() override;
};
