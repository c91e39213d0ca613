/*
 * Steps a compass frame by frame to show that choosing a target and turning to it are separate: a
 * frame spent skipping a target leaves the needle where it was.
 */
#include "player/Compass.h"

#include "support/GameFixture.h"

TEST_F(GameFixture, CompassSkipsHiddenTargetsOneAFrameAndTurnsOnlyAboutTheVertical) {
  auto* needle = Make("Needle")->AddComponent<Compass>();
  needle->player = Make("Player");
  needle->rotationSpeed = 60;
  engine::GameObject* hidden = Make("Hidden", nullptr, false);
  engine::GameObject* east = Make("East");
  east->transform.SetPosition({10, 8, 0});
  needle->targets = {hidden, nullptr, east};
  Frames(1);
  EXPECT_EQ(needle->currentTargetIndex, 1);
  Frames(1);
  EXPECT_EQ(needle->currentTargetIndex, 2);
  EXPECT_EQ(needle->transform().rotation(), engine::Quaternion::Identity());
  // East lies at x 10 and height 8; yaw reaches 90 while pitch stays 0, so the height plays no
  // part.
  Frames(2);
  EXPECT_NEAR(needle->transform().eulerAngles().y, 90, 1e-2);
  EXPECT_NEAR(needle->transform().eulerAngles().x, 0, 1e-3);
  east->SetActive(false);
  hidden->SetActive(false);
  for (int i = 0; i < 6; ++i) Frames(1);  // all gone: cycles for ever without turning
  EXPECT_NEAR(needle->transform().eulerAngles().y, 90, 1e-2);
}
