// A passer-by: walks to and fro for ever between two points of its own, swaying side to side.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Animator.h"
#include "platform/core/Component.h"

class AberMovement : public engine::Component {
 public:
  engine::Vector3 spawnPoint;
  engine::Vector3 endPoint;
  engine::Ref<engine::Animator> animator;
  float speed = 5;
  bool movingToEnd = true;
  engine::Vector3 basePosition;  // on the straight path, before the sway
  float lateralDistance = 0.5f;
  float lateralMoveDuration = 0.3f;  // seconds for each quarter of the sway cycle
  float lateralOffset = 0;
  engine::Vector3 lateralAxis;

  engine::Sequence LateralOscillation();
  engine::Sequence MoveLateralTo(float targetOffset, float duration);

  static void Describe(engine::ClassInfo<AberMovement>& c) {
    c.Field("spawnPoint", &AberMovement::spawnPoint).Field("endPoint", &AberMovement::endPoint);
    c.Field("animator", &AberMovement::animator).Field("speed", &AberMovement::speed);
    c.Field("movingToEnd", &AberMovement::movingToEnd).Field("lateralDistance", &AberMovement::lateralDistance);
    c.Field("lateralMoveDuration", &AberMovement::lateralMoveDuration);
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  void TurnAround();
  engine::BoolSlots<1> walk{{"walk"}};
};
