/*
 * Start stores the offset once, and LateUpdate rebuilds the camera position from it.
 */
#include "player/CameraFollow.h"

void CameraFollow::Start() {
  if (player) offset = transform().position() - player->transform.position();
}

void CameraFollow::LateUpdate() {
  if (player) transform().SetPosition(player->transform.position() + offset);
}
