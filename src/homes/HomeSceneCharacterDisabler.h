// The cast control of "Home_Inner": the live instance is the one of the scene loaded last.
#pragma once
#include "homes/SceneCharacterDisabler.h"

class HomeSceneCharacterDisabler : public SceneCharacterDisabler {
 public:
  static HomeSceneCharacterDisabler* Instance() { return _refrence.Get(); }

  static void Describe(engine::ClassInfo<HomeSceneCharacterDisabler>& c) { DescribeDisabler(c); }

 protected:
  void Awake() override { _refrence = this; }

 private:
  static inline engine::Ref<HomeSceneCharacterDisabler> _refrence;
};
