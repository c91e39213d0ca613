/*
 * Loads rigs from JSON and checks what comes out: the small rig's contents, the exact error text
 * for a table of malformed rigs, a null result with a warning for a missing resource, and the
 * game's own rigs with their expressions. The malformed cases go through ErrorOf, which writes
 * each text to one file, loads it and hands back the exception's message. The game rigs go through
 * a SkeletonGraphic, so that what is compared is the quads it would draw.
 */
#include "platform/portrait/SkeletonData.h"

#include "platform/content/ContentError.h"
#include "platform/core/Log.h"
#include "platform/portrait/SkeletonGraphic.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "SmallRig.h"

class SkeletonDataTest : public SmallRigTest {
 protected:
  // The error that loading `json` as a rig gives, or "" when it loads.
  std::string ErrorOf(const std::string& json) {
    WriteRig("broken", json);
    // Every case reuses the same path, so whatever an earlier case left in the cache under it must
    // be dropped before loading.
    engine::AssetCache::Clear();
    engine::LoadContext ctx{"test", world.assetsDir, nullptr};
    try {
      engine::AssetCache::Get<engine::SkeletonData>("resources/broken.json", ctx, "");
    } catch (const engine::ContentError& e) {
      // Only ContentError is turned into text; an exception of another type leaves the function
      // and fails the test.
      return e.what();
    }
    // No expected message is empty, since each starts with the file's path, so a malformed rig
    // that loads still fails its case.
    return "";
  }
};

TEST_F(SkeletonDataTest, LoadsTheRigWithItsAnimations) {
  auto rig = Rig();
  ASSERT_TRUE(rig);
  EXPECT_EQ(rig->name, "small");
  // Names come back in alphabetical order, although the JSON lists wave first and blink last.
  EXPECT_EQ(rig->AnimationNames(), (std::vector<std::string>{"blink", "frown", "wave"}));
  EXPECT_TRUE(rig->HasAnimation("wave"));
  EXPECT_FALSE(rig->HasAnimation("idle-adi"));
  // The arm's last key is at 1; the hand's only key is at 0 and does not shorten the animation.
  EXPECT_FLOAT_EQ(rig->FindAnimation("wave")->duration, 1);
}

TEST_F(SkeletonDataTest, ErrorsNameTheFileAndThePath) {
  // These two pieces are valid on their own and carry no outer braces. A case joins them with one
  // faulty part, so the message can only come from that part. The picture is 64 wide: region r
  // ends at 8 and fits, while the case with x = 60 would end at 68.
  const std::string atlas = R"("atlas": "portraits/small.png", "regions": {"r": [0, 0, 8, 8]})";
  const std::string bones = R"("bones": [{"name": "root"}, {"name": "head", "parent": "root"}])";
  struct Case {
    std::string json, error;
  } cases[] = {
      {"{" + atlas + R"(, "bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
       "bones[0].parent: no earlier bone \"b\""},
      {"{" + atlas + R"(, "bones": [{"name": "a"}, {"name": "b"}]})", "bones[1].parent: only the first bone may be the root"},
      {R"({"atlas": "portraits/small.png", "regions": {"r": [60, 0, 8, 8]}, )" + bones + "}",
       "regions.r: region lies outside the atlas picture"},
      {"{" + atlas + ", " + bones + R"(, "slots": [{"name": "s", "bone": "neck"}]})", "slots[0].bone: no bone \"neck\""},
      {"{" + atlas + ", " + bones + R"(, "slots": [{"name": "s", "bone": "head", "attachment": "x"}]})",
       "slots[0].attachment: slot \"s\" has no attachment \"x\" in the skin"},
      {"{" + atlas + ", " + bones + R"(, "slots": [{"name": "s", "bone": "head"}], "skin": {"s": {"x": {"region": "q"}}}})",
       "skin.s.x.region: no region \"q\" in the atlas"},
      {"{" + atlas + ", " + bones + R"(, "slots": [], "animations": {"a": {"bones": {"arm": {}}}}})",
       "animations.a.bones.arm: no bone \"arm\""},
      {"{" + atlas + ", " + bones + R"(, "slots": [], "animations": {"a": {"bones": {"head": {"rotate": [{"time": 1, "value": 0}, {"time": 0.5, "value": 1}]}}}}})",
       "animations.a.bones.head.rotate[1].time: key times must not be negative and must not go back"},
      {"{" + atlas + ", " + bones + R"(, "slots": [], "animations": {"a": {"bones": {"head": {"scale": [{"value": [1, 1], "curve": "bezier"}]}}}}})",
       "animations.a.bones.head.scale[0].curve: expected \"linear\" or \"stepped\", found \"bezier\""},
      {"{" + atlas + ", " + bones + R"(, "slots": [], "animations": {"a": {"bones": {"head": {"rotate": [{"time": 0}]}}}}})",
       "animations.a.bones.head.rotate[0].value: missing"},
      {R"({"atlas": "portraits/none.png", "regions": {}, )" + bones + "}", "atlas: asset \"portraits/none.png\" does not exist"},
      {"{" + atlas + ", " + bones + R"(, "slots": [], "skins": {}})", "skins: unknown field"},
      {"", "not valid JSON: parse error at line 1, column 1: syntax error while parsing value - unexpected end of input; "
           "expected '[', '{', or a literal"},
      {"{" + atlas + R"(, "bones": [{"name": "a")",
       "bones[0].name: not valid JSON: parse error at line 1, column 88: syntax error while parsing object - unexpected end of "
       "input; expected '}'"},
      {"[]", "expected an object, found array"},
      {R"({"regions": {}})", "atlas: missing"},
      {"{" + atlas + R"(, "bones": {"root": {}}})", "bones: expected a non-empty array of bones, found object"},
      {"{" + atlas + R"(, "bones": [{"name": "root", "rotation": 1e39}]})", "bones[0].rotation: number 1e+39 out of range"},
      {"{" + atlas + R"(, "bones": [{"name": "root"}, {"name": "root", "parent": "root"}]})",
       "bones[1].name: a second bone named \"root\""},
      {"{" + atlas + ", " + bones + R"(, "slots": [{"name": "s", "bone": "root"}, {"name": "s", "bone": "head"}]})",
       "slots[1].name: a second slot named \"s\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // The whole message is compared, so a change of wording in the loader, or in the JSON
    // library's parse errors quoted here, has to be repeated in the table.
    EXPECT_EQ(ErrorOf(c.json), "assets/resources/broken.json: " + c.error);
  }
}

TEST_F(SkeletonDataTest, MissingResourceLoadsAsNothingWithAWarning) {
  std::vector<std::string> warnings;
  // Messages of all types are collected, so one extra log line of any kind would break the count
  // below.
  engine::Log::Stream().Add(this, [&](const std::string& m, const std::string&, engine::LogType) { warnings.push_back(m); });
  EXPECT_EQ(engine::Resources::Load<engine::SkeletonData>("nobody_SkeletonData"), nullptr);
  engine::Log::Stream().Remove(this);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("nobody_SkeletonData"), std::string::npos);
}

