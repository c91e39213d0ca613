/*
 * Drives a camera along two marks at one unit a frame, checking where it stands and which mark it
 * aims for, and then that an empty list leaves it at the origin.
 */
#include "player/CameraRail.h"

#include "support/GameFixture.h"

using engine::Vector3;

TEST_F(GameFixture, RailStopsShortOfAMarkItWouldPassAndEndsAfterTheLast) {
  auto* rail = Make("Camera")->AddComponent<CameraRail>();
  rail->speed = 60;  // one unit per frame
  engine::GameObject* a = Make("A");
  a->transform.SetPosition({2.5f, 0, 0});
  engine::GameObject* b = Make("B");
  b->transform.SetPosition({2.5f, 0, 2});
  rail->waypoints = {a, b};
  Frames(2);
  EXPECT_NEAR(rail->transform().position().x, 2, 1e-4);
  Frames(1);  // 0.5 left: not snapped, the next mark is taken
  EXPECT_EQ(rail->currentWaypointIndex, 1);
  EXPECT_NEAR(rail->transform().position().x, 2, 1e-4);
  // From (2, 0, 0) the second mark is about 2.06 away: two full steps, then the remaining 0.06 is
  // skipped like the 0.5 before.
  Frames(10);
  EXPECT_EQ(rail->currentWaypointIndex, 2);
  const Vector3 end = rail->transform().position();
  Frames(5);
  EXPECT_EQ(rail->transform().position(), end);
}

TEST_F(GameFixture, RailWithoutMarksNeverMoves) {
  auto* rail = Make("Camera")->AddComponent<CameraRail>();
  Frames(10);
  EXPECT_EQ(rail->transform().position(), Vector3::Zero());
}
