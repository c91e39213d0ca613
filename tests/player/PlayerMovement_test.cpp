/*
 * Feeds a joystick into the player's movement one physics step at a time and reads back the gait
 * flags, the animator parameters, the speed and the position. The fixture sets distinct thresholds
 * and speeds so that a mix-up between them shows in the results. Contacts come from real colliders
 * in the stepped world, while the footstep tests either call the sound method directly or let
 * whole seconds of frames pass.
 */
#include "player/PlayerMovement.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "support/GameFixture.h"

using engine::Vector3;

class Movement : public GameFixture {
 protected:
  void SetUp() override {
    stick = Make("Joystick")->AddComponent<engine::Joystick>();
    body = Make("Player");
    animator = body->AddComponent<engine::Animator>();
    player = body->AddComponent<PlayerMovement>();
    player->joystick = stick;
    player->animator = animator;
    // Despite their names, walkSpeed and runSpeed are stick amounts above which the gait flags
    // change. startRunningAmount is the stick amount above which the speed goes from walk (2) to
    // run (5).
    player->walkSpeed = 0.2f;
    player->runSpeed = 0.7f;
    player->startRunningAmount = 0.5f;
    player->walk = 2;
    player->run = 5;
    // One frame lets the components start before a test pushes the stick.
    Frames(1);
  }
  // One physics step with the stick at (h, v).
  void Push(float h, float v) {
    stick->SetInput({h, v});
    world.Step(engine::Time::fixedDeltaTime());
  }
  engine::Joystick* stick = nullptr;
  engine::GameObject* body = nullptr;
  engine::Animator* animator = nullptr;
  PlayerMovement* player = nullptr;
};

TEST_F(Movement, GaitAndSpeedByStrictThresholds) {
  struct Case {
    float h, v;
    bool walking, running;
    float speed;
  };
  // The flags and the speed switch at different amounts. At 0.2 the player already moves at 2 but
  // is not walking, since 0.2 is not above 0.2. At 0.7 the speed is 5 because 0.7 is above 0.5,
  // yet the gait is still a walk; 0.71 makes it a run.
  for (auto c : {Case{0, 0, false, false, 0}, Case{0.2f, 0, false, false, 2}, Case{0.5f, 0, true, false, 2},
                 Case{0.7f, 0, true, false, 5}, Case{0.71f, 0, false, true, 5}, Case{1e-4f, 0, false, false, 2}}) {
    Push(c.h, c.v);
    EXPECT_EQ(player->isWalking, c.walking) << c.h;
    EXPECT_EQ(player->isRunning, c.running) << c.h;
    EXPECT_EQ(animator->GetBool("walk"), c.walking) << c.h;
    EXPECT_EQ(animator->GetBool("run"), c.running) << c.h;
    EXPECT_FLOAT_EQ(player->currentSpeed, c.speed) << c.h;
    // The animator's "speed" receives the stick amount, not currentSpeed: 0.5 here while the
    // player moves at 2.
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), c.h) << c.h;
  }
}

TEST_F(Movement, FacesByHorizontalSignAndMovesInWorldSpace) {
  Push(-1, 0);
  EXPECT_NEAR(body->transform.eulerAngles().y, 180, 1e-3);
  Vector3 before = body->transform.position();
  // The player faces 180 degrees, so a move relative to the heading would go to negative z. The
  // expected z is positive: full stick gives speed 5 for one fixed step.
  Push(0, 1);  // straight up: forward along depth, heading kept
  EXPECT_NEAR(body->transform.eulerAngles().y, 180, 1e-3);
  Vector3 moved = body->transform.position() - before;
  EXPECT_NEAR(moved.z, 5 * engine::Time::fixedDeltaTime(), 1e-5);
  EXPECT_NEAR(moved.x, 0, 1e-6);
  Push(1, 0);
  EXPECT_NEAR(body->transform.eulerAngles().y, 0, 1e-3);
}

TEST_F(Movement, ControlTakenAwayKeepsTheLastGait) {
  Push(0.5f, 0);
  player->canMove = false;
  Vector3 at = body->transform.position();
  // A full push would switch to a run if the stick were still read; the flag from the 0.5 push
  // must survive instead.
  Push(1, 0);
  EXPECT_TRUE(player->isWalking);
  EXPECT_EQ(body->transform.position(), at);
}

