// A buy button that opens its offers; pressable only while it is shown.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

class ButtonBuyHandler : public engine::Component {
 public:
  engine::Ref<engine::Button> ButtonBuy;
  engine::Ref<engine::GameObject> Buys;

  static void Describe(engine::ClassInfo<ButtonBuyHandler>& c) {
    c.Field("ButtonBuy", &ButtonBuyHandler::ButtonBuy).Field("Buys", &ButtonBuyHandler::Buys);
  }

 protected:
  void Start() override;
  void Update() override;
};
