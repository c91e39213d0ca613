/*
 * Checks how a follower trails the player: the player's gait picks its speed and animation, and
 * the player's side picks its rotation. The player's flags are set by hand and time advances by
 * frames of 1/60 second, so each position can be computed exactly.
 */
#include "cast/Bexo_CharacterBehaviour.h"

#include "cast/CastWorld.h"

using engine::Quaternion;
using engine::Vector3;

class Bexo_CharacterBehaviourTest : public CastWorld {
 protected:
  // A follower `gap` units from the player along x (speed 2, runSpeed 3).
  Bexo_CharacterBehaviour* Follower(float gap) {
    Bexo_CharacterBehaviour* c = Spawn({gap, 0, 0});
    c->isFollowing = true;
    c->followTarget = &player->gameObject();
    Frames(1);
    return c;
  }
  void Gait(bool walking, bool running) {
    player->isWalking = walking;
    player->isRunning = running;
  }
};

TEST_F(Bexo_CharacterBehaviourTest, FollowerClosesAFractionOfTheWayWithThePlayersGait) {
  Gait(false, false);
  Bexo_CharacterBehaviour* c = Follower(20);
  EXPECT_EQ(At(c), (Vector3{20, 0, 0})) << "the player stands: no movement";
  EXPECT_FALSE(Walks(c) || Runs(c));
  EXPECT_EQ(c->transform().rotation(), Quaternion::Euler(0, -180, 0)) << "faces the player's side";

  Gait(true, false);
  Frames(1);
  // Goal 11 from the player on the follower's side; speed 2 × 1/60 of the remaining 9 units.
  EXPECT_NEAR(At(c).x, 20 - 9 * (2.0f / 60), 1e-4);
  EXPECT_TRUE(Walks(c));
  EXPECT_FALSE(Runs(c));

  Gait(false, true);
  float x = At(c).x;
  Frames(1);
  // About 8.7 units remain from 19.7, and running covers 3/60 of them, so this frame ends near
  // 19.27.
  EXPECT_NEAR(At(c).x, x - (x - 11) * (3.0f / 60), 1e-4);
  EXPECT_TRUE(Runs(c));
  EXPECT_FALSE(Walks(c));

  // 600 / 60 = 10 is limited to 1; without the limit the follower would shoot far past its goal.
  c->runSpeed = 600;  // rate × frame time above 1: on the goal at once
  Frames(1);
  EXPECT_NEAR(At(c).x, 11, 1e-4);
  Frames(1);
  EXPECT_FALSE(Walks(c) || Runs(c)) << "within 11.4: idle";
}

TEST_F(Bexo_CharacterBehaviourTest, FollowerOnThePlayersOtherSideTurnsToNoRotation) {
  Gait(true, false);
  Bexo_CharacterBehaviour* c = Follower(-15);
  // The goal is mirrored to -11: 2/60 of the 4 units leads to about -14.87.
  EXPECT_GT(At(c).x, -15);
  EXPECT_EQ(c->transform().rotation(), Quaternion::Identity());
  c->animator = nullptr;  // follows without animation changes
  Frames(1);
  EXPECT_GT(At(c).x, -14.9f);
}

TEST_F(Bexo_CharacterBehaviourTest, NotFollowingOrWithoutTargetDoesNothing) {
  Gait(true, false);
  Bexo_CharacterBehaviour* idle = Spawn({20, 0, 0});
  Bexo_CharacterBehaviour* lost = Follower(25);
  lost->followTarget = nullptr;
  // Follower() has already run a frame, so the position is taken here instead of assuming 25.
  Vector3 left = At(lost);
  Frames(3);
  EXPECT_EQ(At(idle), (Vector3{20, 0, 0}));
  EXPECT_EQ(At(lost), left);
}
