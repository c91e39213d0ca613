// A cast member: its speeds and animation controller for scripted walks, and following the player,
// trailing about 11 units behind with the player's gait and facing the player's side.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Bexo_CharacterBehaviour : public engine::Component {
 public:
  float speed = 0;
  float runSpeed = 0;
  float betweenSpawnSpeed = 0;
  float followDistance = 0;
  engine::Ref<engine::Animator> animator;
  bool isFollowing = false;
  engine::Ref<engine::GameObject> followTarget;

  // The follow step keeps its own distances: it starts beyond 11.4 and closes towards 11.
  static constexpr float kStartDistance = 11.4f;
  static constexpr float kGoalDistance = 11;

  static void Describe(engine::ClassInfo<Bexo_CharacterBehaviour>& c) {
    c.Field("speed", &Bexo_CharacterBehaviour::speed).Field("runSpeed", &Bexo_CharacterBehaviour::runSpeed);
    c.Field("betweenSpawnSpeed", &Bexo_CharacterBehaviour::betweenSpawnSpeed);
    c.Field("followDistance", &Bexo_CharacterBehaviour::followDistance);
    c.Field("animator", &Bexo_CharacterBehaviour::animator).Field("isFollowing", &Bexo_CharacterBehaviour::isFollowing);
    c.Field("followTarget", &Bexo_CharacterBehaviour::followTarget);
  }

 protected:
  void Update() override;

 private:
  void SetGait(bool walk, bool run);

  engine::BoolSlots<2> gait{{"walk", "run"}};
};
