/*
 * Checks the warnings that loading a quest record logs when its fields do not fit together. Each
 * faulty record is written to a temporary assets folder and loaded from there while a log listener
 * collects the warnings, which are then compared with the expected ones in order. The last test
 * loads the game's own dialogues and quests the same way and expects silence.
 */
#include "content/QuestContentCheck.h"

#include <gmock/gmock.h>

#include "platform/core/Log.h"
#include "quests/New_QuestData.h"
#include "support/GameFixture.h"
#include "support/StoryFixture.h"

using ::testing::HasSubstr;
using Q = New_QuestData;

class QuestContentCheckTest : public GameFixture {
 protected:
  // Warning lines logged while `fn` runs.
  template <class F>
  std::vector<std::string> WarningsDuring(F fn) {
    std::vector<std::string> lines;
    // The fixture's address is the key for both adding and removing the listener. It must be
    // removed before returning, because the callback writes to the local list.
    engine::Log::Stream().Add(this, [&](const std::string& m, const std::string&, engine::LogType t) {
      if (t == engine::LogType::Warning) lines.push_back(m);
    });
    fn();
    engine::Log::Stream().Remove(this);
    return lines;
  }
  std::filesystem::path Bad() { return dir / "assets"; }
};

TEST_F(QuestContentCheckTest, ContentCheckWarnsOfWhatTheCodeDoesNotRepair) {
  // One valid dialogue that the records below can name wherever a list has to be non-empty.
  story::Write(Bad() / "dialogues/one.json", R"({"dialogueDetails": [{"dialogueText": "بله"}]})");
  // Warnings are listed in the order they are logged, without the file path; an empty list means
  // the record must load silently.
  struct Case {
    std::string record;
    std::vector<std::string> warnings;
  } cases[] = {
      {R"({"afterBuyDialogues": ["dialogues/one.json"]})", {}},
      {R"({"spawnCharacters": ["cast/Walker.json", "cast/Walker.json"], "spawnPoints": [[0,0,0]],
           "rotationSpawnPoints": [[0,0,0], [0,0,0]], "isOnlyDialogue": true, "beforeBuyDialogues": ["dialogues/one.json"]})",
       {": spawnPoints: 1 entries for the 2 of spawnCharacters; the quest starts with no cast members"}},
      {R"({"charactersBetweenDialogues": ["cast/Walker.json"], "charactersBetweenSpawnPoints": [[0,0,0]],
           "charactersBetweenGoPoint": [[0,0,0]], "isOnlyDialogue": true, "beforeBuyDialogues": ["dialogues/one.json"]})",
       {": charactersBetweenRotationPoints: 0 entries, charactersBetweenDialogues has 1; the mid-dialogue cast is "
        "skipped"}},
      {R"({"isOnlyDialogue": true})", {": beforeBuyDialogues: empty, but isOnlyDialogue plays it"}},
      {R"({"isAtHome_Yard": true, "isAtHome_Inner": true, "yardDialogues": ["dialogues/one.json"]})",
       {": innerDialogues: empty, but isAtHome_Inner plays it"}},
      {R"({"isRingingAfterBuy": true, "coinRequirement": 10, "dontHaveEnoughCoinDialogues": ["dialogues/one.json"]})",
       {": afterBuyDialogues: empty, but isRingingAfterBuy plays it; acceptance moves straight to the next quest"}},
      {R"({"coinRequirement": 10, "afterBuyDialogues": ["dialogues/one.json"]})",
       {": dontHaveEnoughCoinDialogues: empty, but a quest with a price plays it; short of coins the shop panel "
        "opens"}},
  };
  // The spawning records name cast/Walker.json, which is looked up under the temporary folder, so
  // it has to be there before they load.
  std::filesystem::copy(story::Dir() / "cast", Bad() / "cast");
  int n = 0;
  for (const auto& c : cases) {
    std::string name = "quests/w" + std::to_string(n++) + ".json";
    story::Write(Bad() / name, c.record);
    auto lines = WarningsDuring([&] { story::Load<Q>(name, Bad()); });
    // A mismatch stops the test here, since the loop below uses the same index for both lists.
    ASSERT_EQ(lines.size(), c.warnings.size()) << c.record << (lines.empty() ? "" : "\n" + lines[0]);
    // Path and message are matched as one piece, such as "assets/quests/w1.json: spawnPoints: 1
    // entries", so a warning that names the wrong file fails.
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_THAT(lines[i], HasSubstr("assets/" + name + c.warnings[i]));
  }
  EXPECT_TRUE(WarningsDuring([] { story::Load<Q>("quests/cast.json"); }).empty());
}

// The game's own story: every record and dialogue asset loads, and no record draws a warning.
TEST_F(QuestContentCheckTest, TheStoryInTheAssetsIsClean) {
  auto assets = std::filesystem::path(ZARN_SOURCE_DIR) / "assets";
  auto each = [&](const char* folder, auto load) {
    if (!std::filesystem::exists(assets / folder)) return;
    for (const auto& f : std::filesystem::directory_iterator(assets / folder))
      if (f.path().extension() == ".json") load(std::string(folder) + "/" + f.path().filename().string());
  };
  each("dialogues", [&](const std::string& file) { EXPECT_NO_THROW(story::Load<Bexo_DialogueData>(file, assets)); });
  each("quests", [&](const std::string& file) {
    // The inner check catches a throwing load, so a broken record is reported under its file name
    // and the remaining files are still read.
    EXPECT_THAT(WarningsDuring([&] { EXPECT_NO_THROW(story::Load<Q>(file, assets)); }), ::testing::IsEmpty()) << file;
  });
}
