/*
 * Runs one timed sequence, from Start or StartMenu: logo on, a wait of 3.5, then the "Menu" scene.
 */
#include "flow/Core.h"

#include "platform/core/SceneManager.h"

void Core::Start() {
  if (logo) logo->SetActive(false);
  StartCoroutine(StartGameAfterBlackPage());
}

void Core::StartMenu() { StartCoroutine(StartGameAfterBlackPage()); }

engine::Sequence Core::StartGameAfterBlackPage() {
  if (logo) logo->SetActive(true);
  co_await engine::Wait(3.5);
  engine::SceneManager::LoadScene("Menu");
}
