// The town's main music: silent in the home scenes and before the story starts, restarted with each
// town load, and started again wherever the player is when the quest index changes. Kept across loads.
#pragma once
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"

class MainMusicManager : public engine::Component {
 public:
  std::shared_ptr<const engine::AudioClip> mainMusic_Clip;
  engine::Ref<engine::AudioSource> main_AudioSource;
  int lastQuestIndex = -1;

  static void Describe(engine::ClassInfo<MainMusicManager>& c) {
    c.Field("mainMusic_Clip", &MainMusicManager::mainMusic_Clip).Field("main_AudioSource", &MainMusicManager::main_AudioSource);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnSceneLoaded(const std::string& scene);
};
