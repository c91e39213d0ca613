/*
 * Sends the player's collider into a dialogue zone and follows what comes back: who holds control,
 * whether a dialogue is running, and where the quest and trigger indices stand. The fixture sets
 * up a player, a cast and quest records that the quest manager shares, so a test can change a
 * record and the trigger meets the change. Entering the zone is a direct call, after which time is
 * stepped and the dialogue is tapped to its end. The trigger index is static, so it is read
 * without a manager object.
 */
#include "dialogue/New_DialogueTrigger.h"

#include "dialogue/Bexo_DialogueTriggerManager.h"
#include "dialogue/DialogueWorld.h"
#include "platform/physics/Collider.h"

using engine::Vector3;

class DialogueTriggers : public DialogueWorld {
 protected:
  DialogueTriggers() {
    player->transform().SetPosition({});
    playerBody = player->gameObject().AddComponent<engine::CapsuleCollider>();
    player->gameObject().tag = "Player";
    player->animator = player->gameObject().AddComponent<engine::Animator>();
    // Three units a second puts the mark at x = 6 exactly two seconds away.
    player->walk = 3;
    // Four records leave room for the ringing case, which moves the index from 0 to 2.
    for (int i = 0; i < 4; ++i) records.push_back(std::make_shared<New_QuestData>());
    quests->quests = {records.begin(), records.end()};
    quests->currentQuest = records[0];
    zone = Make("Zone");
    trigger = zone->AddComponent<New_DialogueTrigger>();
    trigger->triggerDialogues = Lines({"dialogues/farewell.json"});
    // The frame lets the added components start before a test enters the zone.
    Frames(1);
  }
  void Enter() { trigger->OnTriggerEnter(*playerBody); }
  // The limit of 20 taps ends the loop even if the dialogue stays open, so a later check fails
  // instead of the test hanging.
  void TapThrough() {
    for (int i = 0; i < 20 && dialogue->isDialogueActive; ++i) Tap();
  }
  bool Controlled() const { return player->canMove && player->joystick->gameObject().activeSelf(); }

  engine::CapsuleCollider* playerBody;
  std::vector<std::shared_ptr<New_QuestData>> records;
  engine::GameObject* zone;
  New_DialogueTrigger* trigger;
};

TEST_F(DialogueTriggers, PlainCaseTakesControlPlaysOnceAndHandsTheCastOver) {
  ASSERT_FALSE(cast->currentSpawnedCharacters.empty());
  // A copy is taken because the live list is emptied when the dialogue ends, and its old size is
  // needed for the comparison.
  auto cast0 = cast->currentSpawnedCharacters;
  engine::GameObject* stranger = Make("Stranger");
  trigger->OnTriggerEnter(*stranger->AddComponent<engine::BoxCollider>());
  EXPECT_TRUE(zone->activeSelf());  // not the player: ignored
  Enter();
  EXPECT_FALSE(zone->activeSelf());
  EXPECT_FALSE(Controlled());
  EXPECT_TRUE(dialogue->isDialogueActive);
  TapThrough();
  EXPECT_TRUE(Controlled());
  EXPECT_EQ(player->joystick->Direction(), engine::Vector2{});
  EXPECT_TRUE(trigger->isDialogueStarted);
  EXPECT_EQ(Bexo_DialogueTriggerManager::currentTriggerIndex(), 1);
  EXPECT_EQ(New_QuestManager::currentQuestIndex(), 0);  // the quest flow decides
  EXPECT_TRUE(cast->currentSpawnedCharacters.empty());
  EXPECT_EQ(cast->previousSpawnedCharacters.size(), cast0.size());
  // Entry switched the zone off. It is switched on again so that the second entry is refused by a
  // finished trigger and not by an inactive object.
  zone->SetActive(true);
  Enter();  // done: ignored
  EXPECT_TRUE(Controlled());
}

