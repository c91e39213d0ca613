// The town's hub of shared scene objects and the owner of scene changes: home scenes loaded over the
// town, the player placed once per town load, control taken away, the ending's music ramp, back to the menu.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flow/StartGameWithHome.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "player/InitialCameraSetup.h"
#include "player/PlayerMovement.h"

class GameManager : public engine::Component {
 public:
  static GameManager* Instance() { return _refrence.Get(); }

  // The shop panel's object: the shop opens by showing it.
  engine::Ref<engine::GameObject> shopPanel;
  engine::Ref<PlayerMovement> player;
  engine::Ref<InitialCameraSetup> initialCameraSetup;
  engine::Ref<StartGameWithHome> startGame;
  std::shared_ptr<const engine::AudioClip> mainMusicClip;
  engine::Ref<engine::AudioSource> situtational_AudioSource;
  engine::Ref<engine::AudioSource> ringing_AudioSource;
  engine::Ref<engine::AudioSource> tir_O_Takhte_AudioSource;
  engine::Ref<engine::AudioSource> acceptQuest_AudioSource;
  engine::Ref<engine::GameObject> blackPage;
  engine::Ref<engine::GameObject> afterWhileText_Object;
  engine::Ref<engine::GameObject> endGamePanel;
  engine::Ref<engine::GameObject> qotbTutorial;
  engine::Ref<engine::GameObject> workTutorial;
  engine::Ref<engine::GameObject> buyTutorial;
  engine::Ref<engine::GameObject> adsPanel_Incomplete;
  bool isPlayerSpawned = false;

  void PlayerSpawnStatus();
  void DisablePlayerControl();
  void Load_YardScene();
  void Load_HomeInnerScene();
  void Load_ZarnHomeScene();
  void Load_ZarnInnerHomeScene();
  void Home_DisableCharacter();
  void Yard_DisableCharacter();
  void LoadMainMenu();
  engine::Sequence LoadMenu();
  void LoadMenu_Pause();
  engine::Sequence IncreaseEndingVolume(engine::Ref<engine::AudioSource> source, float targetVolume, float duration);
  // The way into the Zarn yard: the after-buy dialogue, the black page with its sound effect, the yard.
  engine::Sequence ZarnYardWithSoundEffect();

  // The shape every home load shares: load on top, wait for it, run the follow-up, switch the town camera off.
  engine::Sequence LoadHomeScene(std::string scene, std::function<void()> followUp);

  static void Describe(engine::ClassInfo<GameManager>& c) {
    c.Field("shopPanel", &GameManager::shopPanel).Field("player", &GameManager::player);
    c.Field("initialCameraSetup", &GameManager::initialCameraSetup).Field("startGame", &GameManager::startGame);
    c.Field("mainMusicClip", &GameManager::mainMusicClip);
    c.Field("situtational_AudioSource", &GameManager::situtational_AudioSource);
    c.Field("ringing_AudioSource", &GameManager::ringing_AudioSource);
    c.Field("tir_O_Takhte_AudioSource", &GameManager::tir_O_Takhte_AudioSource);
    c.Field("acceptQuest_AudioSource", &GameManager::acceptQuest_AudioSource);
    c.Field("blackPage", &GameManager::blackPage).Field("afterWhileText_Object", &GameManager::afterWhileText_Object);
    c.Field("endGamePanel", &GameManager::endGamePanel).Field("qotbTutorial", &GameManager::qotbTutorial);
    c.Field("workTutorial", &GameManager::workTutorial).Field("buyTutorial", &GameManager::buyTutorial);
    c.Field("adsPanel_Incomplete", &GameManager::adsPanel_Incomplete);
    c.Method("LoadMainMenu", &GameManager::LoadMainMenu).Method("LoadMenu_Pause", &GameManager::LoadMenu_Pause);
    c.Method("Load_YardScene", &GameManager::Load_YardScene).Method("Load_HomeInnerScene", &GameManager::Load_HomeInnerScene);
    c.Method("Load_ZarnHomeScene", &GameManager::Load_ZarnHomeScene);
    c.Method("Load_ZarnInnerHomeScene", &GameManager::Load_ZarnInnerHomeScene);
  }

 protected:
  void Awake() override { _refrence = this; }
  void Start() override;

 private:
  void SetBlackPage(bool shown);
  static inline engine::Ref<GameManager> _refrence;
};
