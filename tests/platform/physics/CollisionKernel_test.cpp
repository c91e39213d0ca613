/*
 * Drives the collision kernel directly, without game objects. Proxies are added with a shape,
 * flags and a user value, given a pose, and then Step reports which contacts began, which ended
 * and which bodies were pushed out of solids. Changes to proxies reach the contact lists only
 * through the next Step, while rays and id checks answer at once. The small tests use positions
 * worked out by hand. The two broad-phase tests at the end keep their own copy of every body and
 * compare the running contact set with a brute-force one after each step.
 */
#include "platform/physics/CollisionKernel.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

using namespace engine;
using Contact = CollisionKernel::Contact;
using ProxyId = CollisionKernel::ProxyId;

namespace {

ColliderShape BoxShape(Vector3 size) {
  ColliderShape s;
  s.type = ColliderShape::Type::Box;
  s.size = size;
  return s;
}
ColliderShape SphereShape(float r) {
  ColliderShape s;
  s.type = ColliderShape::Type::Sphere;
  s.radius = r;
  return s;
}
ColliderShape CapsuleShape(float r, float h) {
  ColliderShape s;
  s.type = ColliderShape::Type::Capsule;
  s.radius = r;
  s.height = h;
  return s;
}

// Gives each test a fresh kernel and shortcuts for placing proxies at unit scale.
class PhysicsWorldTest : public ::testing::Test {
 protected:
  // Add on the kernel takes no pose, so the proxy is placed right after it. The user value is what
  // contacts and ray hits report back, which lets tests name bodies without knowing their ids.
  ProxyId Add(const ColliderShape& shape, Vector3 at, bool trigger, bool isStatic, uint64_t user,
              Quaternion rot = {}) {
    ProxyId id = world.Add(shape, trigger, isStatic, user);
    world.SetPose(id, at, rot, Vector3::One());
    return id;
  }
  // Also resets the rotation to identity and the scale to one, so it suits only proxies that are
  // neither turned nor scaled.
  void Move(ProxyId id, Vector3 to) { world.SetPose(id, to, {}, Vector3::One()); }

  CollisionKernel world;
};

}  // namespace

TEST_F(PhysicsWorldTest, EnterOnceStaySilentExitOnce) {
  // The box covers x 4 to 6 and the ball has radius 0.5, so they meet for ball centres from 3.5 to
  // 6.5, both ends included. With steps of 0.5 the exit is first seen at 7.0.
  Add(BoxShape({2, 2, 2}), {5, 0, 0}, true, true, 2);
  ProxyId ball = Add(SphereShape(0.5f), {0, 0, 0}, false, false, 1);
  std::vector<float> enteredAt, exitedAt;
  for (float x = 0; x <= 10; x += 0.5f) {
    Move(ball, {x, 0, 0});
    CollisionKernel::StepResult r = world.Step();
    for (const Contact& c : r.enters) {
      // The lower user value comes first in a contact, whichever proxy was added first. Here the
      // zone was added before the ball, yet the ball's 1 leads.
      EXPECT_EQ(c, (Contact{1, 2, true}));
      enteredAt.push_back(x);
    }
    for (const Contact& c : r.exits) {
      EXPECT_EQ(c, (Contact{1, 2, true}));
      exitedAt.push_back(x);
    }
    EXPECT_TRUE(r.pushed.empty()) << "triggers never push";
    if (x == 5) {
      CollisionKernel::StepResult still = world.Step();  // nothing moved: nothing to say
      EXPECT_TRUE(still.enters.empty() && still.exits.empty());
    }
  }
  EXPECT_EQ(enteredAt, std::vector<float>{3.5f});  // touching the face counts
  EXPECT_EQ(exitedAt, std::vector<float>{7.0f});
}

