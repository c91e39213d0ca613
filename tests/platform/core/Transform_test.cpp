#include "platform/core/Transform.h"

#include "platform/core/Animator.h"

#include "support/GameFixture.h"

using engine::Quaternion;
using engine::Vector3;

class TransformTest : public GameFixture {};

TEST_F(TransformTest, WorldAndLocalValuesThroughParents) {
  auto* parent = Make("Parent");
  parent->transform.localPosition = {10, 0, 0};
  parent->transform.localRotation = Quaternion::Euler(0, 90, 0);
  parent->transform.localScale = {2, 2, 2};
  auto* child = Make("Child", parent);
  child->transform.localPosition = {0, 0, 1};
  // Forward of a parent turned 90° is +x; scaled by 2.
  EXPECT_EQ(child->transform.position(), Vector3(12, 0, 0));
  child->transform.SetPosition({10, 5, 0});
  EXPECT_EQ(child->transform.localPosition, Vector3(0, 2.5f, 0));
  EXPECT_NEAR(child->transform.eulerAngles().y, 90, 1e-3);

  // Re-parenting keeps the world pose unless told otherwise.
  auto* other = Make("Other");
  child->transform.SetParent(&other->transform);
  EXPECT_EQ(child->transform.position(), Vector3(10, 5, 0));
  child->transform.SetParent(&parent->transform, false);
  EXPECT_EQ(child->transform.localPosition, Vector3(10, 5, 0));
  EXPECT_EQ(parent->transform.Find("Child"), &child->transform);
  EXPECT_EQ(child->Path(), "Parent/Child");

  // A cycle is refused.
  parent->transform.SetParent(&child->transform);
  EXPECT_EQ(parent->transform.parent(), nullptr);
}

TEST_F(TransformTest, HidingAParentSwitchesItsChildrenOff) {
  auto* parent = Make("Parent");
  auto* child = Make("Child", parent);
  parent->SetActive(false);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(TransformTest, DelayedCallRunsOnceAfterScaledDelay) {
  auto* host = Make("Host")->AddComponent<engine::Animator>();
  int calls = 0;
  host->Invoke([&] { ++calls; }, 0.5f);
  Seconds(0.45);
  EXPECT_EQ(calls, 0);
  Seconds(0.1);
  EXPECT_EQ(calls, 1);
  Seconds(1);
  EXPECT_EQ(calls, 1);
}
