// Shows the fix button only while the player is near a car point that holds a model.
#pragma once
#include <vector>

#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

class ButtonVisibilityController : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> pointCars;
  engine::Ref<engine::Button> buttonFix;
  float activationDistance = 5;
  engine::Ref<engine::GameObject> player;
  bool isButtonActive = false;

  static void Describe(engine::ClassInfo<ButtonVisibilityController>& c) {
    c.Field("pointCars", &ButtonVisibilityController::pointCars).Field("buttonFix", &ButtonVisibilityController::buttonFix);
    c.Field("activationDistance", &ButtonVisibilityController::activationDistance);
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  bool NearALoadedPoint() const;
  bool ready = false;
};