TEST_F(PhysicsWorldTest, PairsNeedOneMovingProxyAndAreTriggerWhenEitherIs) {
  struct Side { bool trigger, isStatic; };
  // An empty trigger means that the pair must make no contact at all.
  struct Case { Side a, b; std::optional<bool> trigger; };
  const Side movingSolid{false, false}, movingTrigger{true, false}, wall{false, true}, zone{true, true};
  const Case cases[] = {
      {movingSolid, zone, true},         {movingSolid, wall, false},     {movingSolid, movingSolid, false},
      {movingTrigger, movingSolid, true}, {movingTrigger, zone, true},    {movingTrigger, wall, true},
      {zone, wall, std::nullopt},        {wall, wall, std::nullopt},     {zone, zone, std::nullopt},
  };
  for (const Case& c : cases) {
    CollisionKernel w;
    ProxyId a = w.Add(SphereShape(1), c.a.trigger, c.a.isStatic, 10);
    ProxyId b = w.Add(BoxShape({2, 2, 2}), c.b.trigger, c.b.isStatic, 20);
    // The sphere spans x -0.5 to 1.5 and the box 0 to 2, so the shapes overlap in every case and
    // only the flags decide the outcome.
    w.SetPose(a, {0.5f, 0, 0}, {}, Vector3::One());
    w.SetPose(b, {1, 0, 0}, {}, Vector3::One());
    CollisionKernel::StepResult r = w.Step();
    std::string name = testing::PrintToString(std::vector<bool>{c.a.trigger, c.a.isStatic, c.b.trigger, c.b.isStatic});
    if (!c.trigger) {
      EXPECT_TRUE(r.enters.empty()) << name;
      continue;
    }
    ASSERT_EQ(r.enters.size(), 1u) << name;
    EXPECT_EQ(r.enters[0], (Contact{10, 20, *c.trigger})) << name;
  }
}

TEST_F(PhysicsWorldTest, DisabledAndRemovedProxiesLeaveTheirContacts) {
  ProxyId zone = Add(BoxShape({4, 4, 4}), {}, true, true, 7);
  ProxyId ball = Add(SphereShape(0.5f), {}, false, false, 3);
  ASSERT_EQ(world.Step().enters, (std::vector<Contact>{{3, 7, true}}));

  // Disabling acts at two moments: rays skip the zone straight away, but its contact ends only in
  // the next Step. Along the ray the zone's face would be hit at 8 and the ball at 9.5, so seeing
  // the ball proves that the zone is hidden.
  world.SetEnabled(zone, false);
  auto seen = world.Raycast({-10, 0, 0}, {1, 0, 0}, 100, true);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->userData, 3u) << "hidden from rays at once";
  EXPECT_EQ(world.Step().exits, (std::vector<Contact>{{3, 7, true}}));
  // The exit is reported once, not again on each step while the zone stays disabled.
  EXPECT_TRUE(world.Step().exits.empty());
  world.SetEnabled(zone, true);
  EXPECT_EQ(world.Step().enters, (std::vector<Contact>{{3, 7, true}}));

  // The id is invalid from here on, but the contact it was part of must still be reported as ended
  // by the next Step, with the user value the proxy had.
  world.Remove(ball);
  EXPECT_FALSE(world.IsValid(ball));
  ProxyId again = Add(SphereShape(0.5f), {50, 0, 0}, false, false, 4);  // may take the freed place later
  CollisionKernel::StepResult r = world.Step();
  EXPECT_EQ(r.exits, (std::vector<Contact>{{3, 7, true}}));
  EXPECT_TRUE(r.enters.empty());

  // The step above has reported the removed ball's exit, so its slot may now be handed out again.
  // The new id must still differ from the old one.
  ProxyId reused = Add(SphereShape(0.5f), {60, 0, 0}, false, false, 5);
  EXPECT_NE(reused, ball);
  // If the old id were honoured, it would drag a newer sphere into the zone and the next step
  // would report an enter.
  Move(ball, {0, 0, 0});  // a stale id touches nothing
  world.Remove(ball);
  EXPECT_TRUE(world.Step().enters.empty());
  EXPECT_TRUE(world.IsValid(reused) && world.IsValid(again));
}

