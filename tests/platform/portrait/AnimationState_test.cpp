/*
 * Plays the small rig's animations through an AnimationState and checks the pose that lands in a
 * Skeleton. The order is SetAnimation, which picks what a track plays, then Update, which moves
 * time on, then Apply, which writes the sampled values into bones and slots. The warning test
 * skips Update, so it sees the pose of time 0.
 */
#include "platform/portrait/AnimationState.h"

#include "platform/core/Log.h"
#include "platform/portrait/Skeleton.h"
#include "SmallRig.h"

class AnimationStateTest : public SmallRigTest {
 protected:
  AnimationStateTest() : skeleton(Rig()), state(Rig()) {}
  engine::Bone& Bone(const char* name) { return skeleton.bones[skeleton.FindBone(name)]; }
  engine::Skeleton skeleton;
  engine::AnimationState state;
};

TEST_F(AnimationStateTest, TimelinesAreSampledBetweenKeys) {
  struct Case {
    const char* animation;
    bool loop;
    float time;
    // Key values add to the setup rotation of 90. Wave runs from 0 to 90 in one second, so time
    // 0.25 gives 90 + 22.5 = 112.5.
    float armRotation;
  } cases[] = {
      {"wave", true, 0, 90},      {"wave", true, 0.25f, 112.5f}, {"wave", true, 0.999f, 179.91f},
      {"wave", true, 1.25f, 112.5f},  // looped back
      {"wave", false, 5, 180},        // held at the end
      {"frown", true, 0.5f, 100},     // a stepped key holds its value until the next
      {"frown", false, 1, 110},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.animation) + " at " + std::to_string(c.time));
    // A fresh state starts each case at time 0. The skeleton can be shared because both animations
    // key the arm's rotation.
    engine::AnimationState s(Rig());
    s.SetAnimation(0, c.animation, c.loop);
    s.Update(c.time);
    s.Apply(skeleton);
    EXPECT_NEAR(Bone("arm").rotation, c.armRotation, 1e-3f);
  }
}

TEST_F(AnimationStateTest, SlotTimelinesStepAttachmentsAndBlendColours) {
  state.SetAnimation(0, "blink", false);
  state.Update(0.75f);
  state.Apply(skeleton);
  EXPECT_EQ(skeleton.slots[1].attachment, skeleton.data().FindAttachment(1, "shut"));
  // The colour fades from 1 to 0 over one second, so 0.75 leaves 0.25.
  EXPECT_EQ(skeleton.slots[1].color, (engine::Color{0.25f, 0.25f, 0.25f, 0.25f}));
}

TEST_F(AnimationStateTest, HigherTrackIsAppliedOverLowerOne) {
  state.SetAnimation(0, "wave", true);
  state.SetAnimation(1, "frown", true);
  state.Update(0.5f);
  state.Apply(skeleton);
  EXPECT_FLOAT_EQ(Bone("arm").rotation, 100);  // frown's key wins over wave's
  // Setup position (5, 0) plus wave's (0, 3).
  EXPECT_EQ(Bone("hand").position, (engine::Vector2{5, 3}));  // what frown does not key stays wave's
  EXPECT_EQ(state.Current(0)->name, "wave");
  EXPECT_EQ(state.Current(1)->name, "frown");
}

TEST_F(AnimationStateTest, MissingAnimationLeavesThePoseWithAWarning) {
  std::vector<std::string> warnings;
  engine::Log::Stream().Add(this, [&](const std::string& m, const std::string&, engine::LogType t) {
    if (t == engine::LogType::Warning) warnings.push_back(m);
  });
  state.SetAnimation(1, "frown", true);
  state.SetAnimation(1, "sneeze", true);
  state.SetAnimation(-1, "wave", true);
  state.SetAnimation(1000000, "wave", true);
  state.Apply(skeleton);
  // The listener holds a reference to the local `warnings`, so it must go before the test returns.
  engine::Log::Stream().Remove(this);
  EXPECT_FLOAT_EQ(Bone("arm").rotation, 100);
  EXPECT_EQ(state.Current(1)->name, "frown");
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_EQ(warnings[0], "portrait \"small\": no animation \"sneeze\"");
  EXPECT_EQ(warnings[1], "portrait \"small\": no track -1 for animation \"wave\"");
}
