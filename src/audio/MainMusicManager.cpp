/*
 * Two paths drive one audio source. OnSceneLoaded reacts to scene names, while Update polls the
 * quest index and acts when it differs from the last one seen, whatever scene is loaded. Scenes
 * not named here leave the music as it was.
 */
#include "audio/MainMusicManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "quests/New_QuestManager.h"

// Its place is the start-up scene, which loads once, so one copy lives for the whole run.
void MainMusicManager::Awake() { engine::World::Get().KeepAcrossLoads(gameObject()); }

void MainMusicManager::OnEnable() {
  engine::SceneManager::sceneLoaded().Add(this, [this](const std::string& scene) { OnSceneLoaded(scene); });
}

void MainMusicManager::OnDisable() { engine::SceneManager::sceneLoaded().Remove(this); }

void MainMusicManager::OnSceneLoaded(const std::string& scene) {
  if (!main_AudioSource) return;
  if (scene == "Home_Yard" || scene == "Home_Inner" || scene == "Home_Zarn" || scene == "Yard_Zarn") {
    main_AudioSource->Stop();
  } else if (scene == "Gameplay") {
    if (New_QuestManager::currentQuestIndex() == 0) return main_AudioSource->Stop();
    main_AudioSource->clip = mainMusic_Clip;
    main_AudioSource->Play();
  }
}

void MainMusicManager::Update() {
  if (!New_QuestManager::Instance() || !main_AudioSource) return;
  const int q = New_QuestManager::currentQuestIndex();
  if (q == lastQuestIndex) return;
  lastQuestIndex = q;
  // lastQuestIndex begins at -1, so a first index of 0 counts as a change and stops the source. A
  // move from 3 to 4 during playback passes both checks below without restarting the track.
  if (q <= 0) return main_AudioSource->Stop();
  if (main_AudioSource->clip != mainMusic_Clip) main_AudioSource->clip = mainMusic_Clip;
  if (!main_AudioSource->isPlaying()) main_AudioSource->Play();
}
