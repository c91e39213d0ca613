/*
 * Advances an animator's clock by the frame's time step.
 */
#include "platform/core/Animator.h"

#include "platform/core/Time.h"

namespace engine {

void Animator::Update() { clock += Time::deltaTime(); }

}  // namespace engine
