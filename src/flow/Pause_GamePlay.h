// The town's pause panel: freezes game time, resumes it, or goes back to the menu after a fade.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Pause_GamePlay : public engine::Component {
 public:
  engine::Ref<engine::GameObject> pauseBG;

  void Pause();
  void Resume();
  void BackToMenu();
  engine::Sequence BackToMenuAfterFading();

  static void Describe(engine::ClassInfo<Pause_GamePlay>& c) {
    c.Field("pauseBG", &Pause_GamePlay::pauseBG);
    c.Method("Pause", &Pause_GamePlay::Pause).Method("Resume", &Pause_GamePlay::Resume);
    c.Method("BackToMenu", &Pause_GamePlay::BackToMenu);
  }
};
