// The canonical form: the committed content is in it, and a verbose hand edit is rewritten into it.
#include <fstream>
#include <sstream>

#include "platform/content/ContentFormat.h"
#include "support/GameFixture.h"

namespace {

std::string Contents(const std::filesystem::path& file) {
  // Opened as binary so that line ends are compared as they are stored, not as the platform
  // translates them.
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ContentFormatTest : public GameFixture {
 protected:
  // Writes the text to a file and gives back the canonical text that Format returns; the tests
  // compare that and do not read the file again.
  std::string Format(const std::string& relative, const std::string& json) {
    auto assets = dir / "assets";
    std::filesystem::create_directories((assets / relative).parent_path());
    std::ofstream(assets / relative) << json;
    return engine::ContentFormat::Format(assets / relative, assets);
  }
};

TEST_F(ContentFormatTest, CommittedContentIsInCanonicalForm) {
  auto assets = std::filesystem::path(ZARN_SOURCE_DIR) / "assets";
  auto files = engine::ContentFormat::Files(assets);
  // Without these known names, a file list that came back empty would let the loop below pass with
  // nothing compared.
  for (const char* known : {"build.json", "scenes/Menu.json", "templates/PhoneKey.json", "audio/Main.mixer.json"})
    EXPECT_NE(std::find(files.begin(), files.end(), assets / known), files.end()) << known;
  for (const auto& file : files)
    EXPECT_EQ(engine::ContentFormat::Format(file, assets), Contents(file)) << file << ": run scripts/format-scenes";
}

TEST_F(ContentFormatTest, VerboseSceneBecomesCompactAndNamed) {
  // The input has its keys out of order, enumerations as numbers and many fields at their default
  // values, to show what the canonical form does with them.
  std::string canonical = Format("scenes/S.json", R"({"objects": [
    {"components": [{"type": "Renderer", "shape": 4, "castShadow": false, "color": [1, 1, 1, 1]},
                    {"type": "Text", "alignment": 2, "fontSize": 28.0, "text": "a"}],
     "active": true, "tag": "Untagged", "scale": [1, 1, 1], "rotation": [0, 0, 0], "position": [
       0.5,
       0,
       0
     ], "name": "A", "parent": null},
    {"name": "K", "template": "templates/T.json", "active": true, "components": [{"type": "Text", "fontSize": 28}]}]})");
  // Shape 4 becomes Plane and alignment 2 becomes Right. In A the defaults go, among them the
  // white color and the font size 28. In K the same font size and the active flag stay, since on a
  // template instance they are set over the template's own values and dropping them could change
  // the result.
  EXPECT_EQ(canonical, R"({
  "objects": [
    {
      "name": "A",
      "position": [0.5, 0, 0],
      "components": [
        {"type": "Renderer", "shape": "Plane"},
        {"type": "Text", "text": "a", "alignment": "Right"}
      ]
    },
    {
      "template": "templates/T.json",
      "name": "K",
      "active": true,
      "components": [{"type": "Text", "fontSize": 28}]
    }
  ]
}
)");
  // Formatting canonical text again must change nothing, or the test of the committed content
  // could fail on a file that was just formatted.
  EXPECT_EQ(Format("scenes/S.json", canonical), canonical);
}

TEST_F(ContentFormatTest, FaultsNameTheFileAndField) {
  struct Case {
    const char* json;
    const char* error;
  };
  for (const auto& c : std::vector<Case>{
           {R"({"objects": [{"name": "A", "components": [{"type": "Text", "alignment": "Up"}]}]})",
            R"(assets/scenes/S.json: objects[0].components[0].alignment: unknown name "Up"; valid: Left, Center, Right)"},
           {R"({"objects": [{"name": "A", "colour": 1}]})", "assets/scenes/S.json: objects[0].colour: unknown field"},
           {R"({"objects": [], "lights": []})", "assets/scenes/S.json: lights: unknown field"},
       }) {
    // Stays empty when nothing is thrown, so a fault that goes unnoticed fails the comparison
    // below.
    std::string error;
    try {
      Format("scenes/S.json", c.json);
    } catch (const engine::ContentError& e) {
      error = e.what();
    }
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
