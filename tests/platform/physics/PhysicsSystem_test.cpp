#include "platform/physics/PhysicsSystem.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include "support/GameFixture.h"

using engine::Vector3;

namespace {

struct Counter : engine::Component {
  int enters = 0, exits = 0;
  void OnTriggerEnter(engine::Collider&) override { ++enters; }
  void OnTriggerExit(engine::Collider&) override { ++exits; }
};

}  // namespace

class PhysicsSystemTest : public GameFixture {};

// A trigger without a body of its own, carried by its parent: the step must see every move on the way to the root,
// though it skips colliders whose pose it has already seen.
TEST_F(PhysicsSystemTest, TriggerCarriedByItsParentMeetsABodyStandingStill) {
  auto* body = Make("Body");
  body->AddComponent<engine::Rigidbody>();
  body->AddComponent<engine::SphereCollider>();
  auto* heard = body->AddComponent<Counter>();
  auto* cart = Make("Cart");
  cart->transform.localPosition = {10, 0, 0};
  auto* zone = Make("Zone", cart, false);
  zone->AddComponent<engine::BoxCollider>()->isTrigger = true;  // read when it joins the physics
  zone->SetActive(true);
  Frames(3);
  EXPECT_EQ(heard->enters, 0);
  cart->transform.localPosition = {0, 0, 0};
  Frames(3);
  EXPECT_EQ(heard->enters, 1);
  zone->transform.localPosition = {0, 5, 0};
  Frames(3);
  EXPECT_EQ(heard->exits, 1);
  cart->transform.localRotation = engine::Quaternion::Euler(0, 0, 180);  // turns the zone down to 5 below the cart
  cart->transform.localPosition = {0, 5, 0};
  Frames(3);
  EXPECT_EQ(heard->enters, 2);
}
