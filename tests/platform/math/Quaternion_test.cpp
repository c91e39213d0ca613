/*
 * Checks rotations and vector helpers against values worked out by hand. Results of trigonometry
 * are compared within a small tolerance, while end points and degenerate inputs are compared with
 * ==.
 */
#include <gtest/gtest.h>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

using namespace engine;

TEST(Quaternion, EulerReadsBackInZeroTo360) {
  struct Case { Vector3 in, out; };
  // Angles come back wrapped into 0 to 360, so -90 reads as 270 and 450 as 90. The case with three
  // different angles also pins the order in which the axes are combined.
  for (auto c : {Case{{0, -90, 0}, {0, 270, 0}}, Case{{10, 20, 30}, {10, 20, 30}}, Case{{-10, 0, 0}, {350, 0, 0}},
                 Case{{0, 450, 0}, {0, 90, 0}}, Case{{0, 0, -45}, {0, 0, 315}}}) {
    Vector3 e = Quaternion::Euler(c.in).EulerAngles();
    EXPECT_NEAR(e.x, c.out.x, 1e-3) << c.in.x;
    EXPECT_NEAR(e.y, c.out.y, 1e-3) << c.in.y;
    EXPECT_NEAR(e.z, c.out.z, 1e-3) << c.in.z;
  }
}

TEST(Quaternion, LookRotationPointsForwardAlongDirection) {
  // Straight up is the awkward direction, since its cross product with the y axis is zero.
  for (Vector3 dir : {Vector3{1, 0, 0}, Vector3{0, 0, -1}, Vector3{1, 1, 1}, Vector3{0, 1, 0}}) {
    Vector3 f = Quaternion::LookRotation(dir) * Vector3::Forward();
    EXPECT_NEAR(Vector3::Distance(f, dir.Normalized()), 0, 1e-4);
  }
  EXPECT_NEAR(Quaternion::LookRotation({1, 0, 0}).EulerAngles().y, 90, 1e-3);
  // A zero vector has no direction to face, so the result is the identity.
  EXPECT_EQ(Quaternion::LookRotation({0, 0, 0}), Quaternion::Identity());
}

TEST(Quaternion, SlerpHalfwayAndEnds) {
  Quaternion a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Slerp(a, b, 0.5f).EulerAngles().y, 45, 1e-3);
  EXPECT_EQ(Quaternion::Slerp(a, b, 0), a);
  EXPECT_EQ(Quaternion::Slerp(a, b, 2), b);  // t is clamped
}

TEST(Vector3, NormalizeAndMoveTowards) {
  // A vector this short counts as zero and is not scaled up to unit length.
  EXPECT_EQ(Vector3(0, 5e-6f, 0).Normalized(), Vector3::Zero());
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), Vector3(3, 0, 0));
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), Vector3(1, 0, 0));  // never past the target
  // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
  EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
}
