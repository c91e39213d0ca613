/*
 * Walks the inner rooms from the opening dialogue through each mark to the ending and the "Menu"
 * scene. BuildRooms sets up a manager with a chosen number of marks, Opening() must run before
 * taps count, and each tap then advances the quest, hides its button and starts a walk that ends
 * in a dialogue.
 */
#include "homes/Zarn_HomeManager.h"

#include "homes/HomeZarn_ClickablePoint.h"
#include "homes/ZarnHouse.h"

class InnerRooms : public ZarnHouse {
 protected:
  void BuildRooms(int marks) {
    // The root starts inactive so that the manager's character, speed, waypoints and buttons are
    // all in place before SetActive(true) sets it going.
    engine::GameObject* root = Make("Rooms", nullptr, false);
    home = root->AddComponent<Zarn_HomeManager>();
    home->character = character;
    home->animator = character->AddComponent<engine::Animator>();
    home->moveSpeed = 30;
    for (int i = 0; i < marks; ++i) {
      // Marks lie at x = 3, 6 and so on, and each shares its index with the button pushed below.
      home->waypoints.push_back(Mark({3.0f * (i + 1), 0, 0}));
      engine::GameObject* button = Make("Point" + std::to_string(i), root);
      button->AddComponent<HomeZarn_ClickablePoint>();
      home->nextButtons.push_back(button);
    }
    root->SetActive(true);
    Frames(1);
  }
  void TapPoint() { home->nextButtons[home->currentButtonIndex]->GetComponent<HomeZarn_ClickablePoint>()->OnTap(); }
  // Plays the opening dialogue (after its 1.5 s pause) to its end.
  void Opening() {
    Seconds(1.5);
    ASSERT_TRUE(dialogue->isDialogueActive);
    TapThrough();
  }
  Zarn_HomeManager* home;
};

TEST_F(InnerRooms, EachMarkTakesATapAWalkAndADialogueOfTheNextQuestThenTheEndingAndTheMenu) {
  BuildRooms(2);
  home->nextButtons[0]->GetComponent<HomeZarn_ClickablePoint>()->OnTap();  // before the opening: ignored
  EXPECT_EQ(New_QuestManager::currentQuestIndex(), 0);
  Opening();
  for (int step = 0; step < 2; ++step) {
    EXPECT_TRUE(home->nextButtons[step]->activeSelf());
    TapPoint();
    TapPoint();  // a second tap during the walk: ignored
    EXPECT_EQ(New_QuestManager::currentQuestIndex(), step + 1);
    EXPECT_EQ(quests->currentQuest, records[step + 1]);
    EXPECT_FALSE(home->nextButtons[step]->activeSelf());
    Seconds(0.5);
    // The accepted range for the first mark is x = 2 to 3, so the character may stop a little
    // short but not walk past. At speed 30 the 3 units take about 0.1 s, well within the half
    // second waited.
    EXPECT_NEAR(character->transform.position().x, 3.0f * (step + 1) - 0.5f, 0.5f);
    TapThrough();
  }
  // 5.9 s and then 0.2 s more bracket an ending of about six seconds before the menu loads.
  Seconds(5.9);
  EXPECT_FALSE(engine::SceneManager::IsLoaded("Menu"));
  Seconds(0.2);
  EXPECT_TRUE(engine::SceneManager::IsLoaded("Menu"));
}

TEST_F(InnerRooms, NoMarksGoStraightFromTheOpeningToTheEnding) {
  BuildRooms(0);
  Opening();
  Seconds(6.1);
  EXPECT_TRUE(engine::SceneManager::IsLoaded("Menu"));
}
