#include "flow/GameManager.h"

#include <algorithm>

#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "quests/New_QuestManager.h"

void GameManager::Start() {
  if (startGame) startGame->CheckStartGameStatus();
  if (shopPanel) shopPanel->SetActive(false);
  if (New_QuestManager* quests = New_QuestManager::Instance())
    quests->OnQuestStarted.Add(this, [this] { PlayerSpawnStatus(); });
}

void GameManager::PlayerSpawnStatus() {
  // Filled in once the quest record lands.
}

void GameManager::DisablePlayerControl() {
  if (!player) return;
  if (player->joystick) player->joystick->gameObject().SetActive(false);
  player->canMove = false;
  player->StopMovement();
}

void GameManager::Load_YardScene() { StartCoroutine(LoadHomeScene("Home_Yard", [this] { Yard_DisableCharacter(); })); }
void GameManager::Load_HomeInnerScene() {
  StartCoroutine(LoadHomeScene("Home_Inner", [this] { Home_DisableCharacter(); }));
}
void GameManager::Load_ZarnHomeScene() { StartCoroutine(LoadHomeScene("Yard_Zarn", [this] { SetBlackPage(false); })); }
void GameManager::Load_ZarnInnerHomeScene() {
  StartCoroutine(LoadHomeScene("Home_Zarn", [this] { SetBlackPage(false); }));
}

engine::Sequence GameManager::LoadHomeScene(std::string scene, std::function<void()> followUp) {
  auto load = engine::SceneManager::LoadSceneAdditive(scene);
  co_await engine::WaitUntil{[load] { return load->isDone; }};
  followUp();
  if (initialCameraSetup && initialCameraSetup->initialCamera)
    initialCameraSetup->initialCamera->gameObject().SetActive(false);
}

void GameManager::Home_DisableCharacter() {}
void GameManager::Yard_DisableCharacter() {}

void GameManager::LoadMainMenu() { StartCoroutine(LoadMenu()); }

engine::Sequence GameManager::LoadMenu() {
  co_await engine::Wait(6);
  engine::SceneManager::LoadScene("Menu");
}

void GameManager::LoadMenu_Pause() {
  engine::Time::SetTimeScale(1);
  engine::SceneManager::LoadScene("Menu");
}

engine::Sequence GameManager::IncreaseEndingVolume(engine::Ref<engine::AudioSource> source, float targetVolume,
                                                   float duration) {
  if (!source) co_return;
  const float start = source->volume;
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += engine::Time::deltaTime();
    float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    if (source) source->volume = start + (targetVolume - start) * t;
    co_await engine::NextFrame();
  }
  if (source) source->volume = targetVolume;
}

engine::Sequence GameManager::ZarnYardWithSoundEffect() { co_return; }

void GameManager::SetBlackPage(bool shown) {
  if (blackPage) blackPage->SetActive(shown);
}
