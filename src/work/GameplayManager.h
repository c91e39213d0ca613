// The delivery job's hub: its sounds, the load component, and the drop-off point placed at random.
#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/content/ClassInfo.h"
#include "platform/content/TemplateAsset.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "work/Gameplay_Capacity.h"

class GameplayManager : public engine::Component {
 public:
  static GameplayManager* Instance() { return _refrence.Get(); }

  engine::Ref<engine::AudioSource> Fill_AS;
  engine::Ref<engine::AudioSource> Empty_AS;
  engine::Ref<engine::AudioSource> Coin_AS;
  engine::Ref<Gameplay_Capacity> gameplayCapacity;
  std::shared_ptr<const engine::TemplateAsset> Template_gameplayTrigger;
  std::vector<engine::Ref<engine::GameObject>> triggerGameplay;
  engine::Ref<engine::GameObject> lastGameplayTrigger;

  // A drop-off at a candidate point other than the last one; with a single point it is used again.
  void SpawnTriggerAtRandomPoint();

  static void Describe(engine::ClassInfo<GameplayManager>& c) {
    c.Field("Fill_AS", &GameplayManager::Fill_AS).Field("Empty_AS", &GameplayManager::Empty_AS);
    c.Field("Coin_AS", &GameplayManager::Coin_AS).Field("gameplayCapacity", &GameplayManager::gameplayCapacity);
    c.Field("Template_gameplayTrigger", &GameplayManager::Template_gameplayTrigger);
    c.Field("triggerGameplay", &GameplayManager::triggerGameplay);
  }

 protected:
  void Awake() override { _refrence = this; }
  void Start() override;

 private:
  static inline engine::Ref<GameplayManager> _refrence;
};
