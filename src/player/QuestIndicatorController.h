// A flat pointer that spins about its own forward axis toward the current quest place.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "player/TurnMemo.h"

class QuestIndicatorController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::GameObject> targetPoint;
  float rotationSpeed = 5;
  float fixedX = 0;
  float fixedY = 0;

  // The shortest signed turn from `current` to `goal` in degrees, -180 exclusive to 180 inclusive.
  static float ShortestTurn(float goal, float current);

  static void Describe(engine::ClassInfo<QuestIndicatorController>& c) {
    c.Field("player", &QuestIndicatorController::player).Field("targetPoint", &QuestIndicatorController::targetPoint);
    c.Field("rotationSpeed", &QuestIndicatorController::rotationSpeed);
  }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  struct TurnInputs {
    engine::Vector3 heading;
    engine::Quaternion local, parentRotation;
    float t = 0, fixedX = 0, fixedY = 0;
  };
  TurnMemo<TurnInputs> lastTurn;
};
