/*
 * Advances the animator's clock by the frame's delta time on each update.
 */
#include "platform/Animator.h"

#include "platform/Time.h"

namespace engine {

void Animator::Update() { clock += Time::deltaTime(); }

}  // namespace engine
