/*
 * Follows which camera is enabled through the setup's first frame and then through a trigger
 * contact. The contact handler is called directly, so no physics step or overlapping shapes are
 * needed.
 */
#include "player/InitialCameraSetup.h"

#include "platform/physics/Collider.h"
#include "player/CameraSwitcher.h"
#include "support/GameFixture.h"

TEST_F(GameFixture, OneCameraIsOnAfterTheStartAndAfterEachSwitch) {
  auto* town = Make("Town")->AddComponent<engine::Camera>();
  auto* street = Make("Street")->AddComponent<engine::Camera>();
  auto* alley = Make("Alley")->AddComponent<engine::Camera>();
  // The two cameras not named here must end up off, so they are made before the frame in which the
  // setup runs.
  Make("Setup")->AddComponent<InitialCameraSetup>()->initialCamera = town;
  Frames(1);
  EXPECT_TRUE(town->enabled());
  EXPECT_FALSE(street->enabled());
  EXPECT_FALSE(alley->enabled());

  engine::GameObject* zone = Make("Zone");
  auto* switcher = zone->AddComponent<CameraSwitcher>();
  switcher->targetCamera = street;
  engine::GameObject* walker = Make("Walker");
  auto* body = walker->AddComponent<engine::BoxCollider>();
  switcher->OnTriggerEnter(*body);  // not the player: nothing
  EXPECT_TRUE(town->enabled());
  walker->tag = "Player";
  switcher->OnTriggerEnter(*body);
  EXPECT_TRUE(street->enabled());
  EXPECT_FALSE(town->enabled());
  EXPECT_EQ(engine::Camera::current(), street);
}