TEST_F(Movement, StopMovementNeedsABody) {
  Push(0.5f, 0);
  player->StopMovement();
  EXPECT_TRUE(animator->GetBool("walk"));  // no body: nothing changes
  auto* rb = body->AddComponent<engine::Rigidbody>();
  // A non-zero velocity makes the reset to zero visible.
  rb->velocity = {1, 0, 0};
  player->StopMovement();
  EXPECT_EQ(rb->velocity, Vector3::Zero());
  EXPECT_FALSE(animator->GetBool("walk"));
}

TEST_F(Movement, ObstacleContactWithTagsEntersAndExits) {
  auto* capsule = body->AddComponent<engine::CapsuleCollider>();
  capsule->radius = 0.4f;
  body->AddComponent<engine::Rigidbody>();
  auto* wall = Make("Wall");
  wall->tag = "Obstacle";
  wall->transform.localPosition = {1.5f, 0, 0};
  wall->AddComponent<engine::BoxCollider>();
  auto* bush = Make("Bush");
  bush->transform.localPosition = {-1.5f, 0, 0};
  bush->AddComponent<engine::BoxCollider>();
  Push(1, 0);
  // Stops at the first step that reports contact, with 30 steps as the limit if none does.
  for (int i = 0; i < 30 && !player->isColliding; ++i) Push(1, 0);
  EXPECT_TRUE(player->isColliding);
  // The wall's near face is at 1.5 - 0.5 = 1.0 and the capsule's radius is 0.4, so its centre may
  // reach 0.6, plus 0.02 of tolerance.
  EXPECT_LT(body->transform.position().x, 1.5f - 0.5f - 0.4f + 0.02f);  // pushed out of the wall
  // Leaving the wall must clear the flag, and touching the bush must not set it again, as it has
  // no "Obstacle" tag.
  for (int i = 0; i < 60; ++i) Push(-1, 0);  // walks past the untagged bush
  EXPECT_FALSE(player->isColliding);
}

TEST_F(Movement, FootstepsByGait) {
  auto* src = Make("Steps")->AddComponent<engine::AudioSource>();
  player->footsteps_AS = src;
  player->footstepClip = std::make_shared<engine::AudioClip>(engine::AudioClip{"step", {}, 0.2f});
  player->isWalking = true;
  player->PlayFootstepSound();  // the first step after standing sounds at once
  EXPECT_EQ(src->TakeOneShots().size(), 1u);
  EXPECT_FLOAT_EQ(player->footstepTimer, 0.75f);
  // Both gait flags are now set and the run decides: the 0.75 s wait is cut to 0.4 s or less.
  player->isRunning = true;  // switching to a run shortens the wait at once
  player->PlayFootstepSound();
  EXPECT_LE(player->footstepTimer, 0.4f);
  player->isWalking = player->isRunning = false;
  player->PlayFootstepSound();
  // Standing still clears the timer, which is what lets the next first step sound without a wait.
  EXPECT_EQ(player->footstepTimer, 0);
}

// Walk 1 s, take control away (the gait flags stay set), wait 5 s: only the walk's footsteps sound,
// and after control comes back the first step sounds at once again.
TEST_F(Movement, FootstepsOnlyWhileThePlayerCanMoveAndMoves) {
  auto* src = Make("Steps")->AddComponent<engine::AudioSource>();
  player->footsteps_AS = src;
  player->footstepClip = std::make_shared<engine::AudioClip>(engine::AudioClip{"step", {}, 0.2f});
  stick->SetInput({0.5f, 0});
  Seconds(1);
  // The third step would be due at 1.5 s, so one second holds exactly two.
  EXPECT_EQ(src->TakeOneShots().size(), 2u);  // at once and after 0.75 s
  player->canMove = false;
  player->StopMovement();
  // With the walking flag still set, 5 s at 0.75 s a step would give about six sounds if the flag
  // alone decided.
  Seconds(5);
  EXPECT_TRUE(player->isWalking);
  EXPECT_TRUE(src->TakeOneShots().empty());
  player->canMove = true;
  Frames(2);
  EXPECT_EQ(src->TakeOneShots().size(), 1u);
}
