/*
 * The player's entry leaves targetCamera as the only enabled camera; an unset target leaves none
 * enabled.
 */
#include "player/CameraSwitcher.h"

#include "platform/core/GameObject.h"
#include "player/InitialCameraSetup.h"

void CameraSwitcher::SwitchCamera() { InitialCameraSetup::EnableOnly(targetCamera.Get()); }

void CameraSwitcher::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag == "Player") SwitchCamera();
}
