// A collider joins the physics system while it is enabled.
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsSystem.h"

namespace engine {

void Collider::OnEnable() {
  if (PhysicsSystem* p = PhysicsSystem::Current()) p->Register(*this);
}
void Collider::OnDisable() {
  if (PhysicsSystem* p = PhysicsSystem::Current()) p->Unregister(*this);
}

}  // namespace engine
