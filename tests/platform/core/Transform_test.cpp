/*
 * Builds small parent chains in the game fixture and checks world poses, re-parenting, activation
 * through parents and delayed calls. The central test changes one link of a three-level chain at a
 * time and compares the leaf's kept world pose with the one Walk composes parent by parent, so a
 * change that does not reach the leaf shows as a stale value. Its cases share one chain and run in
 * order, each starting from the pose the one before left.
 */
#include "platform/core/Transform.h"

#include <functional>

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
  // The way back from world to local: (10, 5, 0) less the parent's (10, 0, 0) is (0, 5, 0), which
  // a turn about y leaves alone, and halving for the scale gives (0, 2.5, 0).
  child->transform.SetPosition({10, 5, 0});
  EXPECT_EQ(child->transform.localPosition, Vector3(0, 2.5f, 0));
  EXPECT_NEAR(child->transform.eulerAngles().y, 90, 1e-3);

  // Re-parenting keeps the world pose unless told otherwise.
  auto* other = Make("Other");
  child->transform.SetParent(&other->transform);
  EXPECT_EQ(child->transform.position(), Vector3(10, 5, 0));
  // Passing false keeps the local values instead, so the (10, 5, 0) held under the unmoved other
  // object becomes an offset from this parent.
  child->transform.SetParent(&parent->transform, false);
  EXPECT_EQ(child->transform.localPosition, Vector3(10, 5, 0));
  EXPECT_EQ(parent->transform.Find("Child"), &child->transform);
  EXPECT_EQ(child->Path(), "Parent/Child");

  // A cycle is refused.
  parent->transform.SetParent(&child->transform);
  EXPECT_EQ(parent->transform.parent(), nullptr);
}

// The pose as a walk up the parents gives it, without the kept one.
struct Walked {
  Vector3 position, scale;
  Quaternion rotation;
};
Walked Walk(const engine::Transform& t) {
  Walked w{t.localPosition, t.localScale, t.localRotation};
  if (const engine::Transform* up = t.parent()) {
    Walked above = Walk(*up);
    // The parent's rotation stands on the left, so the local turn applies first, and scales
    // multiply axis by axis. A root skips this step: its local values are its world pose.
    w = {up->TransformPoint(t.localPosition), Vector3::Scale(above.scale, t.localScale), above.rotation * t.localRotation};
  }
  return w;
}

TEST_F(TransformTest, KeptWorldPoseFollowsEveryChangeOnTheWayToTheRoot) {
  auto* top = Make("Top");
  auto* middle = Make("Middle", top);
  auto* leaf = Make("Leaf", middle);
  auto* other = Make("Other");
  other->transform.localPosition = {-3, 1, 0};
  other->transform.localRotation = Quaternion::Euler(10, 0, 0);
  middle->transform.localPosition = {0, 1, 0};
  leaf->transform.localPosition = {1, 0, 2};
  struct Case {
    const char* change;
    std::function<void()> apply;
  };
  // The order matters: "the new parent moved" reaches the leaf only because the case before put
  // middle under other. Moving middle back under top keeps its world pose, yet must still change
  // the version.
  const Case cases[] = {
      {"top's local position", [&] { top->transform.localPosition = {5, 0, 0}; }},
      {"top's local rotation", [&] { top->transform.localRotation = Quaternion::Euler(0, 90, 0); }},
      {"middle's local scale", [&] { middle->transform.localScale = {2, 1, 3}; }},
      {"top added to", [&] { top->transform.localPosition += Vector3{0, 0, 4}; }},
      {"middle's Euler angles", [&] { middle->transform.SetLocalEulerAngles({0, 0, 30}); }},
      {"top moved in world space", [&] { top->transform.Translate({1, 2, 3}); }},
      {"middle turned in world space", [&] { middle->transform.SetRotation(Quaternion::Euler(0, 45, 0)); }},
      {"middle under another parent", [&] { middle->transform.SetParent(&other->transform, false); }},
      {"the new parent moved", [&] { other->transform.localPosition = {7, 7, 7}; }},
      {"middle taken to the root", [&] { middle->transform.SetParent(nullptr, false); }},
      {"middle back under top", [&] { middle->transform.SetParent(&top->transform); }},
      {"leaf's own position", [&] { leaf->transform.SetPosition({0, 0, 0}); }},
  };
  for (const Case& c : cases) {
    // Reading the position brings the kept pose up to date before its version is noted. Without
    // it, a change could meet a pose not yet worked out, and a missed update would go unseen.
    leaf->transform.position();  // kept from here
    uint32_t seen = leaf->transform.poseVersion();
    c.apply();
    Walked w = Walk(leaf->transform);
    EXPECT_NE(leaf->transform.poseVersion(), seen) << c.change;
    EXPECT_EQ(leaf->transform.position(), w.position) << c.change;
    EXPECT_EQ(leaf->transform.rotation(), w.rotation) << c.change;
    EXPECT_EQ(leaf->transform.lossyScale(), w.scale) << c.change;
  }
  uint32_t still = leaf->transform.poseVersion();
  // Middle is back under top by now, so other is no longer an ancestor of the leaf.
  other->transform.localPosition = {0, 0, 0};
  EXPECT_EQ(leaf->transform.poseVersion(), still) << "a move outside the chain keeps the pose";
}

TEST_F(TransformTest, ValuesALoaderWroteThroughReferencesCountOncePlaced) {
  engine::GameObject* go = world.LoadedScenes()[0]->CreateObject("Loaded");
  EXPECT_EQ(go->transform.position(), Vector3(0, 0, 0));
  // The position read above has already kept a pose at the origin. A write through a plain Vector3
  // reference gives the transform no notice, so it is Place that must make the next read use the
  // new values.
  Vector3& raw = go->transform.localPosition;
  raw = {4, 5, 6};
  world.Place(*go);
  EXPECT_EQ(go->transform.position(), Vector3(4, 5, 6));
}

TEST_F(TransformTest, HidingAParentSwitchesItsChildrenOff) {
  auto* parent = Make("Parent");
  auto* child = Make("Child", parent);
  parent->SetActive(false);
  // The child's own flag stays true while its parent is off, so switching the parent on brings it
  // back without touching the child.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(TransformTest, DelayedCallRunsOnceAfterScaledDelay) {
  auto* host = Make("Host")->AddComponent<engine::Animator>();
  int calls = 0;
  host->Invoke([&] { ++calls; }, 0.5f);
  // The checks fall at 0.45 and 0.55 s, either side of the 0.5 s delay with room for whole frames;
  // the further second shows that the call does not repeat.
  Seconds(0.45);
  EXPECT_EQ(calls, 0);
  Seconds(0.1);
  EXPECT_EQ(calls, 1);
  Seconds(1);
  EXPECT_EQ(calls, 1);
}