// As a collider does when its body arrives before the first step: many times over, on the same slots.
TEST_F(PhysicsWorldTest, ProxiesRemovedBeforeTheirFirstStepGiveTheirPlaceBackAtOnce) {
  ProxyId zone = Add(BoxShape({4, 4, 4}), {}, true, true, 7);
  ProxyId first = Add(SphereShape(0.5f), {}, false, true, 3);
  ProxyId ball = first;
  // Every round removes a proxy that no Step has seen, so there is no contact to end and its slot
  // can be reused immediately. Static and moving proxies alternate. The last round, i = 299,
  // leaves a moving one, which is needed because two statics never pair.
  for (int i = 0; i < 300; ++i) {
    world.Remove(ball);
    ball = Add(SphereShape(0.5f), {}, false, i % 2 == 0, 3);
  }
  // The low 24 bits of an id name the slot. They match here although the first id is no longer
  // valid, so the bits above them must tell successive owners of a slot apart.
  EXPECT_EQ(ball & 0xffffffu, first & 0xffffffu) << "the same slot, taken back each time";
  EXPECT_FALSE(world.IsValid(first));
  // A stale id reads as user value 0 and does not expose the new owner's value.
  EXPECT_EQ(world.UserData(first), 0u);
  Move(ball, {0.5f, 0, 0});
  EXPECT_EQ(world.Step().enters, (std::vector<Contact>{{3, 7, true}}));
  Move(ball, {20, 0, 0});
  EXPECT_EQ(world.Step().exits, (std::vector<Contact>{{3, 7, true}}));
  EXPECT_TRUE(world.IsValid(zone));
}

TEST_F(PhysicsWorldTest, PlayerCannotWalkThroughWalls) {
  struct Limit { Vector3 normal; float most; };
  // Each wall is a position and a yaw in degrees. A limit says how far the player's centre may get
  // along a direction: its dot product with the normal must not exceed most.
  struct Case { const char* name; std::vector<std::pair<Vector3, float>> walls; Vector3 step; std::vector<Limit> limits; };
  const Vector3 diagonal = Vector3(1, 0, 1).Normalized();
  // Straight on, the wall's centre at 5 less half its thickness, 0.5, and the radius, 0.5, leaves
  // 4.0. The yaw of -45 turns the wall's thin side to face the diagonal, so the same subtraction
  // applies to the length of (5, 0, 5): 7.07 - 1 = 6.07.
  const Case cases[] = {
      // Walls are 1 thick; their faces toward the player stop the capsule's centre one radius short.
      {"straight on", {{{5, 0, 0}, 0}}, {0.1f, 0, 0}, {{{1, 0, 0}, 4.0f}}},
      {"glancing a turned wall: slides along it", {{{5, 0, 5}, -45}}, {0.1f, 0, 0.03f},
       {{diagonal, Vector3(5, 0, 5).Magnitude() - 1.0f}}},
      {"into a corner", {{{5, 0, 0}, 0}, {{0, 0, 5}, 90}}, {0.1f, 0, 0.1f}, {{{1, 0, 0}, 4.0f}, {{0, 0, 1}, 4.0f}}},
  };
  for (const Case& c : cases) {
    CollisionKernel w;
    uint64_t user = 100;
    for (auto [at, yaw] : c.walls) {
      ProxyId id = w.Add(BoxShape({1, 4, 10}), false, true, user++);
      w.SetPose(id, at, Quaternion::Euler(0, yaw, 0), Vector3::One());
    }
    ProxyId player = w.Add(CapsuleShape(0.5f, 2), false, false, 1);
    Vector3 at;
    int enters = 0, exits = 0;
    for (int i = 0; i < 120; ++i) {
      // Eighty steps of 0.1 would carry the player 8 units, well past the wall, if nothing stopped
      // it. The forty steps back are four times as long, so it clearly leaves every wall.
      at += i < 80 ? c.step : -c.step * 4;  // walk in, then back out
      w.SetPose(player, at, {}, Vector3::One());
      CollisionKernel::StepResult r = w.Step();
      for (auto& [id, corrected] : r.pushed) {
        ASSERT_EQ(id, player);
        // The corrected position becomes the start of the next step. Without this the player's own
        // position would keep advancing into the wall while only the kernel's copy was held back.
        at = corrected;
      }
      enters += int(r.enters.size());
      exits += int(r.exits.size());
      for (const Limit& l : c.limits) ASSERT_LE(Vector3::Dot(at, l.normal), l.most + 1e-3f) << c.name << " step " << i;
    }
    // While the player presses on, each step pushes it back to just touching. The contact must
    // survive that, which works because solid pairs count as in contact up to a small offset
    // beyond touching.
    EXPECT_EQ(enters, int(c.walls.size())) << c.name << ": one solid contact per wall, no flicker";
    EXPECT_EQ(exits, int(c.walls.size())) << c.name;
  }
}

