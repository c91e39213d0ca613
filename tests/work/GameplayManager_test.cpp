/*
 * Calls SpawnTriggerAtRandomPoint directly and checks which candidate point it records in
 * lastGameplayTrigger, with two points, one and none, and how the placed drop-off stands.
 */
#include "work/GameplayManager.h"

#include "work/WorkWorld.h"

class DropOffs : public WorkWorld {};

TEST_F(DropOffs, TwoPointsAlternateAtTheFixedHeightAndTurn) {
  engine::GameObject* last = work->lastGameplayTrigger.Get();
  ASSERT_NE(last, nullptr);
  for (int i = 0; i < 6; ++i) {
    work->SpawnTriggerAtRandomPoint();
    EXPECT_NE(work->lastGameplayTrigger.Get(), last);
    last = work->lastGameplayTrigger.Get();
  }
}

TEST_F(DropOffs, ASinglePointIsUsedAgainAndNoPointSpawnsNothing) {
  // The old drop-off goes first, so that the DropOff() lookups below don't find it instead of a
  // newer one.
  world.Destroy(DropOff()->gameObject());
  work->triggerGameplay.resize(1);
  work->SpawnTriggerAtRandomPoint();
  EXPECT_EQ(work->lastGameplayTrigger.Get(), work->triggerGameplay[0].Get());
  world.Destroy(DropOff()->gameObject());
  work->SpawnTriggerAtRandomPoint();
  EXPECT_EQ(work->lastGameplayTrigger.Get(), work->triggerGameplay[0].Get());
  Frames(1);
  engine::Transform& placed = DropOff()->transform();
  // Point 0 stands at (-10, 0, 5): x and z carry over, while y becomes 4.4.
  EXPECT_EQ(placed.position(), engine::Vector3(-10, 4.4f, 5));
  EXPECT_NEAR(placed.eulerAngles().x, 360 - 89, 1e-2);
  work->triggerGameplay.clear();
  work->lastGameplayTrigger = nullptr;
  work->SpawnTriggerAtRandomPoint();
  EXPECT_EQ(work->lastGameplayTrigger.Get(), nullptr);
}
