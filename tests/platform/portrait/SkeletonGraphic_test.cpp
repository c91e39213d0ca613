/*
 * Puts a SkeletonGraphic showing the small rig on a canvas and checks how it plays, rebuilds,
 * places its quads and writes trace events. The fixture's constructor has already called
 * Initialize, so a test starts with a built skeleton and calls Initialize(true) when it wants a
 * new one. Poses are read from the arm's rotation, and placement from the quads' corners.
 */
#include "platform/portrait/SkeletonGraphic.h"

#include <fstream>

#include "platform/core/Trace.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "SmallRig.h"

using engine::Vector2;

class SkeletonGraphicTest : public SmallRigTest {
 protected:
  SkeletonGraphicTest() {
    auto* canvas = Make("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* crt = canvas->AddComponent<engine::RectTransform>();
    // Opposite anchors and no extra size stretch the canvas over the whole reference area of 1280
    // x 720.
    crt->anchorMin = {0, 0};
    crt->anchorMax = {1, 1};
    crt->sizeDelta = {0, 0};
    portrait = Make("Portrait", canvas);
    rect = portrait->AddComponent<engine::RectTransform>();  // centred at (640, 360)
    widget = portrait->AddComponent<engine::SkeletonGraphic>();
    widget->skeletonDataAsset = Rig();
    widget->Initialize(true);
  }
  // Finds the skeleton and bone anew on each call, since Initialize can replace them. Must not be
  // called while the widget has no skeleton.
  float ArmRotation() const {
    const engine::Skeleton& s = *widget->skeleton();
    return s.bones[s.FindBone("arm")].rotation;
  }
  std::vector<engine::PortraitQuad> Quads() {
    // Tests move the portrait without running a frame, so the layout is brought up to date here
    // first.
    engine::Canvas::ForceUpdateCanvases();
    std::vector<engine::PortraitQuad> quads;
    widget->Quads(quads);
    return quads;
  }
  engine::GameObject* portrait;
  engine::RectTransform* rect;
  engine::SkeletonGraphic* widget;
};

TEST_F(SkeletonGraphicTest, TimeScaleZeroHoldsTheFirstFrameAndPositivePlays) {
  struct Case {
    float timeScale;
    // Half a second of wave turns the arm by 45 times the time scale: 90 + 22.5 at a scale of 0.5.
    float expected;
  } cases[] = {{0, 90}, {1, 135}, {0.5f, 112.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeScale);
    widget->timeScale = c.timeScale;
    widget->Initialize(true);
    widget->GetAnimationState().SetAnimation(1, "wave", true);
    Seconds(0.5);
    EXPECT_NEAR(ArmRotation(), c.expected, 0.01f);
  }
}

TEST_F(SkeletonGraphicTest, ReinitialisingBuildsAFreshPoseWithTheStartingAnimation) {
  widget->GetAnimationState().SetAnimation(1, "frown", true);
  Frames(1);
  EXPECT_FLOAT_EQ(ArmRotation(), 100);

  widget->startingAnimation = "wave";
  widget->Initialize(false);  // already built: nothing changes
  EXPECT_FLOAT_EQ(ArmRotation(), 100);
  widget->Initialize(true);
  EXPECT_FLOAT_EQ(ArmRotation(), 90);  // posed at once, before any frame
  EXPECT_EQ(widget->GetAnimationState().Current(0)->name, "wave");
  EXPECT_EQ(widget->GetAnimationState().Current(1), nullptr);

  widget->skeletonDataAsset = nullptr;
  widget->Initialize(true);
  EXPECT_EQ(widget->skeleton(), nullptr);
  EXPECT_TRUE(Quads().empty());
}

TEST_F(SkeletonGraphicTest, QuadsArePlacedByTheRectangleAndMirroredByAHalfTurn) {
  // The arm's picture, 20 x 10, centred 10 along the arm that points up from (10, 0): skeleton y is up, UI y down.
  portrait->transform.localScale = {0.5f, 0.5f, 0.5f};
  auto quads = Quads();
  ASSERT_EQ(quads.size(), 2u);
  // Corners 0 and 2 lie on a diagonal, so their midpoint is the centre.
  auto centre = [](const engine::PortraitQuad& q) { return (q.corners[0] + q.corners[2]) * 0.5f; };
  Vector2 c = centre(quads[0]);
  // In the skeleton the centre is at (10, 10). Half scale makes that (5, 5), and the flipped y
  // turns it into 5 right of and 5 above (640, 360).
  EXPECT_NEAR(c.x, 640 + 5, 1e-3f);
  EXPECT_NEAR(c.y, 360 - 5, 1e-3f);
  EXPECT_NEAR(quads[0].corners[0].x - quads[0].corners[1].x, 0, 1e-3f);  // the picture's top edge runs up the arm
  EXPECT_NEAR(quads[0].corners[1].y - quads[0].corners[0].y, -20 * 0.5f, 1e-3f);

  portrait->transform.SetLocalEulerAngles({0, 180, 0});
  Vector2 m = centre(Quads()[0]);
  // The half turn about y changes the sign of the x offset only.
  EXPECT_NEAR(m.x, 640 - 5, 1e-3f);
  EXPECT_NEAR(m.y, 360 - 5, 1e-3f);

  rect->anchoredPosition = {100, 20};
  Vector2 moved = centre(Quads()[0]);
  EXPECT_NEAR(moved.x, 740 - 5, 1e-3f);
  EXPECT_NEAR(moved.y, 380 - 5, 1e-3f);
}

TEST_F(SkeletonGraphicTest, TracesReinitialisationAndAnimations) {
  auto file = dir / "trace.jsonl";
  engine::Trace::Open(file);
  widget->Initialize(true);
  widget->GetAnimationState().SetAnimation(1, "frown", false);
  // Closing before reading makes sure both lines are in the file. The fixture's own Initialize ran
  // before Open and so is not among them.
  engine::Trace::Close();
  std::ifstream in(file);
  std::vector<nlohmann::json> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["ev"], "portrait_init");
  EXPECT_EQ(lines[0]["skeleton"], "small");
  EXPECT_EQ(lines[1]["ev"], "portrait_anim");
  EXPECT_EQ(lines[1]["track"], 1);
  EXPECT_EQ(lines[1]["animation"], "frown");
  EXPECT_EQ(lines[1]["loop"], false);
}