TEST_F(PhysicsWorldTest, MovingWallShovesABodyItReaches) {
  ProxyId wall = Add(BoxShape({1, 4, 10}), {5, 0, 0}, false, true, 2);
  Add(SphereShape(0.5f), {3, 0, 0}, false, false, 1);
  world.Step();
  // A static proxy may still be moved, and then it is the body that gives way. The wall's face
  // goes from 4.5 to 3.1, past the sphere's centre at 3, and the sphere must end up one radius
  // clear of it at 2.6.
  Move(wall, {3.6f, 0, 0});
  CollisionKernel::StepResult r = world.Step();
  ASSERT_EQ(r.pushed.size(), 1u);
  EXPECT_EQ(r.pushed[0].second, Vector3(2.6f, 0, 0));
}

TEST_F(PhysicsWorldTest, RayPicksTheNearestHit) {
  // The farther box is added before the nearer one, so picking the first added would give the
  // wrong answer.
  Add(BoxShape({2, 2, 2}), {15, 0, 0}, false, true, 15);
  ProxyId near = Add(BoxShape({2, 2, 2}), {5, 0, 0}, false, true, 5);
  Add(SphereShape(1), {10, 0, 0}, false, false, 10);
  Add(BoxShape({2, 2, 2}), {2, 0, 0}, true, true, 2);  // a trigger in front

  // The direction has length 2 on purpose: distances must come back in world units, so the face at
  // x = 4 is 4 away, not 2. The final false leaves triggers out, so the one in front is passed
  // through.
  auto hit = world.Raycast({0, 0, 0}, {2, 0, 0}, 100, false);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->userData, 5u);
  EXPECT_EQ(hit->proxy, near);
  EXPECT_FLOAT_EQ(hit->distance, 4);
  EXPECT_EQ(hit->point, Vector3(4, 0, 0));
  EXPECT_EQ(hit->normal, Vector3(-1, 0, 0));
  EXPECT_EQ(world.Raycast({0, 0, 0}, {1, 0, 0}, 100, true)->userData, 2u) << "starts inside the trigger";
  EXPECT_EQ(world.Raycast({-5, 0, 0}, {1, 0, 0}, 100, true)->userData, 2u);
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {1, 0, 0}, 3.9f, false)) << "beyond reach";
  world.SetEnabled(near, false);
  // With the near box disabled, the sphere's surface at 9 comes before the last box's face at 14.
  EXPECT_EQ(world.Raycast({0, 0, 0}, {1, 0, 0}, 100, false)->userData, 10u);
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, 100, true)) << "no direction";
}

TEST_F(PhysicsWorldTest, TurnedAndScaledBoxesOverlapByTheirShape) {
  // A 2x2x2 box turned 45° and stretched 2x along its own x: its long diagonal reaches further than its face.
  ProxyId zone = world.Add(BoxShape({2, 2, 2}), true, true, 1);
  // The half extents become 2 along the box's own x and 1 along its z. The yaw of 45° points its
  // own x towards (1, 0, -1).
  world.SetPose(zone, {}, Quaternion::Euler(0, 45, 0), {2, 1, 1});
  // Both ball positions lie about 1.70 from the centre. Along the long axis that is within 2.
  // Along the short axis it is beyond 1 plus the ball's radius of 0.2, although the bounding box
  // reaches 2.12 on x and z.
  ProxyId ball = Add(SphereShape(0.2f), {1.2f, 0, -1.2f}, false, false, 2);  // along the long axis: inside
  EXPECT_EQ(world.Step().enters.size(), 1u);
  Move(ball, {1.2f, 0, 1.2f});  // along the short axis: inside the bounding box, outside the shape
  EXPECT_EQ(world.Step().exits.size(), 1u);
}

