// Puts one of its lines into a text widget: a random one on entry or on a press, or the next in turn.
#pragma once
#include <string>
#include <vector>

#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"

class TextChanger : public engine::Component {
 public:
  engine::Ref<engine::Text> textQuest;
  std::vector<std::string> texts;
  bool useCollision = false;
  int currentIndex = 0;

  void ChangeTextRandom();
  void ChangeTextSequential();
  void OnButtonClick() {
    if (!useCollision) ChangeTextRandom();
  }
  void OnTriggerEnter(engine::Collider&) override {
    if (useCollision) ChangeTextRandom();
  }

  static void Describe(engine::ClassInfo<TextChanger>& c) {
    c.Field("textQuest", &TextChanger::textQuest).Field("texts", &TextChanger::texts);
    c.Field("useCollision", &TextChanger::useCollision).Field("currentIndex", &TextChanger::currentIndex);
    c.Method("ChangeTextRandom", &TextChanger::ChangeTextRandom);
    c.Method("ChangeTextSequential", &TextChanger::ChangeTextSequential);
    c.Method("OnButtonClick", &TextChanger::OnButtonClick);
  }
};
