// The dialogue manager's portrait methods: side, mirroring, per-character placement, expressions.
#include "dialogue/Bexo_DialogueManager.h"
#include "dialogue/DialogueWorld.h"

using C = DialogueDetails::Character;
using Dir = DialogueDetails::Direction;
using F = DialogueDetails::FaceState;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// The helpers read the live widget on each call and cache nothing, so they can be used again
// straight after another DisplayCharacter.
class Bexo_DialogueManagerPortraitTest : public DialogueWorld {
 protected:
  engine::SkeletonGraphic& Widget() { return *dialogue->skeletonGraphic; }
  engine::Transform& Pose() { return Widget().gameObject().transform; }
  Vector2 Offset() { return Widget().gameObject().GetComponent<engine::RectTransform>()->anchoredPosition; }
  // Mirroring is a half turn about y, not a negative scale, so the scale checks hold on both
  // sides.
  bool Mirrored() { return Pose().localRotation == Quaternion::Euler(0, 180, 0); }
  // Gives an empty name while no rig is assigned, instead of dereferencing a null asset.
  std::string Rig() { return Widget().skeletonDataAsset ? Widget().skeletonDataAsset->name : ""; }
};

// The rows run one after another on the same widget, so each also shows that rig, offset and scale
// of the row before are overwritten.
TEST_F(Bexo_DialogueManagerPortraitTest, EachCharacterHasItsRigPlacementAndScale) {
  struct Row {
    C character;
    const char* rig;
    // Darvik's {4, -471} is expected back from the widget as {4, 471}.
    Vector2 offset;
    float scale;
  } rows[] = {
      {C::Darvik, "darvikIstade_SkeletonData", {4, -471}, 0.3f},
      {C::Lutra, "Lutra_istade_SkeletonData", {16, -419}, 0.3f},
      {C::Pimsa, "Pimsa_SkeletonData", {4, -274.1f}, 0.3f},
      {C::Eskol, "eskolIstade_SkeletonData", {4, -384}, 0.275f},
      {C::Darvik_Neshaste, "darvikNeshaste_SkeletonData", {4, -200}, 1.9f},
      {C::Lutra_Neshaste, "lutra_neshaste_SkeletonData", {13, -200}, 1.9f},
      {C::Eskol_Neshaste, "eskolNeshaste_SkeletonData", {-11.4f, -188.8f}, 1.9f},
      {C::Kovrel, "fendo_SkeletonData", {4, -366}, 0.3f},
      {C::Nubo, "Gostel-final_SkeletonData", {10, -401}, 0.3f},
  };
  for (const auto& r : rows) {
    dialogue->DisplayCharacter(r.character, Dir::Right);
    EXPECT_EQ(Rig(), r.rig);
    // The table is written y up, as the portraits were laid out; the engine's UI space is y down.
    EXPECT_EQ(Offset(), Vector2(r.offset.x, -r.offset.y)) << r.rig;
    EXPECT_FLOAT_EQ(Pose().localScale.x, r.scale) << r.rig;
    // Only the rows at 0.3 scale z as well; Eskol at 0.275 and the seated rigs at 1.9 keep z at 1.
    // The exact float comparison works because both sides are the same literal.
    EXPECT_FLOAT_EQ(Pose().localScale.z, r.scale == 0.3f ? 0.3f : 1.0f) << r.rig;
    // The row is shown on the right, where a portrait is turned, but Eskol_Neshaste is left
    // unturned even there.
    EXPECT_EQ(Mirrored(), r.character != C::Eskol_Neshaste) << r.rig;
    EXPECT_TRUE(Widget().gameObject().activeSelf());
    ASSERT_TRUE(Widget().skeleton()) << "re-initialised with the new rig";
    EXPECT_EQ(Widget().timeScale, 0);
  }
  // The rig expected here is that of the table's last row, Nubo, so a row added after it changes
  // this expectation.
  dialogue->DisplayCharacter(static_cast<C>(42), Dir::Left);
  EXPECT_EQ(Rig(), "Gostel-final_SkeletonData") << "a value outside the table keeps the rig";
}

