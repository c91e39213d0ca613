// Loads the scene named under the saved key "SavedScene", when there is one.
#pragma once
#include <string>

#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/ui/Button.h"

class LoadButton : public engine::Component {
 public:
  engine::Ref<engine::Button> loadButton;

  // A scene name only: letters, digits, '_' and '-'; anything else could name a file outside the scenes.
  static bool IsPlainSceneName(const std::string& name);

  static void Describe(engine::ClassInfo<LoadButton>& c) { c.Field("loadButton", &LoadButton::loadButton); }

 protected:
  void Start() override;

 private:
  void Load();
};
