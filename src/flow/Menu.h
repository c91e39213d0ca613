// Main menu: the play control fades to black and opens the town; pays out coin gifts from the phone.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Menu : public engine::Component {
 public:
  engine::Ref<engine::GameObject> blackBG;

  void StartGame();
  void FetchGifts_OnCollected(int categoryIndex, int item);
  engine::Sequence StartGameAfterBlackPage();

  static void Describe(engine::ClassInfo<Menu>& c) {
    c.Field("blackBG", &Menu::blackBG).Method("StartGame", &Menu::StartGame);
  }

 protected:
  void Start() override;
  void OnDestroy() override;
};
