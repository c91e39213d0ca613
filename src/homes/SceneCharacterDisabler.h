// The people of a home scene in a fixed order; a quest's index list names the ones to switch off on a visit.
#pragma once
#include <vector>

#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class SceneCharacterDisabler : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> sceneCharacters;

  // Indices out of range (negative or past the list) are skipped; nothing is switched back on.
  void DisableCharactersFromIndices(const std::vector<int>& index);

  template <class T>
  static void DescribeDisabler(engine::ClassInfo<T>& c) {
    c.Field("sceneCharacters", &SceneCharacterDisabler::sceneCharacters);
  }
};
