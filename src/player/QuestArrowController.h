// The quest arrow: turns about the vertical axis toward the current quest place, keeping its tilt.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "player/TurnMemo.h"

class QuestArrowController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> questObj;
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::GameObject> targetPoint;
  float rotationSpeed = 0;
  float fixedX = 0;

  // What a turn starts from.
  struct TurnInputs {
    engine::Vector3 heading;
    engine::Quaternion local, parentRotation;
    float t = 0, fixedX = 0;
  };
  using LastTurn = TurnMemo<TurnInputs>;

  // Two interpolation steps toward the ground-plane heading from `player` to `target` (height ignored),
  // then the X angle put back to `fixedX`. Nothing turns while the player stands on the place.
  static void TurnToward(engine::Transform& arrow, const engine::Transform& player, const engine::Transform& target,
                         float rotationSpeed, float fixedX, LastTurn& last);

  static void Describe(engine::ClassInfo<QuestArrowController>& c) {
    c.Field("questObj", &QuestArrowController::questObj).Field("player", &QuestArrowController::player);
    c.Field("targetPoint", &QuestArrowController::targetPoint);
    c.Field("rotationSpeed", &QuestArrowController::rotationSpeed);
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  LastTurn lastTurn;
};