// Contacts kept step by step from enters and exits must equal a full all-pairs test, through moves,
// teleports, switching off and on, removals and additions, big and small proxies and bucket growth.
TEST(PhysicsWorldBroadPhase, IncrementalContactsMatchAllPairs) {
  // The test's own record of a proxy, from which the expected contacts are computed without asking
  // the kernel.
  struct Body { ProxyId id; ColliderShape shape; Vector3 at; Quaternion rot; bool trigger, isStatic, enabled; };
  // A fixed seed replays the same sequence, so a failure at a given step can be reproduced.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> coord(-30, 30), unit(0, 1), jitter(-0.6f, 0.6f);
  CollisionKernel world(2.0f);
  std::map<uint64_t, Body> bodies;
  uint64_t nextUser = 1;
  auto add = [&] {
    float pick = unit(rng);
    ColliderShape shape = pick < 0.3f ? SphereShape(0.3f + unit(rng)) : pick < 0.6f ? CapsuleShape(0.4f, 2 + unit(rng))
                                                                                  : BoxShape({1 + 3 * unit(rng), 1, 1 + unit(rng)});
    Body b{0, shape, {coord(rng), coord(rng) * 0.1f, coord(rng)}, Quaternion::Euler(0, 360 * unit(rng), 30 * unit(rng)),
           unit(rng) < 0.3f, unit(rng) < 0.4f, true};
    b.id = world.Add(shape, b.trigger, b.isStatic, nextUser);
    world.SetPose(b.id, b.at, b.rot, Vector3::One());
    // User values only go up and are not reused, so a pair of them still names the same two bodies
    // after others were removed.
    bodies[nextUser++] = b;
  };
  for (int i = 0; i < 1100; ++i) add();  // past the initial bucket count, so the table grows
  ProxyId ground = world.Add(BoxShape({200, 1, 200}), true, true, 0);  // far larger than the grid's cells
  world.SetPose(ground, {0, -2, 0}, {}, Vector3::One());
  // The ground takes user value 0, which the loops below use to leave it unmoved and never
  // removed.
  bodies[0] = {ground, BoxShape({200, 1, 200}), {0, -2, 0}, {}, true, true, true};

  std::set<std::pair<uint64_t, uint64_t>> kept;
  for (int step = 0; step < 80; ++step) {
    std::vector<uint64_t> gone;
    for (auto& [user, b] : bodies) {
      if (user == 0) continue;
      // One roll picks at most one event per body. A static body fails the first test, so every
      // roll below 0.52 teleports it, while a moving body teleports only for rolls from 0.5 to
      // 0.52.
      float roll = unit(rng);
      if (!b.isStatic && roll < 0.5f) b.at += Vector3{jitter(rng), jitter(rng) * 0.2f, jitter(rng)};
      else if (roll < 0.52f) b.at = {coord(rng), 0, coord(rng)};  // teleports, statics too
      else if (roll < 0.54f) world.SetEnabled(b.id, b.enabled = !b.enabled);
      else if (roll < 0.55f) gone.push_back(user);
      // Called for every body, moved or not and enabled or not, so poses that have not changed are
      // exercised as well.
      world.SetPose(b.id, b.at, b.rot, Vector3::One());
    }
    // Done after the loop because erasing from the map while walking it would invalidate the
    // iterator. The id is read before the entry is erased.
    for (uint64_t user : gone) world.Remove(bodies[user].id), bodies.erase(user);
    for (size_t i = 0; i < gone.size(); ++i) add();

    std::set<std::pair<uint64_t, uint64_t>> expected;
    struct Placed { uint64_t user; const Body* body; PlacedShape shape; Aabb bounds; };
    std::vector<Placed> placed;
    // The map is walked in ascending user order, so each expected pair has the lower value first,
    // as contacts do. Disabled bodies are left out and so must have no contacts.
    for (auto& [user, b] : bodies) {
      PlacedShape shape = PlacedShape::Place(b.shape, b.at, b.rot, Vector3::One());
      if (b.enabled) placed.push_back({user, &b, shape, shape.Bounds()});
    }
    for (size_t i = 0; i < placed.size(); ++i)
      for (size_t j = i + 1; j < placed.size(); ++j) {
        const Placed &p = placed[i], &q = placed[j];
        if (p.body->isStatic && q.body->isStatic) continue;
        // Solid pairs already count within the contact offset, before they touch. A pair with a
        // trigger needs a real touch.
        float margin = p.body->trigger || q.body->trigger ? 0 : CollisionKernel::kContactOffset;
        if (p.bounds.Inflated(margin).Overlaps(q.bounds) && PlacedShape::Overlap(p.shape, q.shape, margin))
          expected.insert({p.user, q.user});
      }

    // The expected set was built from the poses handed in, so contacts must be judged there and
    // not at the positions after pushing.
    CollisionKernel::StepResult r = world.Step();
    // Replays the step's changes onto the running set. An exit must remove a pair that was there
    // and an enter must add one that was not, so lost and repeated events are caught even if the
    // totals happen to agree.
    for (const Contact& c : r.exits) ASSERT_EQ(kept.erase({c.a, c.b}), 1u) << "exit without enter, step " << step;
    for (const Contact& c : r.enters) ASSERT_TRUE(kept.insert({c.a, c.b}).second) << "entered twice, step " << step;
    ASSERT_EQ(kept, expected) << "step " << step;
    // Copies corrections back into the record. Otherwise the next SetPose would return the body to
    // its place from before the push and the two sides would drift apart.
    for (auto& [id, corrected] : r.pushed)
      for (auto& [user, b] : bodies)
        if (b.id == id) b.at = corrected;
  }
}

