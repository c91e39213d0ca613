// The delivery arrow: the quest arrow's turn, aimed at the work mini-game's current drop-off point.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "player/QuestArrowController.h"

class GameplayArrowController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> player;
  // Overwritten from the manager on each update while one exists, so a value from content lasts
  // only without it.
  engine::Ref<engine::GameObject> targetPoint;
  // At zero the interpolation step is zero as well, so the heading holds.
  float rotationSpeed = 0;
  // Filled by Start from the arrow's own pose.
  float fixedX = 0;

  static void Describe(engine::ClassInfo<GameplayArrowController>& c) {
    c.Field("player", &GameplayArrowController::player).Field("targetPoint", &GameplayArrowController::targetPoint);
    c.Field("rotationSpeed", &GameplayArrowController::rotationSpeed);
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  void FetchTarget();
  QuestArrowController::LastTurn lastTurn;
};
