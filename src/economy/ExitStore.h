// The store scene's way out: unloads "Store".
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/ui/Button.h"

class ExitStore : public engine::Component {
 public:
  // May be left unset; Start then adds no listener.
  engine::Ref<engine::Button> exitButton;

  static void Describe(engine::ClassInfo<ExitStore>& c) { c.Field("exitButton", &ExitStore::exitButton); }

 protected:
  // Attaches the click handler once, when the component starts, not on each click.
  void Start() override;
};
