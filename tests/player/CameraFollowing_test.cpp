#include "player/CameraFollowing.h"

#include "support/GameFixture.h"

using engine::Vector3;

class Trailing : public GameFixture {
 protected:
  Trailing() {
    camera = Make("Camera")->AddComponent<CameraFollowing>();
    camera->player = Make("Player");
    camera->smoothTime = 6;  // a tenth of the way per frame
  }
  float X() const { return camera->transform().position().x; }
  CameraFollowing* camera;
};

TEST_F(Trailing, LeadsToTheSideOfTheCameraThePlayerStandsOnSoItHoversAboutAStillPlayer) {
  camera->transform().SetPosition({-1, 1, -10});
  Frames(1);  // the player is to the right: desired x is +3
  EXPECT_NEAR(X(), -1 + (3 - -1) * 0.1f, 1e-4);
  Frames(600);
  EXPECT_LT(std::fabs(X()), 0.7f);  // never settles 3 units to one side
}

TEST_F(Trailing, SnapsExactlyOntoTheDesiredPointWhenClose) {
  camera->offset = {-3, 1, -10};  // with the lead of +3 the desired point is right behind the player
  camera->transform().SetPosition({-0.05f, 1, -10});
  Frames(1);
  EXPECT_EQ(camera->transform().position(), Vector3(0, 1, -10));
}
