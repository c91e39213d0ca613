/*
 * Checks a walker that goes back and forth between spawnPoint and endPoint, turning at each end
 * and swaying sideways on the way. Its place along the path is basePosition, and the sway is
 * lateralOffset along lateralAxis, so the tests can check the two apart.
 */
#include "player/AberMovement.h"

#include "support/GameFixture.h"

using engine::Vector3;

class Passerby : public GameFixture {
 protected:
  AberMovement* Walker(Vector3 from, Vector3 to, float yaw) {
    // Made inactive and switched on only after its fields are set, so the component starts with
    // them.
    engine::GameObject* go = Make("Passerby", nullptr, false);
    go->transform.SetEulerAngles({0, yaw, 0});
    auto* walker = go->AddComponent<AberMovement>();
    walker->animator = go->AddComponent<engine::Animator>();
    walker->spawnPoint = from;
    walker->endPoint = to;
    walker->speed = 6;  // a tenth of a unit per frame
    go->SetActive(true);
    return walker;
  }
};

TEST_F(Passerby, ReversesAtBothEndsAndTurnsBetweenTheTwoHeadings) {
  AberMovement* walker = Walker({0, 0, 0}, {0, 0, 3}, 180);
  Frames(1);
  EXPECT_TRUE(walker->animator->GetBool("walk"));
  // Three units at a tenth a frame take about 30 frames; the cap of 40 ends the loop if it never
  // turns.
  for (int i = 0; i < 40 && walker->movingToEnd; ++i) Frames(1);
  EXPECT_FALSE(walker->movingToEnd);
  EXPECT_NEAR(walker->transform().eulerAngles().y, 0, 1e-3);
  EXPECT_NEAR(walker->basePosition.z, 3, 0.1f);
  for (int i = 0; i < 40 && !walker->movingToEnd; ++i) Frames(1);
  EXPECT_TRUE(walker->movingToEnd);
  EXPECT_NEAR(walker->transform().eulerAngles().y, 180, 1e-3);
  EXPECT_NEAR(walker->basePosition.z, 0, 0.1f);
}

TEST_F(Passerby, AnyOtherYawTurnsToOneEightyFirst) {
  AberMovement* walker = Walker({0, 0, 0}, {0, 0, 1}, 90);
  for (int i = 0; i < 20 && walker->movingToEnd; ++i) Frames(1);
  EXPECT_NEAR(walker->transform().eulerAngles().y, 180, 1e-3);
}

TEST_F(Passerby, SwaysToTheRightOfItsWayAndBackInOnePointTwoSeconds) {
  AberMovement* walker = Walker({0, 0, 0}, {0, 0, 100}, 0);
  // Almost standing still, so the change in x is the sway alone.
  walker->speed = 0.0001f;
  Frames(1);
  EXPECT_EQ(walker->lateralAxis, Vector3(1, 0, 0));
  // A quarter of the 1.2 second period, at the right-hand peak; 0.9 seconds is the opposite peak
  // and 1.2 is the middle again.
  Seconds(0.3);
  EXPECT_NEAR(walker->lateralOffset, 0.5f, 0.05f);
  EXPECT_NEAR(walker->transform().position().x, 0.5f, 0.05f);  // placed before the sway steps: a frame behind
  Seconds(0.6);
  EXPECT_NEAR(walker->lateralOffset, -0.5f, 0.05f);
  Seconds(0.3);
  EXPECT_NEAR(walker->lateralOffset, 0, 0.05f);
}

// Walking is set every frame: turned off by anything else, or on an animator given later, it is on again the
// next frame.
TEST_F(Passerby, KeepsItsAnimatorWalking) {
  AberMovement* walker = Walker({0, 0, 0}, {0, 0, 3}, 180);
  Frames(1);
  walker->animator->SetBool("walk", false);
  Frames(1);
  EXPECT_TRUE(walker->animator->GetBool("walk"));
  walker->animator = Make("Other")->AddComponent<engine::Animator>();
  Frames(1);
  EXPECT_TRUE(walker->animator->GetBool("walk"));
}
