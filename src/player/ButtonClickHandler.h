// A press bound to it writes one debug line.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"

class ButtonClickHandler : public engine::Component {
 public:
  void OnButtonClick() { engine::Log::Info("ButtonTalk clicked!"); }

  static void Describe(engine::ClassInfo<ButtonClickHandler>& c) {
    c.Method("OnButtonClick", &ButtonClickHandler::OnButtonClick);
  }
};
