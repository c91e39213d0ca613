/*
 * Start gives the exit button, if assigned, its unloading click handler.
 */
#include "economy/ExitStore.h"

#include "platform/core/SceneManager.h"

void ExitStore::Start() {
  if (exitButton) exitButton->AddListener(this, [] { engine::SceneManager::UnloadScene("Store"); });
}
