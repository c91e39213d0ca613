/*
 * Checks how a Skeleton combines bone transforms from parent to child, and which pictures its
 * slots show before any animation is applied.
 */
#include "platform/portrait/Skeleton.h"

#include "SmallRig.h"

using engine::Vector2;

class SkeletonTest : public SmallRigTest {};

void ExpectNear(Vector2 got, Vector2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
}

TEST_F(SkeletonTest, WorldTransformsFollowTheBoneTree) {
  auto rig = Rig();
  ASSERT_TRUE(rig);
  engine::Skeleton skeleton(rig);
  skeleton.UpdateWorldTransform();
  int arm = skeleton.FindBone("arm"), hand = skeleton.FindBone("hand");
  // The arm turns a quarter at (10, 0); the hand sits 5 along the arm and doubles its size.
  ExpectNear(skeleton.bones[arm].world.Apply({1, 0}), {10, 1});
  ExpectNear(skeleton.bones[hand].world.Apply({0, 0}), {10, 5});
  // One unit along the hand's x is doubled to 2 and points up with the arm: 5 + 2 = 7.
  ExpectNear(skeleton.bones[hand].world.Apply({1, 0}), {10, 7});
  ExpectNear(skeleton.bones[hand].world.Apply({0, 1}), {8, 5});

  skeleton.bones[arm].rotation = 0;
  // World transforms do not follow a changed rotation until this call. The hand then sits at (15,
  // 0), and (1, 1) doubled lands on (17, 2).
  skeleton.UpdateWorldTransform();
  ExpectNear(skeleton.bones[hand].world.Apply({1, 1}), {17, 2});
}

TEST_F(SkeletonTest, SetupPoseShowsEachSlotsAttachment) {
  engine::Skeleton skeleton(Rig());
  ASSERT_EQ(skeleton.slots.size(), 2u);
  EXPECT_EQ(skeleton.slots[1].attachment, skeleton.data().FindAttachment(1, "open"));
  EXPECT_EQ(skeleton.slots[1].attachment->size, (Vector2{8, 8}));
  EXPECT_FLOAT_EQ(skeleton.slots[1].attachment->uv.x, 20.0f / 64);
}
