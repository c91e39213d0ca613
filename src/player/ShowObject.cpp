/*
 * Switches on every assigned target when tapped; an empty slot is logged and skipped.
 */
#include "player/ShowObject.h"

#include "platform/core/Log.h"

void ShowObject::OnTap() {
  for (auto& target : targetObjects) {
    if (target)
      target->SetActive(true);
    else
      engine::Log::Error("One of the target objects is not assigned in the inspector!");
  }
}
