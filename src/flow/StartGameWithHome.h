// The home intro: on the very first entry into the town, the opening dialogue over the player's home,
// then a black page; remembered in "HomeDialoguePlayed" so it plays once.
#pragma once
#include <string>

#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"

class StartGameWithHome : public engine::Component {
 public:
  static inline const std::string HomeDialogueKey = "HomeDialoguePlayed";

  void CheckStartGameStatus();
  engine::Sequence PlayDialogueAndTransition();

  static void Describe(engine::ClassInfo<StartGameWithHome>&) {}
};