TEST_F(DialogueTriggers, MarkCaseWalksAtWalkingSpeedWithoutTurningThenStandsHalfASecond) {
  engine::GameObject* mark = Make("Mark");
  mark->transform.SetPosition({6, 0, 0});
  trigger->targetPoint = mark;
  // The way to the mark runs along x, so a player that turned to face it would lose the 180
  // degrees checked below.
  player->transform().SetEulerAngles({0, 180, 0});
  Enter();
  Seconds(1);
  // One second at speed 3 covers 3 units. The tolerance of 0.06 is just over one frame's step, 3 /
  // 60 = 0.05.
  EXPECT_NEAR(player->transform().position().x, 3, 0.06f);
  EXPECT_TRUE(player->animator->GetBool("walk"));
  EXPECT_NEAR(player->transform().eulerAngles().y, 180, 1e-3);
  Seconds(1);  // arrived at 2 s, standing
  EXPECT_EQ(player->transform().position(), Vector3(6, 0, 0));
  EXPECT_FALSE(player->animator->GetBool("walk"));
  // The wait starts on arrival at 2 s, so 2.45 s is still too early and 2.55 s is past the half
  // second.
  Seconds(0.45);
  EXPECT_FALSE(dialogue->isDialogueActive);
  Seconds(0.1);
  EXPECT_TRUE(dialogue->isDialogueActive);
  EXPECT_FALSE(zone->activeSelf());
  TapThrough();
  EXPECT_TRUE(Controlled());
  EXPECT_EQ(Bexo_DialogueTriggerManager::currentTriggerIndex(), 1);
}

TEST_F(DialogueTriggers, MarkUnderThePlayerOnlyWaitsHalfASecond) {
  engine::GameObject* mark = Make("Mark");
  // The mark stays at the origin, where the fixture put the player, so no walking time is added to
  // the half second.
  trigger->targetPoint = mark;
  Enter();
  Seconds(0.45);
  EXPECT_FALSE(dialogue->isDialogueActive);
  Seconds(0.1);
  EXPECT_TRUE(dialogue->isDialogueActive);
}

TEST_F(DialogueTriggers, RingingCaseRingsForTheClipThenMovesBothIndicesOnByTwo) {
  records[0]->isRinging = true;
  Enter();
  EXPECT_TRUE(game->ringing_AudioSource->isPlaying());
  EXPECT_EQ(Bexo_DialogueTriggerManager::currentTriggerIndex(), 1);  // written at entry
  EXPECT_FALSE(Controlled());
  Seconds(1.95);
  EXPECT_FALSE(dialogue->isDialogueActive);
  EXPECT_EQ(New_QuestManager::currentQuestIndex(), 0);
  Seconds(0.1);  // the ring is 2 s long
  EXPECT_TRUE(dialogue->isDialogueActive);
  EXPECT_EQ(New_QuestManager::currentQuestIndex(), 1);
  EXPECT_FALSE(zone->activeSelf());
  TapThrough();
  // The quest index takes one step when the ring ends and a second when the dialogue ends: 0, 1,
  // 2. The trigger index took its first step at entry.
  EXPECT_EQ(New_QuestManager::currentQuestIndex(), 2);
  EXPECT_EQ(quests->currentQuest, records[2]);
  EXPECT_EQ(Bexo_DialogueTriggerManager::currentTriggerIndex(), 2);
  EXPECT_TRUE(Controlled());
}

TEST_F(DialogueTriggers, ManagerSwitchesOnOnlyAnIndexInItsList) {
  auto* manager = Make("Triggers")->AddComponent<Bexo_DialogueTriggerManager>();
  zone->SetActive(false);
  manager->dialogueTriggers = {trigger};
  // With one trigger in the list only index 0 is valid, so -1 and 1 test the nearest values on
  // both sides.
  for (int index : {-1, 1}) {
    Bexo_DialogueTriggerManager::SetCurrentTriggerIndex(index);
    manager->ShowCurrentTrigger();
    EXPECT_FALSE(zone->activeSelf()) << index;
  }
  Bexo_DialogueTriggerManager::SetCurrentTriggerIndex(0);
  manager->ShowCurrentTrigger();
  EXPECT_TRUE(zone->activeSelf());
}
