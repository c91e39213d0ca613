/*
 * Loads quest records from JSON, first good ones from the fixture story and then broken ones
 * written into a separate assets folder. The good records show how fields are converted and that
 * assets are shared through a cache. The broken ones show that a load throws a ContentError whose
 * text names the file at fault and the JSON path inside it.
 */
#include "quests/New_QuestData.h"

#include <gmock/gmock.h>

#include "platform/content/ContentError.h"
#include "support/GameFixture.h"
#include "support/StoryFixture.h"

using ::testing::HasSubstr;
using Q = New_QuestData;

class New_QuestDataTest : public GameFixture {
 protected:
  // An asset root under the fixture's own directory, so broken files never mix with the fixture
  // story's.
  std::filesystem::path Bad() { return dir / "assets"; }
  std::string LoadError(const std::string& relative) {
    try {
      story::Load<Q>(relative, Bad());
    } catch (const engine::ContentError& e) {
      return e.what();
    }
    // An empty string means the load succeeded; it contains none of the expected texts, so the
    // case then fails.
    return "";
  }
};

TEST_F(New_QuestDataTest, RecordReadsEveryKindOfFieldAndSharesItsDialogues) {
  auto plain = story::Load<Q>("quests/plain.json");
  EXPECT_EQ(plain->questActivateButton, Q::QuestType::Buy);
  EXPECT_EQ(plain->questName, "نان تازه");
  EXPECT_EQ(plain->coinRequirement, 50);
  EXPECT_EQ(plain->coinAfter_ADS, 30);
  ASSERT_TRUE(plain->questSprite);
  EXPECT_EQ(plain->questRotation, (engine::Vector3{0, 90, 0}));
  EXPECT_FALSE(plain->isOnlyDialogue);
  // An ASSERT rather than an EXPECT, since the next lines index into the list.
  ASSERT_EQ(plain->afterBuyDialogues.size(), 2u);
  // One copy of each dialogue asset, whoever refers to it.
  EXPECT_EQ(plain->afterBuyDialogues[0], plain->beforeBuyDialogues[0]);
  EXPECT_EQ(plain->afterBuyDialogues[1], plain->dontHaveEnoughCoinDialogues[0]);
  // A second load of the same path returns the same object, not an equal copy.
  EXPECT_EQ(story::Load<Q>("quests/plain.json"), plain);

  auto cast = story::Load<Q>("quests/cast.json");
  EXPECT_EQ(cast->questActivateButton, Q::QuestType::Speak);
  // The file's rotation is compared as a quaternion here, while questRotation above stays three
  // plain angles.
  EXPECT_EQ(cast->questSpawnPoint_playerRotation, engine::Quaternion::Euler(0, 180, 0));
  EXPECT_EQ(cast->yard_DisabledCharacterIndex, (std::vector<int>{0, 2}));
  ASSERT_EQ(cast->spawnCharacters.size(), 2u);
  EXPECT_EQ(cast->spawnCharacters[0], cast->spawnCharacters[1]);
  EXPECT_EQ(cast->movePoints[1], (engine::Vector3{5, 0, 10}));
  ASSERT_EQ(cast->beforeBuyDialogues.size(), 3u);
  // An empty entry keeps its place as null, so the entry after it does not move up and the size
  // stays 3.
  EXPECT_EQ(cast->beforeBuyDialogues[1], nullptr);
}

