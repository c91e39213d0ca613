/*
 * Places quest triggers around a player at the origin and checks the yaw an arrow settles on,
 * where 0 is along positive z and 90 along positive x. The arrow eases toward its goal over many
 * frames, so the tests wait a few seconds before comparing. A second arrow type is checked the
 * same way against a delivery point.
 */
#include "player/QuestArrowController.h"

#include "player/GameplayArrowController.h"
#include "player/TownWorld.h"
#include "work/GameplayManager.h"

using engine::Vector3;

class QuestArrow : public TownWorld {
 protected:
  QuestArrow() {
    holder = Make("Arrow");
    // Made hidden, so that finding it active after the first frame proves the arrow showed it.
    mesh = Make("Mesh", holder, false);
    arrow = holder->AddComponent<QuestArrowController>();
    arrow->questObj = mesh;
    arrow->player = &player->gameObject();
    arrow->rotationSpeed = 3;
    Frames(1);
  }
  engine::GameObject* holder;
  engine::GameObject* mesh;
  QuestArrowController* arrow;
};

TEST_F(QuestArrow, TurnsTowardTheTriggerOnTheGround) {
  EXPECT_TRUE(mesh->activeSelf());
  PlaceQuestTrigger({10, 7, 10});  // the height is ignored
  Seconds(3);
  EXPECT_NEAR(Yaw(holder), 45, 0.5);
  EXPECT_NEAR(holder->transform.eulerAngles().x, 0, 1e-3);
  EXPECT_EQ(arrow->targetPoint.Get(), &quests->currentQuestTrigger->gameObject());
}

TEST_F(QuestArrow, StandingOnThePlaceKeepsTheLastHeading) {
  PlaceQuestTrigger({-10, 0, 0});
  Seconds(3);
  const float heading = Yaw(holder);
  EXPECT_NEAR(heading, 270, 0.5);
  // The horizontal offset is about 0.007, too short to give a direction; without that rule the
  // arrow would swing to 45 degrees.
  PlaceQuestTrigger({0.005f, 30, 0.005f});  // straight above: on the place for the arrow
  Seconds(1);
  EXPECT_NEAR(Yaw(holder), heading, 1e-3);
}

TEST_F(QuestArrow, DeliveryArrowFollowsTheLastDropOff) {
  auto* work = Make("Work")->AddComponent<GameplayManager>();
  auto* delivery = Make("DeliveryArrow")->AddComponent<GameplayArrowController>();
  delivery->player = &player->gameObject();
  delivery->rotationSpeed = 3;
  engine::GameObject* point = Make("Point");
  // Straight behind the player along depth, which is a yaw of 180.
  point->transform.SetPosition({0, 0, -8});
  work->lastGameplayTrigger = point;
  Seconds(3);
  EXPECT_NEAR(Yaw(&delivery->gameObject()), 180, 0.5);
}

TEST_F(QuestArrow, TheTiltTakenAtStartStaysWhateverTheTurn) {
  engine::GameObject* tilted = Make("Tilted");
  tilted->transform.SetEulerAngles({20, 0, 0});
  auto* other = tilted->AddComponent<QuestArrowController>();
  other->player = &player->gameObject();
  other->rotationSpeed = 3;
  PlaceQuestTrigger({10, 0, 3});
  // The tilt is checked on every frame of the turn, because blending two rotations can disturb it
  // midway and still end correctly.
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    ASSERT_NEAR(tilted->transform.eulerAngles().x, 20, 1e-3);
  }
  // The goal is about 73 degrees (10 across, 3 ahead); passing 30 shows that the arrow really
  // turned while the tilt held.
  EXPECT_GT(Yaw(tilted), 30);
}

TEST_F(QuestArrow, ASettledArrowTurnsAgainWhenTheTargetMovesOrItIsTurnedAway) {
  PlaceQuestTrigger({10, 0, 10});
  Seconds(3);
  ASSERT_NEAR(Yaw(holder), 45, 0.5);
  holder->transform.SetEulerAngles({0, 135, 0});
  Frames(1);
  EXPECT_GT(Yaw(holder), 100) << "turned away, it eases back rather than jumping to where it had settled";
  Seconds(3);
  EXPECT_NEAR(Yaw(holder), 45, 0.5);
  // The arrow follows the manager's newest trigger even though the earlier place still exists.
  PlaceQuestTrigger({-10, 0, 0});
  Seconds(3);
  EXPECT_NEAR(Yaw(holder), 270, 0.5);
}
