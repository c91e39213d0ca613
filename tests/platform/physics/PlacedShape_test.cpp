/*
 * Checks the geometry under the collision tests: how a collider's shape is placed in the world,
 * and the overlap, push-out and ray queries on the result. Most tests are tables of cases with
 * hand-worked distances, many just inside or just outside a limit, so that a rough bounding-box
 * answer would fail. The helpers build shapes at unit scale, and the tests that need an owner's
 * scale call Place themselves. The last test compares exact float values, because contacts must
 * not depend on whether a shape was moved or placed anew.
 */
#include "platform/physics/PlacedShape.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The direction picks a capsule's long axis: 0 is x, 1 is y and 2 is z. Height is the full length
// with both caps, and size matters only for boxes.
ColliderShape Shape(ColliderShape::Type type, Vector3 size, float radius = 0.5f, float height = 2, int dir = 1,
                    Vector3 center = {}) {
  ColliderShape s;
  s.type = type;
  s.center = center;
  s.size = size;
  s.radius = radius;
  s.height = height;
  s.direction = dir;
  return s;
}
PlacedShape Box(Vector3 at, Vector3 size, Quaternion rot = {}) {
  return PlacedShape::Place(Shape(ColliderShape::Type::Box, size), at, rot, Vector3::One());
}
PlacedShape Sphere(Vector3 at, float r) {
  return PlacedShape::Place(Shape(ColliderShape::Type::Sphere, {}, r), at, {}, Vector3::One());
}
PlacedShape Capsule(Vector3 at, float r, float h, int dir = 1) {
  return PlacedShape::Place(Shape(ColliderShape::Type::Capsule, {}, r, h, dir), at, {}, Vector3::One());
}

}  // namespace

TEST(PlacedShape, PlacementFollowsOwnerScaleAndRotation) {
  Quaternion turn = Quaternion::Euler(0, 90, 0);
  PlacedShape box = PlacedShape::Place(Shape(ColliderShape::Type::Box, {2, 2, 2}, 0, 0, 1, {1, 0, 0}), {10, 0, 0},
                                     turn, {2, 1, 3});
  // The offset (1, 0, 0) is doubled to (2, 0, 0), and the 90° yaw turns x into -z, giving (0, 0,
  // -2) from the owner. The same turn swaps the box's extents in the bounds below: 3 along x gives
  // 7 to 13, and 2 along z gives -4 to 0.
  EXPECT_EQ(box.center, Vector3(10, 0, -2));  // offset scaled, then turned
  EXPECT_EQ(box.half, Vector3(2, 1, 3));
  Aabb b = box.Bounds();
  EXPECT_EQ(b.min, Vector3(7, -1, -4));
  EXPECT_EQ(b.max, Vector3(13, 1, 0));

  PlacedShape sphere = PlacedShape::Place(Shape(ColliderShape::Type::Sphere, {}, 0.5f), {}, {}, {1, -3, 2});
  EXPECT_FLOAT_EQ(sphere.radius, 1.5f);  // largest |scale|
  // The length follows the scale of the capsule's own axis, here z: half of 2 times 3 is 3. The
  // radius follows the larger of the other two scales: 0.5 * 2 = 1. The core segment therefore
  // ends at 3 - 1 = 2 from the centre.
  PlacedShape capsule = PlacedShape::Place(Shape(ColliderShape::Type::Capsule, {}, 0.5f, 2, 2), {}, {}, {2, 1, 3});
  EXPECT_FLOAT_EQ(capsule.radius, 1.0f);
  EXPECT_EQ(capsule.a, Vector3(0, 0, -2));  // half height 3 less the radius
  EXPECT_EQ(capsule.b, Vector3(0, 0, 2));
  // Half the height less the radius would be -0.5. It must stop at zero, or the two ends would
  // change places.
  PlacedShape squat = Capsule({}, 1, 1);  // shorter than its diameter: a sphere
  EXPECT_EQ(squat.a, squat.b);
}

