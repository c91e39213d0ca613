// A body's owner is re-sorted between moving and static when the body comes or goes.
#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsSystem.h"

namespace engine {

void Rigidbody::OnEnable() {
  if (PhysicsSystem* p = PhysicsSystem::Current()) p->BodyChanged(gameObject());
}
void Rigidbody::OnDisable() {
  if (PhysicsSystem* p = PhysicsSystem::Current()) p->BodyChanged(gameObject());
}

}  // namespace engine
