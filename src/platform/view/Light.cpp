/*
 * Enabled lights enter a shared list and leave it when disabled; the front entry, the earliest
 * still enabled, is the current one.
 */
#include "platform/view/Light.h"

#include "platform/core/LiveList.h"

namespace engine {

const std::vector<Light*>& Light::allLights() { return LiveList<Light>::Items(); }

Light* Light::current() {
  const std::vector<Light*>& lights = LiveList<Light>::Items();
  return lights.empty() ? nullptr : lights.front();
}

void Light::OnEnable() { LiveList<Light>::Add(this); }
void Light::OnDisable() { LiveList<Light>::Remove(this); }

}  // namespace engine