// The game's nine rigs, by the names the dialogue asks for, each with the six expressions.
class GamePortraits : public GameFixture {
 protected:
  // Replaces the fixture's assets folder with the one in the source tree, so the test reads the
  // game's real files and needs them to be there.
  GamePortraits() { world.assetsDir = std::filesystem::path(ZARN_SOURCE_DIR) / "assets"; }
};

TEST_F(GamePortraits, EveryRigLoadsWithSixExpressionsThatLookDifferent) {
  const char* rigs[] = {"darvikIstade_SkeletonData",  "Lutra_istade_SkeletonData",    "Pimsa_SkeletonData",
                        "eskolIstade_SkeletonData",   "darvikNeshaste_SkeletonData",  "lutra_neshaste_SkeletonData",
                        "eskolNeshaste_SkeletonData", "fendo_SkeletonData",           "Gostel-final_SkeletonData"};
  const char* faces[] = {"idle-adi", "idle-asabani", "idle-narahat", "idle-khande", "idle-tajob", "idle-tars"};
  auto* canvas = Make("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::RectTransform>();
  auto* widget = Make("Portrait", canvas)->AddComponent<engine::SkeletonGraphic>();
  widget->gameObject().AddComponent<engine::RectTransform>();
  // Stops time, so the faces are compared in their first frame and not at some moment of their
  // movement.
  widget->timeScale = 0;
  for (const char* name : rigs) {
    SCOPED_TRACE(name);
    auto rig = engine::Resources::Load<engine::SkeletonData>(name);
    ASSERT_TRUE(rig);
    widget->skeletonDataAsset = rig;
    std::vector<std::vector<engine::PortraitQuad>> poses;
    for (const char* face : faces) {
      EXPECT_TRUE(rig->HasAnimation(face)) << face;
      // Rebuilds from the rig just assigned and clears track 1, so nothing of the previous face or
      // rig stays in the pose.
      widget->Initialize(true);
      widget->GetAnimationState().SetAnimation(1, face, true);
      // The widget applies the new animation during a frame; without one, Quads would still give
      // the pose left by Initialize.
      Frames(1);
      poses.emplace_back();
      widget->Quads(poses.back());
      EXPECT_GE(poses.back().size(), 10u) << face;
    }
    // Two poses are the same only if they have as many quads and each pair, taken in order, agrees
    // in picture and corners. Nothing else in a quad is looked at, so faces that differ in another
    // way alone would count as the same.
    auto same = [](const std::vector<engine::PortraitQuad>& a, const std::vector<engine::PortraitQuad>& b) {
      if (a.size() != b.size()) return false;
      for (size_t i = 0; i < a.size(); ++i)
        if (a[i].uv != b[i].uv || a[i].corners != b[i].corners) return false;
      return true;
    };
    // Starting k after i compares each pair once and no face with itself: 15 pairs for six faces.
    for (size_t i = 0; i < poses.size(); ++i)
      for (size_t k = i + 1; k < poses.size(); ++k) EXPECT_FALSE(same(poses[i], poses[k])) << faces[i] << " vs " << faces[k];
  }
}
