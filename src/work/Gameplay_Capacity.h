// The load of orders: one marker per order on board, emptied by deliveries and refilled at the post;
// the third delivery of a load plays the mid-work dialogue once, ever.
#pragma once
#include <vector>

#include "dialogue/Bexo_DialogueData.h"
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Gameplay_Capacity : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> fullCircles;
  engine::Ref<engine::GameObject> emptyOrderPanel;
  engine::Ref<engine::GameObject> coins;
  DialogueList betweenGameplayDialogues;
  int currentIndex = 0;
  bool dialogueTriggered = false;
  static constexpr const char* dialogueTriggeredKey = "DialogueTriggered";

  void SetCirclesEmpty();
  void RefreshCircles();
  void DisappearFulls();
  bool AreAllObjectsInactive() const;
  engine::Sequence ShowErrorEmpty();
  engine::Sequence ActiveThenDisableCoins();
  // Over the saved key "DialogueTriggered" (1 for true); saving flushes the store.
  void SaveDialogueTriggered();
  void LoadDialogueTriggered();

  static void Describe(engine::ClassInfo<Gameplay_Capacity>& c) {
    c.Field("fullCircles", &Gameplay_Capacity::fullCircles).Field("emptyOrderPanel", &Gameplay_Capacity::emptyOrderPanel);
    c.Field("coins", &Gameplay_Capacity::coins);
    c.Field("betweenGameplayDialogues", &Gameplay_Capacity::betweenGameplayDialogues);
  }

 protected:
  void Start() override;

 private:
  void PlayBetweenGameplayDialogue();
};
