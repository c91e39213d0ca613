// Hides a list of objects when its exit button is pressed.
#pragma once
#include <vector>

#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

class HideObjectsOnClick : public engine::Component {
 public:
  engine::Ref<engine::Button> exitButton;
  std::vector<engine::Ref<engine::GameObject>> objectsToHide;

  void OnExitButtonClick() {
    for (auto& object : objectsToHide)
      if (object) object->SetActive(false);
  }

  static void Describe(engine::ClassInfo<HideObjectsOnClick>& c) {
    c.Field("exitButton", &HideObjectsOnClick::exitButton).Field("objectsToHide", &HideObjectsOnClick::objectsToHide);
  }

 protected:
  void Start() override {
    // Added as an engine object, so the handler goes when this component does.
    if (exitButton) exitButton->listeners.Add(this, [this] { OnExitButtonClick(); });
  }
};
