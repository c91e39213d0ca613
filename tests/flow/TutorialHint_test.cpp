/*
 * Advances the quests of a small game world and checks that a hint stays active until the current
 * quest index reaches its doneAtQuest, even while its panel is closed.
 */
#include "flow/TutorialHint.h"

#include "quests/New_QuestData.h"
#include "quests/New_QuestManager.h"
#include "support/GameFixture.h"

class TutorialHintTest : public GameFixture {
 protected:
  // The index is saved before the manager is created, so the manager starts at it. Six quests give
  // the indexes 0 to 5, enough for the highest doneAtQuest used here.
  void MakeQuests(int index) {
    engine::SavedKeys::SetInt("currentQuestIndex", index);
    quests = Make("Quests")->AddComponent<New_QuestManager>();
    for (int i = 0; i < 6; ++i) quests->quests.push_back(std::make_shared<New_QuestData>());
    Frames(1);
  }
  engine::GameObject* MakeHint(int doneAtQuest, engine::GameObject* parent = nullptr) {
    engine::GameObject* hint = Make("Hint", parent);
    hint->AddComponent<TutorialHint>()->doneAtQuest = doneAtQuest;
    Frames(1);
    return hint;
  }
  New_QuestManager* quests = nullptr;
};

TEST_F(TutorialHintTest, StaysUntilTheQuestItTeachesIsOver) {
  MakeQuests(2);
  engine::GameObject* hint = MakeHint(4);
  quests->NextQuest();
  EXPECT_TRUE(hint->activeSelf()) << "quest 3 is still its step";
  quests->NextQuest();
  EXPECT_FALSE(hint->activeSelf());
}

TEST_F(TutorialHintTest, AHintInAClosedPanelDoesNotComeBackWithIt) {
  MakeQuests(4);
  engine::GameObject* panel = Make("Panel");
  engine::GameObject* hint = MakeHint(5, panel);
  panel->SetActive(false);
  quests->NextQuest();
  panel->SetActive(true);
  Frames(1);
  // The panel is active again by now, so only the hint's own state can make this false.
  EXPECT_FALSE(hint->activeInHierarchy());
}
