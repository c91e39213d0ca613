// The cast control of "Home_Yard": the live instance is the one of the scene loaded last.
#pragma once
#include "homes/SceneCharacterDisabler.h"

class YardSceneCharacterDisabler : public SceneCharacterDisabler {
 public:
  static YardSceneCharacterDisabler* Instance() { return _refrence.Get(); }

  static void Describe(engine::ClassInfo<YardSceneCharacterDisabler>& c) { DescribeDisabler(c); }

 protected:
  void Awake() override { _refrence = this; }

 private:
  static inline engine::Ref<YardSceneCharacterDisabler> _refrence;
};