// The two sides, -400 and 400, are the anchors leftPos and rightPos set up in
// DialogueWorld::BuildPanel. The calls build on each other, each starting from the side the
// previous one left.
TEST_F(Bexo_DialogueManagerPortraitTest, TheSideMovesTheParentAndMirrorsTheRightOne) {
  dialogue->DisplayCharacter(C::Lutra, Dir::Left);
  EXPECT_EQ(sideRect->anchoredPosition, (Vector2{-400, 0}));
  EXPECT_FALSE(Mirrored());
  dialogue->DisplayCharacter(C::Lutra, Dir::Right);
  EXPECT_EQ(sideRect->anchoredPosition, (Vector2{400, 0}));
  EXPECT_TRUE(Mirrored());
  // The portrait is still mirrored from the call before, so reading the identity rotation proves
  // that it was reset.
  dialogue->DisplayCharacter(C::Eskol_Neshaste, Dir::Left);
  EXPECT_EQ(sideRect->anchoredPosition, (Vector2{-400, 0}));
  EXPECT_EQ(Pose().localRotation, Quaternion::Identity());
  dialogue->DisplayCharacter(C::Darvik, static_cast<Dir>(7));
  EXPECT_EQ(sideRect->anchoredPosition, (Vector2{-400, 0})) << "no side step for another value";
}

// Two parts share one widget: first each expression is posed on Pimsa's rig, then isNeshaste is
// set and the skeleton in use must survive a change of character.
TEST_F(Bexo_DialogueManagerPortraitTest, ExpressionsPoseTrackOneAndTheGuardKeepsTheOldSkeleton) {
  struct Case {
    F face;
    const char* animation;
  } faces[] = {{F::Idle, "idle-adi"},          {F::Asabani, "idle-asabani"}, {F::Narahat, "idle-narahat"},
               {F::Khoshhal, "idle-khande"},   {F::Tajob, "idle-tajob"},     {F::Tars, "idle-tars"},
               {static_cast<F>(9), "idle-adi"}};
  // Must come before the loop, since the records counted below are written while the poses are
  // made.
  OpenTrace();
  for (const auto& c : faces) {
    EXPECT_EQ(Bexo_DialogueManager::GetAnimationName(c.face), c.animation);
    dialogue->DisplayCharacter(C::Pimsa, Dir::Right);
    dialogue->PlayCharacterAnimation(c.face);
    ASSERT_TRUE(Widget().GetAnimationState().Current(1));
    EXPECT_EQ(Widget().GetAnimationState().Current(1)->name, c.animation);
  }
  auto poses = Traced("dialogue_portrait");
  // One record for each pass of the loop, seven in total; index 1 is therefore the Asabani pass.
  ASSERT_EQ(poses.size(), std::size(faces));
  EXPECT_EQ(poses[1]["skeleton"], "Pimsa_SkeletonData");
  EXPECT_EQ(poses[1]["animation"], "idle-asabani");
  EXPECT_EQ(poses[1]["mirrored"], true);

  // Compared by address: a widget initialised again would hold another skeleton object.
  const engine::Skeleton* before = Widget().skeleton();
  dialogue->isNeshaste = true;
  dialogue->DisplayCharacter(C::Nubo, Dir::Left);
  EXPECT_EQ(Widget().skeleton(), before) << "the guard: the new rig is not put into use";
  // A dialogue without lines starts and ends within this call, which is enough to clear the flag
  // without a tap.
  Start(Lines({"dialogues/empty.json"}));
  EXPECT_FALSE(dialogue->isNeshaste) << "cleared at the end of every dialogue";
}

TEST_F(Bexo_DialogueManagerPortraitTest, EveryLineOfADialogueShowsItsSpeaker) {
  Start(Lines({"dialogues/greeting.json"}));
  EXPECT_EQ(Rig(), "darvikIstade_SkeletonData");
  EXPECT_FALSE(Mirrored());
  Tap();
  EXPECT_EQ(Rig(), "Lutra_istade_SkeletonData");
  EXPECT_TRUE(Mirrored());
  EXPECT_EQ(Widget().GetAnimationState().Current(1)->name, "idle-khande");
}
