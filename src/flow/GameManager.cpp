/*
 * Starts the home intro, places the player when a quest starts, and runs the scene changes. The
 * Load_ methods differ only in scene name and follow-up; they share LoadHomeScene, which adds the
 * home to the running town instead of replacing it. Quest-dependent values, such as the spawn
 * point and the lists of characters to disable, are read from New_QuestManager's currentQuest at
 * the moment they are needed.
 */
#include "flow/GameManager.h"

#include <algorithm>

#include "dialogue/Bexo_DialogueManager.h"
#include "homes/HomeSceneCharacterDisabler.h"
#include "homes/YardSceneCharacterDisabler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "quests/New_QuestData.h"
#include "quests/New_QuestManager.h"

void GameManager::Start() {
  if (startGame) startGame->CheckStartGameStatus();
  if (shopPanel) shopPanel->SetActive(false);
  // Placing the player waits for a quest start because the spawn point comes from the current
  // quest.
  if (New_QuestManager* quests = New_QuestManager::Instance())
    quests->OnQuestStarted.Add(this, [this] { PlayerSpawnStatus(); });
}

void GameManager::PlayerSpawnStatus() {
  // Later quest starts leave the player where they are; without this flag each one would move them
  // back to a spawn point.
  if (isPlayerSpawned) return;
  New_QuestManager* quests = New_QuestManager::Instance();
  if (player && quests && quests->currentQuest) {
    player->transform().SetPosition(quests->currentQuest->questSpawnPoint);
    player->transform().SetRotation(quests->currentQuest->questSpawnPoint_playerRotation);
  }
  isPlayerSpawned = true;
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

// The scene name and follow-up are taken by value because the coroutine goes on after its caller
// has returned; references to the caller's temporaries would dangle across the wait.
engine::Sequence GameManager::LoadHomeScene(std::string scene, std::function<void()> followUp) {
  auto load = engine::SceneManager::LoadSceneAdditive(scene);
  auto loaded = [load] { return load->isDone; };
  co_await engine::WaitUntil(loaded);
  // Runs only once the load is done, since Home_DisableCharacter and Yard_DisableCharacter look up
  // a disabler instance and do nothing if they find none.
  followUp();
  if (initialCameraSetup && initialCameraSetup->initialCamera)
    initialCameraSetup->initialCamera->gameObject().SetActive(false);
}

void GameManager::Home_DisableCharacter() {
  New_QuestManager* quests = New_QuestManager::Instance();
  HomeSceneCharacterDisabler* home = HomeSceneCharacterDisabler::Instance();
  if (quests && quests->currentQuest && home) home->DisableCharactersFromIndices(quests->currentQuest->home_DisabledCharacterIndex);
}

void GameManager::Yard_DisableCharacter() {
  New_QuestManager* quests = New_QuestManager::Instance();
  YardSceneCharacterDisabler* yard = YardSceneCharacterDisabler::Instance();
  if (quests && quests->currentQuest && yard) yard->DisableCharactersFromIndices(quests->currentQuest->yard_DisabledCharacterIndex);
}

void GameManager::LoadMainMenu() { StartCoroutine(LoadMenu()); }

// The delayed way back, with a wait of 6 before the menu; LoadMenu_Pause goes there at once.
engine::Sequence GameManager::LoadMenu() {
  co_await engine::Wait(6);
  engine::SceneManager::LoadScene("Menu");
}

void GameManager::LoadMenu_Pause() {
  // The time scale may still be 0 from Pause_GamePlay::Pause, so it is put back before leaving.
  engine::Time::SetTimeScale(1);
  engine::SceneManager::LoadScene("Menu");
}

// Ramps the volume linearly over duration, one step a frame. From 0.2 to 1.0 over 4, an elapsed
// time of 1 gives t = 0.25 and a volume of 0.4. A duration of 0 skips the loop and sets the target
// directly.
engine::Sequence GameManager::IncreaseEndingVolume(engine::Ref<engine::AudioSource> source, float targetVolume,
                                                   float duration) {
  if (!source) co_return;
  const float start = source->volume;
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += engine::Time::deltaTime();
    float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    // The source is tested again on each frame because it may have been destroyed since the last
    // one.
    if (source) source->volume = start + (targetVolume - start) * t;
    co_await engine::NextFrame();
  }
  if (source) source->volume = targetVolume;
}

engine::Sequence GameManager::ZarnYardWithSoundEffect() {
  New_QuestManager* quests = New_QuestManager::Instance();
  Bexo_DialogueManager* dialogue = Bexo_DialogueManager::Instance();
  if (quests && quests->currentQuest && dialogue)
    dialogue->StartDialogue(quests->currentQuest->afterBuyDialogues, [this] {
      SetBlackPage(true);
      if (tir_O_Takhte_AudioSource) tir_O_Takhte_AudioSource->Play();
    });
  // The wait runs from the dialogue's start, not its end: the yard may load under a dialogue still running.
  co_await engine::Wait(tir_O_Takhte_AudioSource && tir_O_Takhte_AudioSource->clip ? tir_O_Takhte_AudioSource->clip->length : 0);
  SetBlackPage(false);
  // The follow-up switches the black page off a second time, for a dialogue that ended during the
  // load and switched it on again.
  co_await LoadHomeScene("Yard_Zarn", [this] { SetBlackPage(false); });
}

void GameManager::SetBlackPage(bool shown) {
  if (blackPage) blackPage->SetActive(shown);
}
