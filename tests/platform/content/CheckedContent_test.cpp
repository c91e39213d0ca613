// A start skips the content check only for the very content and program a check passed for.
#include "platform/content/CheckedContent.h"

#include <fstream>
#include <functional>
#include <limits>

#include "platform/content/AssetFiles.h"
#include "platform/content/BuildList.h"
#include "platform/content/ContentError.h"
#include "support/GameFixture.h"

namespace {

namespace fs = std::filesystem;

const char* kBrokenSecond = R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})";

class Checked : public GameFixture {
 protected:
  // Content whose second scene is at fault, so whether a start checks shows in what it reports.
  fs::path Assets(const std::string& name, const char* second) {
    // A folder of its own for each name keeps the content and records of the cases in one test
    // apart.
    auto assets = dir / name / "assets";
    fs::create_directories(assets / "scenes");
    fs::create_directories(assets / "sounds");
    std::ofstream(assets / "build.json") << R"({"scenes": ["First", "Second"]})";
    std::ofstream(assets / "scenes" / "First.json") << R"({"objects": []})";
    std::ofstream(assets / "scenes" / "Second.json") << second;
    // The last test starts without a fault while these bytes are in place, so the check does not
    // object to what a sound file holds.
    std::ofstream(assets / "sounds" / "step.ogg") << "not json";
    return assets;
  }
  fs::path Data(const std::string& name) {
    fs::create_directories(dir / name / "data");
    return dir / name / "data";
  }
  // The start's fault, empty when it has none.
  static std::string Start(const fs::path& assets, const fs::path& data) {
    try {
      // Load gives the scene list even for broken content when a record vouches for it, so an
      // empty return from here means the check was skipped.
      EXPECT_EQ(engine::BuildList::Load(assets, data), (std::vector<std::string>{"First", "Second"}));
    } catch (const engine::ContentError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(Checked, OnlyTheSameContentAndProgramSkipTheCheck) {
  struct Case {
    const char* what;
    std::optional<std::string> recordedBy;  // the program the record is forged for
    // Runs between the recording and the start, so it alters what the record was made for, or the
    // record itself.
    std::function<void(const fs::path& assets, const fs::path& data)> change;
    bool checks;
  };
  auto write = [](const fs::path& file, const char* text) { std::ofstream(file) << text; };
  const std::vector<Case> cases = {
      {"nothing changed", engine::CheckedContent::Program(), [](auto&, auto&) {}, false},
      {"a JSON byte, with its size and modification time put back", engine::CheckedContent::Program(),
       [&](const fs::path& assets, auto&) {
         // Both texts are 15 bytes long: the space after the colon moves to before the closing
         // brace. With the time put back as well, nothing but the bytes themselves can give the
         // change away.
         auto file = assets / "scenes" / "First.json";
         auto time = fs::last_write_time(file);
         write(file, R"({"objects":[] })");
         fs::last_write_time(file, time);
       },
       true},
      {"a file touched", engine::CheckedContent::Program(),
       [](const fs::path& assets, auto&) {
         auto file = assets / "sounds" / "step.ogg";
         // The bytes and the size of the sound stay as they were; a newer time alone must be
         // enough to check again.
         fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(1));
       },
       true},
      {"a file added", engine::CheckedContent::Program(),
       [&](const fs::path& assets, auto&) { write(assets / "sounds" / "door.ogg", ""); }, true},
      {"a file removed", engine::CheckedContent::Program(),
       [](const fs::path& assets, auto&) { fs::remove(assets / "sounds" / "step.ogg"); }, true},
      {"another program", "1 2.000000003", [](auto&, auto&) {}, true},
      {"a record cut short", engine::CheckedContent::Program(),
       [](auto&, const fs::path& data) { fs::resize_file(data / "content-checked", 10); }, true},
      {"a record of something else", engine::CheckedContent::Program(),
       [&](auto&, const fs::path& data) { write(data / "content-checked", "checked\n"); }, true},
      {"no data folder", engine::CheckedContent::Program(), [](auto&, const fs::path& data) { fs::remove_all(data); },
       true},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    auto assets = Assets(std::to_string(i), kBrokenSecond);
    auto data = Data(std::to_string(i));
    // Recorded directly, without a check, so that a record exists for content known to be broken.
    // A start that believes the record stays silent, and one that checks finds the fault.
    engine::CheckedContent(assets, data, c.recordedBy).Record();
    c.change(assets, data);
    std::string fault = Start(assets, data);
    EXPECT_EQ(!fault.empty(), c.checks) << c.what << ": " << fault;
    if (c.checks) {
      // The index counts from 0 in the list of build.json, so scenes[1] is Second, the scene at
      // fault.
      EXPECT_NE(fault.find("scenes[1]: assets/scenes/Second.json: "), std::string::npos) << c.what;
    }
  }
}

TEST_F(Checked, NoRecordWithoutAProgramAFolderOrContentOnTheFileSystem) {
  auto assets = Assets("a", kBrokenSecond);
  auto data = Data("a");
  engine::CheckedContent(assets, data).Record();
  // The record just written is for this very content, so the absent program alone makes the answer
  // false.
  EXPECT_FALSE(engine::CheckedContent(assets, data, std::nullopt).Passed());
  // With an empty data path there is no folder to find the record in, so the content is checked
  // and the fault shows.
  EXPECT_NE(Start(assets, {}), "");
  // Content read from a package, as on a phone.
  engine::AssetFiles::Source package;
  package.read = [](const fs::path& file) {
    // Hands back the bytes of the same files, so the content is equal and just the way it is read
    // differs.
    return engine::AssetFiles::ReadRange(file, 0, std::numeric_limits<size_t>::max());
  };
  engine::AssetFiles::Route(package);
  EXPECT_NE(Start(assets, data), "");
  // The route outlives the calls that use it, so it is put back here. The record from the start of
  // the test then counts again, and the broken scene passes unreported.
  engine::AssetFiles::Route({});
  EXPECT_EQ(Start(assets, data), "");
}

TEST_F(Checked, APassingCheckIsRecordedAndAFailingOneIsNot) {
  auto assets = Assets("a", kBrokenSecond);
  auto data = Data("a");
  EXPECT_NE(Start(assets, data), "");
  // A record left by a failed check would make the next start skip it and hide the fault.
  EXPECT_TRUE(fs::is_empty(data));
  std::ofstream(assets / "scenes" / "Second.json") << R"({"objects": []})";
  EXPECT_EQ(Start(assets, data), "");
  EXPECT_TRUE(engine::CheckedContent(assets, data).Passed());
  // The record alone, no temporary file beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1);
  // The record for the good content is still in the data folder, but the scene no longer matches
  // it, so the fault must show again.
  std::ofstream(assets / "scenes" / "Second.json") << kBrokenSecond;
  EXPECT_NE(Start(assets, data), "");
}

}  // namespace