TEST_F(New_QuestDataTest, BadContentStopsTheLoadNamingFileAndPath) {
  // The fault sits in the second detail, so the reported path must say [1]. The records that refer
  // to these two files are themselves valid, and the error must name the dialogue file instead.
  story::Write(Bad() / "dialogues/bad_enum.json", R"({"dialogueDetails": [{}, {"faceState": "Sleepy"}]})");
  story::Write(Bad() / "dialogues/no_clip.json", R"({"dialogueDetails": [{"dialogueClip": "audio/none.wav"}]})");
  struct Case {
    std::string record;
    std::string file;   // the file at fault; empty: the record itself
    std::string error;  // the JSON path in that file and what is wrong
  } cases[] = {
      {R"({"coinRequirement": "50"})", "", "coinRequirement: expected an integer, found string"},
      {R"({"questActivateButton": "Jump"})", "",
       "questActivateButton: unknown name \"Jump\"; valid: None, Enter, Buy, Investigate, Speak"},
      {R"({"questActivateButton": 9})", "",
       "questActivateButton: 9 is not a value; valid: 0 (None), 1 (Enter), 2 (Buy), 3 (Investigate), 4 (Speak)"},
      {R"({"questPos": [1, 2]})", "", "questPos: expected an array of 3 numbers"},
      {R"({"afterBuyDialogues": ["dialogues/missing.json"]})", "",
       "afterBuyDialogues[0]: asset \"dialogues/missing.json\" does not exist"},
      {R"({"afterBuyDialogues": ["dialogues/bad_enum.json"]})", "assets/dialogues/bad_enum.json",
       "dialogueDetails[1].faceState: unknown name \"Sleepy\"; valid: Idle, Asabani, Narahat, Khoshhal, Tajob, Tars"},
      {R"({"innerDialogues": ["dialogues/no_clip.json"]})", "assets/dialogues/no_clip.json",
       "dialogueDetails[0].dialogueClip: asset \"audio/none.wav\" does not exist"},
      {R"({"isRinging": 1})", "", "isRinging: expected true or false"},
      {R"({"questNmae": "x"})", "", "questNmae: unknown field"},
      {R"({"spawnCharacters": ["cast/Prop.json"]})", "",
       "spawnCharacters[0]: the template's root has no Bexo_CharacterBehaviour"},
      {"", "", "not valid JSON: parse error at line 1, column 1"},
      {R"({"questName": "نان", "coinRequirement": 5)", "", "coinRequirement: not valid JSON: parse error at line 1, column 45"},
      {"[]", "", "expected an object, found array"},
      {R"({"questName": ["نان"]})", "", "questName: expected"},
      {R"({"coinRequirement": 10000000000})", "", "coinRequirement: integer 10000000000 out of range"},
      {R"({"coinAfter_ADS": 5.5})", "", "coinAfter_ADS: expected an integer, found number"},
      {R"({"questPos": [0, 1e39, 0]})", "", "questPos[1]: number 1e+39 out of range"},
      {R"({"beforeBuyDialogues": "dialogues/greeting.json"})", "", "beforeBuyDialogues: expected an array"},
      {R"({"yardDialogues": ["/etc/passwd"]})", "", "yardDialogues[0]: asset path \"/etc/passwd\" is absolute"},
      {R"({"questSprite": "sprites/none.png"})", "", "questSprite: asset \"sprites/none.png\" does not exist"},
  };
  // With the templates present, "cast/Prop.json" is found and fails for its missing component
  // rather than as a missing file.
  std::filesystem::copy(story::Dir() / "cast", Bad() / "cast");
  int n = 0;
  for (const auto& c : cases) {
    // A fresh file name each time: the cache keeps what loaded.
    std::string name = "quests/q" + std::to_string(n++) + ".json";
    story::Write(Bad() / name, c.record);
    std::string error = LoadError(name);
    // A case with no file of its own expects the record's name: the first one must mention
    // "assets/quests/q0.json".
    EXPECT_THAT(error, HasSubstr(c.file.empty() ? "assets/" + name : c.file)) << c.record;
    // Columns in parse errors count bytes. In the cut-off record the three Persian letters take
    // two bytes each, so its text is 44 bytes long and the error is at column 45; counting letters
    // would give 42.
    EXPECT_THAT(error, HasSubstr(c.error)) << c.record;
  }
  // A missing top-level record has no JSON path to name, so the error uses "ref" in its place.
  EXPECT_THAT(LoadError("quests/absent.json"), HasSubstr("ref: asset \"quests/absent.json\" does not exist"));
}
