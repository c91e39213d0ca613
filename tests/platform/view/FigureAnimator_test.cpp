// A figure's limbs swing from its animator's "walk" and "run" in game time, and come back to rest.
#include "platform/view/FigureAnimator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Animator.h"
#include "platform/core/World.h"
#include "platform/math/Quaternion.h"

using namespace engine;

namespace {

// Builds Person (Animator) over Figure (FigureAnimator) over LeftLeg and RightArm. The figure is
// never handed an animator, so it has to find the one on its parent. The pointers are filled by
// the scene builder, so they are usable only after LoadNow in SetUp.
struct Figure : ::testing::Test {
  World world;
  Animator* animator = nullptr;
  FigureAnimator* figure = nullptr;
  GameObject* leftLeg = nullptr;
  GameObject* rightArm = nullptr;

  void SetUp() override {
    world.sceneBuilder = [this](Scene& s) {
      GameObject* person = s.CreateObject("Person");
      animator = person->AddComponent<Animator>();
      GameObject* body = Child(s, person, "Figure");
      // A rest height other than zero lets the tests tell a return to rest from a reset to the
      // origin.
      body->transform.localPosition = {0, 0.1f, 0};
      leftLeg = Child(s, body, "LeftLeg");
      rightArm = Child(s, body, "RightArm");
      figure = body->AddComponent<FigureAnimator>();
      figure->leftLeg = leftLeg;
      figure->rightArm = rightArm;
    };
    world.LoadNow("Town");
  }
  static GameObject* Child(Scene& s, GameObject* parent, const char* name) {
    GameObject* go = s.CreateObject(name);
    go->transform.SetParent(&parent->transform, false);
    return go;
  }
  // Degrees the leg is turned from its rest pose.
  float LegAngle() const { return Quaternion::Angle(Quaternion::Identity(), leftLeg->transform.localRotation); }
  // The widest leg angle and the number of times the leg passes upright over `seconds` of game time.
  std::pair<float, int> Stride(float seconds) {
    float widest = 0;
    int crossings = 0;
    float last = Signed();
    // Steps a fixed 60 frames a second, so a stride of 2 seconds is 120 steps.
    for (int i = 0; i < int(seconds * 60); ++i) {
      world.Step(1.0f / 60);
      float now = Signed();
      widest = std::max(widest, std::fabs(now));
      // Zero counts as the positive side, so starting from rest towards the negative side adds one
      // crossing and towards the positive side adds none.
      if ((last < 0) != (now < 0)) ++crossings;
      last = now;
    }
    return {widest, crossings};
  }
  // The leg's forward-back angle, signed by the side its foot points to.
  float Signed() const {
    // Quaternion::Angle has no sign and could not show a crossing, so the leg's down vector is
    // turned instead. Upright, (0, -1, 0) gives atan2(0, 1) = 0; a foot at z 0.5 and y -0.866
    // gives about 30 degrees.
    Vector3 down = leftLeg->transform.localRotation * Vector3{0, -1, 0};
    return std::atan2(down.z, -down.y) * 57.29578f;
  }
};

TEST_F(Figure, WalkSwingsTheLimbsAndStoppingBringsThemToRest) {
  world.Step(1.0f / 60);
  EXPECT_FLOAT_EQ(LegAngle(), 0) << "standing";
  animator->SetBool("walk", true);
  auto [widest, crossings] = Stride(2);
  EXPECT_NEAR(widest, figure->walkSwing, 1.5f);
  // Two seconds times two crossings a cycle times walkCycles; the tolerance of 1 covers where in a
  // stride the window starts and ends.
  EXPECT_NEAR(crossings, 2 * 2 * figure->walkCycles, 1) << "a leg passes upright twice a stride";
  EXPECT_GT(Quaternion::Angle(Quaternion::Identity(), rightArm->transform.localRotation), 0);
  EXPECT_GT(figure->transform().localPosition.y, 0.1f) << "the body rises between steps";
  animator->SetBool("walk", false);
  Stride(0.3f);
  EXPECT_FLOAT_EQ(figure->swing(), 0);
  EXPECT_NEAR(LegAngle(), 0, 0.01f);
  EXPECT_FLOAT_EQ(figure->transform().localPosition.y, 0.1f) << "back on its rest height";
}

TEST_F(Figure, RunSwingsFasterAndWiderThanWalk) {
  animator->SetBool("walk", true);
  auto walk = Stride(3);
  animator->SetBool("walk", false);
  animator->SetBool("run", true);
  // Gives the change from walk to run half a second to settle, so the next three seconds measure
  // running alone and compare directly with the three of walking.
  Stride(0.5f);
  auto run = Stride(3);
  EXPECT_NEAR(run.first, figure->runSwing, 1.5f);
  EXPECT_GT(run.first, walk.first + 15);
  EXPECT_GT(run.second, walk.second + 4);
  EXPECT_GT(Quaternion::Angle(Quaternion::Identity(), figure->transform().localRotation), 5) << "leans into the run";
}

TEST_F(Figure, GameTimeDrivesItSoAPauseFreezesTheStride) {
  animator->SetBool("walk", true);
  Stride(0.4f);
  Quaternion held = leftLeg->transform.localRotation;
  // The time scale is static, not part of this world, so it is set back to 1 at the end; left at 0
  // it would freeze tests that run afterwards.
  Time::SetTimeScale(0);
  Stride(1);
  EXPECT_FLOAT_EQ(Quaternion::Angle(held, leftLeg->transform.localRotation), 0);
  Time::SetTimeScale(1);
}

TEST_F(Figure, FollowsTheNearestAnimatorAsTheHierarchyChanges) {
  animator->SetBool("walk", true);
  Stride(0.5f);
  ASSERT_FLOAT_EQ(figure->swing(), figure->walkSwing);
  // The new animator has neither bool set, so the figure must come to rest although the person
  // above it is still walking.
  Animator* own = figure->gameObject().AddComponent<Animator>();
  Stride(0.5f);
  EXPECT_FLOAT_EQ(figure->swing(), 0) << "an animator added on the figure itself, standing, is nearer";
  own->SetBool("run", true);
  Stride(0.5f);
  EXPECT_FLOAT_EQ(figure->swing(), figure->runSwing);
  world.Destroy(*own);
  Stride(0.5f);
  EXPECT_FLOAT_EQ(figure->swing(), figure->walkSwing) << "its own gone, the person's walk again";
  GameObject* other = world.LoadedScenes()[0]->CreateObject("Other");
  other->AddComponent<Animator>()->SetBool("run", true);
  world.Place(*other);
  figure->transform().SetParent(&other->transform, false);
  Stride(0.5f);
  EXPECT_FLOAT_EQ(figure->swing(), figure->runSwing) << "moved under another person, who runs";
}

TEST_F(Figure, AFigureWithoutAnAnimatorOrLimbsStands) {
  world.Destroy(*animator);
  // The left leg stays assigned, so LegAngle can still show that nothing turns it.
  figure->rightArm = {};
  world.Step(1.0f / 60);
  Stride(1);
  EXPECT_FLOAT_EQ(LegAngle(), 0);
}

}  // namespace
