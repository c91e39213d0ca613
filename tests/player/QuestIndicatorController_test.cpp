/*
 * Checks the signed turn between two angles on its own, then the roll of an indicator that
 * measures direction from x and y and ignores depth. Unlike the arrow, the indicator holds on to
 * its trigger until that object is destroyed.
 */
#include "player/QuestIndicatorController.h"

#include "player/TownWorld.h"
#include "platform/core/World.h"

TEST(QuestIndicatorTurn, ShortestSignedTurn) {
  struct Case {
    float goal, current, turn;
  };
  // A half turn comes out as +180 from either side, and a turn across zero is shortened: 350 - 10
  // = 340, less 360, is -20.
  for (auto c : {Case{90, 0, 90}, Case{180, 0, 180}, Case{0, 180, 180}, Case{350, 10, -20}, Case{10, 350, 20},
                 Case{-90, 0, -90}, Case{0, 0, 0}})
    EXPECT_NEAR(QuestIndicatorController::ShortestTurn(c.goal, c.current), c.turn, 1e-3) << c.goal << " " << c.current;
}

class QuestIndicator : public TownWorld {
 protected:
  QuestIndicator() {
    indicator = Make("Indicator")->AddComponent<QuestIndicatorController>();
    indicator->player = &player->gameObject();
    indicator->rotationSpeed = 100;  // t reaches 1: each frame lands on the goal
    Frames(1);
  }
  float Roll() const { return indicator->transform().eulerAngles().z; }
  QuestIndicatorController* indicator;
};

TEST_F(QuestIndicator, PointsInTheWorldsXYPlane) {
  PlaceQuestTrigger({0, 5, 0});  // straight above counts for the indicator
  Frames(2);
  EXPECT_NEAR(Roll(), 90, 1e-2);
  // The old trigger has to go first, or the indicator would keep pointing at it and stay at 90.
  world.Destroy(quests->currentQuestTrigger->gameObject());
  Frames(1);
  PlaceQuestTrigger({0, 0, 9});  // straight ahead along depth: atan2(0, 0) = 0
  Frames(2);
  EXPECT_NEAR(Roll(), 0, 1e-2);
}

TEST_F(QuestIndicator, SwitchesOnlyOnceTheOldTriggerIsGone) {
  auto* first = PlaceQuestTrigger({-5, 0, 0});
  Frames(2);
  EXPECT_NEAR(Roll(), 180, 1e-2);
  PlaceQuestTrigger({0, 5, 0});
  Frames(2);
  EXPECT_NEAR(Roll(), 180, 1e-2);
  world.Destroy(first->gameObject());
  Frames(2);
  EXPECT_NEAR(Roll(), 90, 1e-2);
}