TEST(PlacedShape, OverlapIsExactBeyondTheBoundingBoxes) {
  Quaternion yaw45 = Quaternion::Euler(0, 45, 0);
  Quaternion edgeA = Quaternion::Euler(0, 0, 45), edgeB = Quaternion::Euler(0, 45, 0);
  struct Case { const char* name; PlacedShape s, t; bool overlap; };
  // Pairs of cases sit on either side of a limit. The corner sphere's centre is 0.707 from the
  // edge at (1, 1), so radius 0.6 misses and 0.75 hits. A turned box reaches 1.414 towards its
  // neighbour, so at 2.3 its edge is at 0.886, inside the face at 1, and at 2.5 it is at 1.086.
  // The two crossed edges meet when the centres are 2.83 apart, between 2.75 and 2.9.
  Case cases[] = {
      {"spheres apart", Sphere({}, 1), Sphere({2.01f, 0, 0}, 1), false},
      {"spheres touching", Sphere({}, 1), Sphere({1.99f, 0, 0}, 1), true},
      {"sphere beside capsule body", Capsule({}, 0.5f, 3), Sphere({0.9f, 1, 0}, 0.5f), true},
      {"sphere above capsule cap", Capsule({}, 0.5f, 3), Sphere({0.6f, 2, 0}, 0.5f), false},
      {"crossed capsules", Capsule({}, 0.2f, 4, 0), Capsule({0, 0.3f, 0}, 0.2f, 4, 2), true},
      {"sphere off a box corner", Box({}, {2, 2, 2}), Sphere({1.5f, 1.5f, 0}, 0.6f), false},
      {"sphere on a box corner", Box({}, {2, 2, 2}), Sphere({1.5f, 1.5f, 0}, 0.75f), true},
      {"capsule lying across a box edge", Box({}, {2, 2, 2}), Capsule({0, 1.3f, 1.3f}, 0.4f, 6, 0), false},
      {"capsule resting on a box", Box({}, {2, 2, 2}), Capsule({0, 1.35f, 0}, 0.4f, 6, 0), true},
      {"turned box reaches over", Box({}, {2, 2, 2}), Box({2.3f, 0, 0}, {2, 2, 2}, yaw45), true},
      {"turned box short of it", Box({}, {2, 2, 2}), Box({2.5f, 0, 0}, {2, 2, 2}, yaw45), false},
      {"unturned box short of it", Box({}, {2, 2, 2}), Box({2.3f, 0, 0}, {2, 2, 2}), false},
      {"edges apart (only an edge axis separates)", Box({}, {2, 2, 2}, edgeA), Box({2.9f, 0, 0}, {2, 2, 2}, edgeB), false},
      {"edges crossing", Box({}, {2, 2, 2}, edgeA), Box({2.75f, 0, 0}, {2, 2, 2}, edgeB), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlacedShape::Overlap(c.s, c.t, 0), c.overlap) << c.name;
    // The answer must not depend on the order of the arguments, which also covers every mixed pair
    // of types from both sides.
    EXPECT_EQ(PlacedShape::Overlap(c.t, c.s, 0), c.overlap) << c.name << " (swapped)";
  }
  EXPECT_TRUE(PlacedShape::Overlap(Sphere({}, 1), Sphere({2.005f, 0, 0}, 1), 0.01f)) << "within the margin";
}

TEST(PlacedShape, PushOutIsTheShortestWayOut) {
  struct Case { const char* name; PlacedShape mover, fixed; Vector3 push; };
  // The push is what the mover must add to its position. In the first case the centre is 0.3 from
  // the face, and 0.5 - 0.3 = 0.2. When the capsule's core is itself inside the wall, the way out
  // is the 0.2 to the nearest face plus the whole radius, 0.7. The turned wall's face is 1 from
  // its centre, so the capsule must stand at 1.5 along the diagonal.
  Case cases[] = {
      {"sphere into a box face", Sphere({1.3f, 0, 0}, 0.5f), Box({}, {2, 2, 2}), {0.2f, 0, 0}},
      {"sphere into a box corner", Sphere({1.3f, 1.3f, 0}, 0.5f), Box({}, {2, 2, 2}),
       Vector3(1, 1, 0).Normalized() * (0.5f - 0.3f * 1.41421356f)},
      {"capsule core inside a wall", Capsule({0.8f, 0, 0}, 0.5f, 2), Box({}, {2, 10, 2}), {0.7f, 0, 0}},
      {"capsule into a turned wall", Capsule({0.9f, 0, 0.9f}, 0.5f, 2), Box({}, {2, 10, 2}, Quaternion::Euler(0, 45, 0)),
       Vector3(1, 0, 1).Normalized() * (1.5f - 0.9f * 1.41421356f)},
      {"sphere into a sphere", Sphere({1.5f, 0, 0}, 1), Sphere({}, 1), {0.5f, 0, 0}},
      {"box into a box", Box({0, 1.8f, 0}, {2, 2, 2}), Box({}, {4, 2, 4}), {0, 0.2f, 0}},
      {"box onto a sphere", Box({0, 1.6f, 0}, {2, 2, 2}), Sphere({}, 1), {0, 0.4f, 0}},
  };
  for (const Case& c : cases) {
    std::optional<Vector3> push = PlacedShape::PushOut(c.mover, c.fixed);
    ASSERT_TRUE(push) << c.name;
    EXPECT_NEAR(Vector3::Distance(*push, c.push), 0, 1e-4) << c.name << ": " << push->x << " " << push->y << " "
                                                            << push->z;
    PlacedShape moved = c.mover;
    moved.Translate(*push);
    // After the push the shapes just touch, and that must no longer count as inside, or a resting
    // body would be pushed again on every step.
    EXPECT_FALSE(PlacedShape::PushOut(moved, c.fixed)) << c.name << " still inside after the push";
  }
  EXPECT_FALSE(PlacedShape::PushOut(Sphere({1.5f, 0, 0}, 0.5f), Box({}, {2, 2, 2}))) << "touching is not inside";
}

