/*
 * Switches pauseBG together with the time scale: 0 while paused, 1 on resuming. BackToMenu also
 * restores 1, so the menu does not start frozen.
 */
#include "flow/Pause_GamePlay.h"

#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

void Pause_GamePlay::Pause() {
  if (pauseBG) pauseBG->SetActive(true);
  engine::Time::SetTimeScale(0);
}

void Pause_GamePlay::Resume() {
  if (pauseBG) pauseBG->SetActive(false);
  engine::Time::SetTimeScale(1);
}

void Pause_GamePlay::BackToMenu() {
  StartCoroutine(BackToMenuAfterFading());
  engine::Time::SetTimeScale(1);
}

engine::Sequence Pause_GamePlay::BackToMenuAfterFading() {
  co_await engine::Wait(2);
  engine::SceneManager::LoadScene("Menu");
}
