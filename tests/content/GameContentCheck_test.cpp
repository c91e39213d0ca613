// The whole-content check on the real assets (clean) and on a town whose quest list breaks the story
// (tests/fixtures/contract): every breach and the record warning reported, not only the first.
#include <fstream>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "content/GameContentCheck.h"
#include "support/GameFixture.h"

namespace {

namespace fs = std::filesystem;
const fs::path kAssets = fs::path(ZARN_SOURCE_DIR) / "assets";

// The real assets with the town's quest list taken from the fixture; the fixture's records are under contract/.
fs::path BrokenAssets(const fs::path& dir) {
  const fs::path out = dir / "assets";
  // Clears what an earlier call left. remove_all deletes symbolic links without following them, so
  // the real assets behind them stay.
  fs::remove_all(out);
  fs::create_directories(out / "scenes");
  for (auto& e : fs::directory_iterator(kAssets))
    if (e.path().filename() != "scenes") fs::create_directory_symlink(e.path(), out / e.path().filename());
  // Gameplay.json must not be linked: writing the changed town through a link would overwrite the
  // real scene.
  for (auto& e : fs::directory_iterator(kAssets / "scenes"))
    if (e.path().filename() != "Gameplay.json") fs::create_symlink(e.path(), out / "scenes" / e.path().filename());
  fs::create_directory_symlink(fs::path(ZARN_SOURCE_DIR) / "tests/fixtures/contract", out / "contract");
  auto town = nlohmann::json::parse(std::ifstream(kAssets / "scenes/Gameplay.json"));
  auto list = nlohmann::json::parse(std::ifstream(out / "contract/quests.json"));
  for (auto& object : town["objects"])
    if (object.contains("components"))
      for (auto& c : object["components"])
        if (c["type"] == "New_QuestManager") c["quests"] = list;
  // The temporary stream closes with this statement, so the check that follows reads a complete
  // scene.
  std::ofstream(out / "scenes/Gameplay.json") << town.dump(1);
  return out;
}

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using GameContentCheckTest = GameFixture;

TEST_F(GameContentCheckTest, TheRealAssetsAreClean) {
  auto report = engine::ContentCheck::Run(kAssets, GameContentCheck::Run);
  EXPECT_THAT(report.errors, ::testing::IsEmpty());
  EXPECT_THAT(report.warnings, ::testing::IsEmpty());
}

TEST_F(GameContentCheckTest, ABrokenQuestListIsReportedBreachByBreach) {
  auto report = engine::ContentCheck::Run(BrokenAssets(dir), GameContentCheck::Run);
  // Ties each expected error to the scene and the field holding the quest list, so the same words
  // reported elsewhere would not count.
  const auto at = HasSubstr("assets/scenes/Gameplay.json: New_QuestManager.quests: ");
  EXPECT_THAT(report.errors, Contains(AllOf(at, HasSubstr("quest 10: leads through the black page to the Zarn yard"))));
  EXPECT_THAT(report.errors, Contains(AllOf(at, HasSubstr("quest 10: the first visit of the Zarn yard plays its yardDialogues"))));
  EXPECT_THAT(report.errors, Contains(AllOf(at, HasSubstr("the list holds 23 quests; with 2 inner marks it must hold 24"))));
  EXPECT_THAT(report.warnings, Contains(AllOf(HasSubstr("contract/quests/10_an_errand.json: dontHaveEnoughCoinDialogues"))));
  // Together with the three matches above, this shows that nothing else is reported as an error;
  // the record's missing dialogue counts as a warning only.
  EXPECT_EQ(report.errors.size(), 3u);
}

TEST_F(GameContentCheckTest, EveryFaultyFileIsReportedNotOnlyTheFirst) {
  const fs::path out = BrokenAssets(dir);
  // In the copy, dialogues is a link to the real folder, and remove deletes just that link. A real
  // directory with one link per file takes its place, so the faulty files below land in the copy
  // and not among the game's assets.
  fs::remove(out / "dialogues");
  fs::create_directories(out / "dialogues");
  for (auto& e : fs::directory_iterator(kAssets / "dialogues")) fs::create_symlink(e.path(), out / "dialogues" / e.path().filename());
  // The two files fail in different ways: this one is valid JSON naming an unknown character, the
  // next does not parse at all. Both must appear, so neither failure may end the check early.
  std::ofstream(out / "dialogues/a_bad.json") << R"({"dialogueDetails": [{"character": "Nobody"}]})";
  std::ofstream(out / "dialogues/b_bad.json") << "{";
  auto report = engine::ContentCheck::Run(out, GameContentCheck::Run);
  EXPECT_THAT(report.errors, Contains(HasSubstr("dialogues/a_bad.json: dialogueDetails[0].character")));
  EXPECT_THAT(report.errors, Contains(HasSubstr("dialogues/b_bad.json")));
}

}  // namespace
