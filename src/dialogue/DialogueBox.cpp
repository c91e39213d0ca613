/*
 * Switches only the renderer, so the object goes on measuring the distance while hidden; at
 * exactly detectionRadius it is hidden.
 */
#include "dialogue/DialogueBox.h"

void DialogueBox::Start() {
  objectRenderer = gameObject().GetComponent<engine::Renderer>();
  if (objectRenderer) objectRenderer->SetEnabled(false);
}

void DialogueBox::Update() {
  if (!objectRenderer || !Click) return;
  float d = engine::Vector3::Distance(Click->transform.position(), transform().position());
  objectRenderer->SetEnabled(d < detectionRadius);
}
