/*
 * Checks two follow cameras: one keeps the offset it had from its player at the start, the other
 * uses the offset set on it.
 */
#include "player/CameraFollow.h"

#include "player/Zarn_CameraFollow.h"
#include "support/GameFixture.h"

using engine::Vector3;

TEST_F(GameFixture, CameraKeepsItsStartingOffsetAndFacingWhileThePlayerWalks) {
  engine::GameObject* player = Make("Player");
  player->transform.SetPosition({1, 0, 2});
  engine::GameObject* camera = Make("Camera");
  camera->transform.SetPosition({1, 10, -10});
  camera->transform.SetEulerAngles({40, 0, 0});
  camera->AddComponent<CameraFollow>()->player = player;
  // Lets the camera take its offset before the player moves: (1, 10, -10) - (1, 0, 2) = (0, 10,
  // -12).
  Frames(1);
  for (int i = 0; i < 30; ++i) {
    player->transform.Translate({0.1f, 0, 0.05f});
    Frames(1);
    ASSERT_EQ(camera->transform.position(), player->transform.position() + Vector3(0, 10, -12));
  }
  EXPECT_NEAR(camera->transform.eulerAngles().x, 40, 1e-3);
}

TEST_F(GameFixture, ZarnCameraKeepsItsSetOffsetFromAnyTarget) {
  engine::GameObject* target = Make("Zarn");
  target->transform.SetPosition({3, 0, 4});
  auto* follow = Make("Camera")->AddComponent<Zarn_CameraFollow>();
  follow->offset = {0, 6, -8};
  Frames(1);  // no target yet: stays put
  EXPECT_EQ(follow->transform().position(), Vector3::Zero());
  // The camera goes from the origin to (3, 0, 4) + (0, 6, -8) = (3, 6, -4) in one frame.
  follow->target = target;
  Frames(1);
  EXPECT_EQ(follow->transform().position(), Vector3(3, 6, -4));
}
