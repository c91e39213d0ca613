#include "work/Gameplay_Capacity.h"

#include "work/WorkWorld.h"

class Delivery : public WorkWorld {};

TEST_F(Delivery, ThreeDeliveriesPayTwentyEachThenTheMidWorkDialoguePlaysOnceAcrossRestarts) {
  EXPECT_TRUE(load->AreAllObjectsInactive());  // every town visit starts with an empty load
  Refill();
  EXPECT_TRUE(work->Fill_AS->isPlaying());
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(dialogue->isDialogueActive);
    Deliver();
    EXPECT_FALSE(load->fullCircles[i]->activeSelf());
  }
  EXPECT_EQ(purse->Coins(), 160);
  EXPECT_EQ(purse->_coinText->text(), "160");
  EXPECT_TRUE(load->coins->activeSelf());
  EXPECT_TRUE(dialogue->isDialogueActive);
  EXPECT_FALSE(player->canMove);
  EXPECT_EQ(engine::SavedKeys::GetInt("DialogueTriggered"), 1);
  for (int i = 0; i < 20 && dialogue->isDialogueActive; ++i) Tap();
  EXPECT_TRUE(player->canMove);
  EXPECT_TRUE(player->questArrowController->questObj->activeSelf());
  Seconds(0.75);
  EXPECT_FALSE(load->coins->activeSelf());

  Restart();
  world.Destroy(load->gameObject());
  Frames(1);
  BuildWork();
  EXPECT_TRUE(load->dialogueTriggered);
  Refill();
  for (int i = 0; i < 3; ++i) Deliver();
  EXPECT_FALSE(dialogue->isDialogueActive);
  EXPECT_EQ(purse->Coins(), 220);
}

// The key is saved as the dialogue starts, the quest index only at its end: a game gone in between (quit or
// killed) must play the dialogue again, or nothing can end the work quest.
TEST_F(Delivery, AMidWorkDialogueCutOffByAQuitPlaysAgainAndEndsTheWorkQuest) {
  quests->quests.resize(5, quests->quests[0]);
  engine::SavedKeys::SetInt("currentQuestIndex", 3);
  Refill();
  for (int i = 0; i < 3; ++i) Deliver();
  ASSERT_TRUE(dialogue->isDialogueActive);

  // The next run's town: a new panel and a new job over the store as the quit left it.
  Restart();
  world.Destroy(dialogue->gameObject());
  world.Destroy(load->gameObject());
  Frames(1);
  BuildPanel();
  BuildWork();
  EXPECT_EQ(engine::SavedKeys::GetInt("DialogueTriggered"), 1);
  EXPECT_FALSE(load->dialogueTriggered);
  Refill();
  for (int i = 0; i < 3; ++i) Deliver();
  EXPECT_TRUE(dialogue->isDialogueActive);
  for (int i = 0; i < 20 && dialogue->isDialogueActive; ++i) Tap();
  Seconds(20);  // the fixture's quest walks its cast off before the story moves on
  EXPECT_EQ(engine::SavedKeys::GetInt("currentQuestIndex"), 4);
}

TEST_F(Delivery, AnEmptyLoadShowsThePanelAndLeavesTheDropOffWhereItIs) {
  Gameplay_TriggerPlace* first = DropOff();
  Deliver();
  EXPECT_EQ(DropOff(), first);
  EXPECT_TRUE(load->emptyOrderPanel->activeSelf());
  EXPECT_TRUE(work->Empty_AS->isPlaying());
  Seconds(1.5);
  EXPECT_FALSE(load->emptyOrderPanel->activeSelf());
  EXPECT_EQ(purse->Coins(), 100);
  Refill();
  Deliver();
  EXPECT_EQ(purse->Coins(), 120);
}

TEST_F(Delivery, ARefillAfterTwoDeliveriesStartsTheCountAgain) {
  Refill();
  Deliver();
  Deliver();
  Refill();
  EXPECT_EQ(load->currentIndex, 0);
  EXPECT_FALSE(load->AreAllObjectsInactive());
  Deliver();
  Deliver();
  EXPECT_FALSE(dialogue->isDialogueActive);
}

TEST_F(Delivery, QuestHooksOfTheRefill) {
  engine::SavedKeys::SetInt("currentQuestIndex", 3);
  Refill();
  EXPECT_FALSE(player->questArrowController->questObj->activeSelf());
  EXPECT_FALSE(game->workTutorial->activeSelf());
  engine::SavedKeys::SetInt("currentQuestIndex", 2);
  player->questArrowController->questObj->SetActive(true);
  quests->quests.resize(5, quests->quests[0]);
  Refill();
  EXPECT_TRUE(game->workTutorial->activeSelf());
  EXPECT_TRUE(player->questArrowController->questObj->activeSelf());  // 3 is tested before 2 moves on
}
