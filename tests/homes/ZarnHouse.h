// The dialogue world with a three-quest story for the Zarn house and its walking character.
#pragma once
#include "dialogue/DialogueWorld.h"
#include "platform/core/SceneManager.h"

class ZarnHouse : public DialogueWorld {
 protected:
  ZarnHouse() {
    // Four records give the starting quest at index 0 and three more to move on to. The yard,
    // after-buy and inner-room dialogues of each use the same short file, so a test can tap
    // through whichever one starts.
    for (int i = 0; i < 4; ++i) {
      auto record = std::make_shared<New_QuestData>();
      record->yardDialogues = record->afterBuyDialogues = record->zarnHomeInnerDialogue = Lines({"dialogues/farewell.json"});
      records.push_back(record);
    }
    quests->quests = {records.begin(), records.end()};
    // Tests compare currentQuest with entries of records, so both must refer to the same objects.
    quests->currentQuest = records[0];
    game->blackPage = Make("BlackPage", nullptr, false);
    game->tir_O_Takhte_AudioSource = Make("Tir")->AddComponent<engine::AudioSource>();
    game->tir_O_Takhte_AudioSource->clip = story::Load<engine::AudioClip>("audio/voice_1s.wav");
    character = Make("Zarn");
  }
  engine::GameObject* Mark(engine::Vector3 at) {
    engine::GameObject* mark = Make("Mark");
    mark->transform.SetPosition(at);
    return mark;
  }
  void TapThrough() {
    // The cap of 20 taps keeps a dialogue that never ends from hanging the test; the checks that
    // follow fail instead.
    for (int i = 0; i < 20 && dialogue->isDialogueActive; ++i) Tap();
  }

  std::vector<std::shared_ptr<New_QuestData>> records;
  engine::GameObject* character;
};
