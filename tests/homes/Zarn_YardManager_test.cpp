#include "homes/Zarn_YardManager.h"

#include "homes/YardZarn_ClickablePoint.h"
#include "homes/ZarnHouse.h"

class Yard : public ZarnHouse {
 protected:
  void BuildYard() {
    engine::GameObject* root = Make("Yard", nullptr, false);
    yard = root->AddComponent<Zarn_YardManager>();
    yard->character = character;
    yard->animator = character->AddComponent<engine::Animator>();
    yard->moveSpeed = 6;
    yard->waypoints = {Mark({3, 0, 0})};
    point = Make("Point", root);
    point->AddComponent<YardZarn_ClickablePoint>();
    yard->nextButtons = {point, Make("Other", root)};
    root->SetActive(true);
    Frames(1);
  }
  Zarn_YardManager* yard;
  engine::GameObject* point;
};

TEST_F(Yard, FirstVisitPlaysTheYardDialoguesAndGoesBackToTown) {
  BuildYard();
  EXPECT_FALSE(player->joystick->gameObject().activeSelf());
  EXPECT_FALSE(point->activeSelf());
  EXPECT_TRUE(dialogue->isDialogueActive);
  point->GetComponent<YardZarn_ClickablePoint>()->OnTap();  // nothing on show yet: ignored
  EXPECT_FALSE(yard->animator->GetBool("walk"));
  TapThrough();
  EXPECT_TRUE(Zarn_YardManager::YardHasLoaded());
  EXPECT_TRUE(game->blackPage->activeSelf());  // the any-home black page, back to the town
  EXPECT_FALSE(point->activeSelf());
}

// Its end saves the key before the quest index moves on: a game gone in between comes back to the first visit.
TEST_F(Yard, TheFirstVisitsQuestFindingTheKeySetPlaysTheFirstVisitAgain) {
  engine::SavedKeys::SetInt("YardHasLoaded", 1);
  engine::SavedKeys::SetInt("currentQuestIndex", 10);
  BuildYard();
  EXPECT_FALSE(point->activeSelf());
  TapThrough();
  EXPECT_FALSE(point->activeSelf());
  EXPECT_TRUE(game->blackPage->activeSelf());  // back to the town, not on into the inner rooms
  Seconds(3);
  EXPECT_FALSE(engine::SceneManager::IsLoaded("Home_Zarn"));
}

TEST_F(Yard, LaterVisitWaitsForTheTapWalksThenLeadsIntoTheInnerRooms) {
  engine::SavedKeys::SetInt("YardHasLoaded", 1);
  engine::SavedKeys::SetInt("currentQuestIndex", 2);
  BuildYard();
  TapThrough();
  EXPECT_TRUE(point->activeSelf());
  EXPECT_FALSE(yard->nextButtons[1]->activeSelf());
  EXPECT_EQ(quests->currentQuest, records[2]);
  auto* tap = point->GetComponent<YardZarn_ClickablePoint>();
  tap->OnTap();
  EXPECT_FALSE(point->activeSelf());
  EXPECT_TRUE(yard->animator->GetBool("walk"));
  Seconds(1);
  EXPECT_NEAR(character->transform.position().x, 2.55f, 0.06f);  // stopped within the stopping distance
  EXPECT_TRUE(dialogue->isDialogueActive);
  TapThrough();
  EXPECT_TRUE(game->blackPage->activeSelf());
  EXPECT_TRUE(game->tir_O_Takhte_AudioSource->isPlaying());
  Seconds(1.1);
  EXPECT_FALSE(game->blackPage->activeSelf());
  Frames(2);
  EXPECT_TRUE(engine::SceneManager::IsLoaded("Home_Zarn"));
}
