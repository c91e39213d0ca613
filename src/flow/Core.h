// Start-up scene: shows the logo for a while, then opens the menu.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Core : public engine::Component {
 public:
  engine::Ref<engine::GameObject> logo;

  void StartMenu();
  engine::Sequence StartGameAfterBlackPage();

  static void Describe(engine::ClassInfo<Core>& c) {
    c.Field("logo", &Core::logo).Method("StartMenu", &Core::StartMenu);
  }

 protected:
  void Start() override;
};