TEST(PlacedShape, RayEntersAtTheFirstSurface) {
  Vector3 right = Vector3::Right();
  // An empty at means that the ray must miss. A zero normal means that the normal is not compared,
  // as for the box corner, where two faces meet and either could be reported.
  struct Case { const char* name; PlacedShape shape; Vector3 origin, dir; float max; std::optional<float> at; Vector3 normal; };
  // Distances run to the near surface: 5 - 1 = 4 for the box and 10 - 2 = 8 for the sphere. The
  // upright capsule of height 4 centred at y 5 starts at 3. A ray that begins inside a shape does
  // not hit it.
  Case cases[] = {
      {"box face", Box({5, 0, 0}, {2, 2, 2}), {}, right, 100, 4.0f, {-1, 0, 0}},
      {"turned box corner first", Box({5, 0, 0}, {2, 2, 2}, Quaternion::Euler(0, 45, 0)), {}, right, 100,
       5 - 1.41421356f, {}},
      {"box beyond reach", Box({5, 0, 0}, {2, 2, 2}), {}, right, 3.9f, std::nullopt, {}},
      {"from inside a box", Box({}, {2, 2, 2}), {}, right, 100, std::nullopt, {}},
      {"box missed", Box({5, 3, 0}, {2, 2, 2}), {}, right, 100, std::nullopt, {}},
      {"sphere", Sphere({0, 0, 10}, 2), {}, Vector3::Forward(), 100, 8.0f, {0, 0, -1}},
      {"capsule body", Capsule({5, 0, 0}, 0.5f, 4), {0, 1, 0}, right, 100, 4.5f, {-1, 0, 0}},
      {"capsule cap, along its axis", Capsule({0, 5, 0}, 0.5f, 4), {}, Vector3::Up(), 100, 3.0f, {0, -1, 0}},
      {"capsule passed above", Capsule({5, 0, 0}, 0.5f, 4), {0, 2.6f, 0}, right, 100, std::nullopt, {}},
      {"from inside a capsule", Capsule({}, 0.5f, 4), {0, 1.5f, 0}, right, 100, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    auto hit = c.shape.Raycast(c.origin, c.dir, c.max);
    ASSERT_EQ(hit.has_value(), c.at.has_value()) << c.name;
    // The line above has made sure that both agree, so no hit here is an expected miss with
    // nothing more to compare.
    if (!hit) continue;
    EXPECT_NEAR(hit->distance, *c.at, 1e-4) << c.name;
    if (c.normal.SqrMagnitude() > 0) {
      EXPECT_EQ(hit->normal, c.normal) << c.name;
    }
  }
}

// Moving a placed shape must land exactly where placing it afresh would: contacts are decided on those bits.
TEST(PlacedShape, MoveToEqualsPlaceBitForBit) {
  using engine::ColliderShape;
  // Compares each component with the float ==, leaving no room for tolerance.
  auto same = [](engine::Vector3 p, engine::Vector3 q) { return p.x == q.x && p.y == q.y && p.z == q.z; };
  // Uneven angles and scales, one of them negative, make the placed offsets inexact, so a
  // different order of operations would show in the last bits.
  engine::Quaternion turn = engine::Quaternion::Euler(17, 130, -40);
  engine::Vector3 scale{1.5f, -0.75f, 2.25f};
  for (auto type : {ColliderShape::Type::Box, ColliderShape::Type::Sphere, ColliderShape::Type::Capsule}) {
    ColliderShape shape;
    shape.type = type;
    shape.center = {0.3f, 1.1f, -0.2f};
    shape.size = {1, 2, 3};
    // At -10000 floats are much coarser than near the origin. Adding the difference between old
    // and new positions would round differently from placing the shape there.
    for (engine::Vector3 to : {engine::Vector3{3.25f, -1.5f, 100.125f}, engine::Vector3{-1e4f, 0.1f, 7.3f}}) {
      auto moved = engine::PlacedShape::Place(shape, {1, 2, 3}, turn, scale);
      // MoveTo takes the owner's new position, not the shape's centre. The shape has an offset,
      // and the result must equal Place at the same point.
      moved.MoveTo(to);
      auto placed = engine::PlacedShape::Place(shape, to, turn, scale);
      EXPECT_TRUE(same(moved.center, placed.center)) << int(type);
      EXPECT_TRUE(same(moved.a, placed.a) && same(moved.b, placed.b)) << int(type);
      EXPECT_TRUE(same(moved.Bounds().min, placed.Bounds().min) && same(moved.Bounds().max, placed.Bounds().max));
    }
  }
}
