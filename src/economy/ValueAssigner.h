// A buy button of the store scene: spends score, then shows, hides or destroys its target; short of score,
// it opens the "Store" scene on top.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

class ValueAssigner : public engine::Component {
 public:
  enum class ActionType { Show = 0, Hide = 1, Destroy = 2 };

  int value = 0;
  engine::Ref<engine::Button> buyButton;
  engine::Ref<engine::GameObject> targetObject;
  ActionType action = ActionType::Show;

  static void Describe(engine::ClassInfo<ValueAssigner>& c) {
    c.Field("value", &ValueAssigner::value).Field("buyButton", &ValueAssigner::buyButton);
    c.Field("targetObject", &ValueAssigner::targetObject).Field("action", &ValueAssigner::action);
  }

 protected:
  void Start() override;

 private:
  void Buy();
  void ActOnTarget();
};