// A crowd packed into a few cells overflows the grid's buckets; steady walks stretch the fat boxes ahead, then
// turn back. Contacts must still equal an all-pairs test of the spheres.
TEST(PhysicsWorldBroadPhase, CrowdedCellsAndSteadyWalksMatchAllPairs) {
  struct Walker { ProxyId id; Vector3 at, velocity; float radius; };
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> spot(-3, 3), speed(-0.3f, 0.3f), size(0.1f, 0.4f);
  CollisionKernel world(4.0f);
  std::vector<Walker> crowd;
  for (uint64_t user = 1; user <= 80; ++user) {
    Walker w{0, {spot(rng), 0, spot(rng)}, {speed(rng), 0, speed(rng)}, size(rng)};
    // All are triggers, so nothing is pushed and no contact offset applies. The plain sphere test
    // below is then the whole truth. Every third one is static, though it walks like the others.
    w.id = world.Add(SphereShape(w.radius), true, user % 3 == 0, user);
    crowd.push_back(w);
  }
  std::set<std::pair<uint64_t, uint64_t>> kept;
  for (int step = 0; step < 120; ++step) {
    for (Walker& w : crowd) {
      // The first turn comes at step 29, after 29 steps one way, and each later leg lasts 30
      // steps. Long straight runs followed by a reversal are what this test is after.
      if (step % 30 == 29) w.velocity = w.velocity * -1.0f;
      w.at += w.velocity;
      world.SetPose(w.id, w.at, {}, Vector3::One());
    }
    std::set<std::pair<uint64_t, uint64_t>> expected;
    for (uint64_t i = 0; i < crowd.size(); ++i)
      for (uint64_t j = i + 1; j < crowd.size(); ++j) {
        // User values start at 1, so index i stands for user i + 1.
        if ((i + 1) % 3 == 0 && (j + 1) % 3 == 0) continue;  // two statics never pair
        float reach = crowd[i].radius + crowd[j].radius;
        // Compares squared lengths, with equality counting as contact because touching spheres do.
        if ((crowd[i].at - crowd[j].at).SqrMagnitude() <= reach * reach) expected.insert({i + 1, j + 1});
      }
    CollisionKernel::StepResult r = world.Step();
    for (const Contact& c : r.exits) ASSERT_EQ(kept.erase({c.a, c.b}), 1u) << "exit without enter, step " << step;
    for (const Contact& c : r.enters) ASSERT_TRUE(kept.insert({c.a, c.b}).second) << "entered twice, step " << step;
    ASSERT_EQ(kept, expected) << "step " << step;
  }
}
