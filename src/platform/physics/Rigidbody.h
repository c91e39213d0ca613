// A physics body: moves its object by velocity or to a position, and is pushed out of static solids.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace engine {

class Rigidbody : public Component {
 public:
  Vector3 velocity;
  bool isKinematic = false;  // kinematic bodies move only when told, and are not pushed

  // Moves to `position` at the next physics step.
  void MovePosition(Vector3 position) {
    target = position;
    hasTarget = true;
  }
  bool HasTarget() const { return hasTarget; }
  Vector3 TakeTarget() {  // only when HasTarget()
    hasTarget = false;
    return target;
  }

  static void Describe(ClassInfo<Rigidbody>& c) {
    c.Field("velocity", &Rigidbody::velocity).Field("isKinematic", &Rigidbody::isKinematic);
  }

 protected:
  // Colliders of the object turn from static to moving (and back) with the body.
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The flag beside the velocity, in the line the physics step reads of every body.
  bool hasTarget = false;
  Vector3 target;
};

}  // namespace engine
