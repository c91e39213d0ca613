#include "player/InitialCameraSetup.h"

#include <vector>

void InitialCameraSetup::EnableOnly(engine::Camera* chosen) {
  // Disabling a camera takes it off the live list, so the list is walked as a copy.
  const std::vector<engine::Camera*> enabled = engine::Camera::allCameras();
  for (engine::Camera* camera : enabled) camera->SetEnabled(false);
  if (chosen) chosen->SetEnabled(true);
}
