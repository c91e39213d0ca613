// Broken content stops the real game before its first frame: the error names the file and the field, on one
// line; the exit is non-zero and no scene is loaded.
#include <gtest/gtest.h>

#include "StoryRun.h"
#include "ZarnRun.h"

using scenario::RunZarn;

namespace {

// One way to break the content, with the message it must give. The test runs the game once for
// each.
struct Fault {
  const char* what;
  std::vector<std::pair<std::string, std::string>> files;  // path under assets -> new text; empty text removes it
  // Without the "zarn: " in front and the line break at the end, which the test adds when it
  // compares.
  std::string error;
};

// Puts 13 characters before the first object, and the columns in expected parse errors count them:
// in the name that is not UTF-8, the byte \xC0 is character 25 of the text. Changing the wrapper,
// even by a space, moves such columns.
std::string SceneText(const std::string& objects) { return R"({"objects": [)" + objects + "]}"; }


// A copy of the real content with some files replaced.
std::filesystem::path Assets(const std::filesystem::path& dir, const Fault& fault) {
  // The copy goes inside the run's own folder, so the source content is never changed. Copying
  // without an overwrite option throws on a file that already exists, so each call needs a fresh
  // `dir`.
  auto assets = dir / "assets";
  std::filesystem::copy(std::filesystem::path(ZARN_SOURCE_DIR) / "assets", assets, std::filesystem::copy_options::recursive);
  for (const auto& [file, text] : fault.files) {
    // Since empty text means removal, a blank file has to be written as a single space, as the
    // "empty scene file" case does. Writing replaces the old text entirely, and the temporary
    // stream closes at the end of the statement, so the file is complete before the game starts.
    if (text.empty()) std::filesystem::remove(assets / file);
    else std::ofstream(assets / file) << text;
  }
  return assets;
}

TEST(ContentFaults, StopTheRunBeforeTheFirstFrameNamingFileAndField) {
  // An error reads as a trail from the build list through its entry and the scene file to the
  // field. Gameplay is entry 2 of the real build list, counted from 0, so reordering that list
  // changes this prefix.
  const std::string gameplay = "assets/build.json: scenes[2]: assets/scenes/Gameplay.json: ";
  // The numbers sit just past a limit: 1e400 is beyond a double, 18446744073709551615 is 2^64 - 1
  // and would turn into -1 if wrapped, and 4294967301 is 2^32 + 5 and would pass as 5 coins in 32
  // bits. Text cut short fails one column past its end: 57 characters give column 58. Where the
  // real scenes are kept, indices such as objects[7], objects[74] and objects[75] are positions in
  // them, so adding an object ahead of those means updating the expected text here.
  const std::vector<Fault> faults = {
      {"broken Menu",
       {{"scenes/Menu.json", SceneText(R"({"name": "A", "components": [{"type": "Text", "alignment": "Rigth"}]})")}},
       R"(assets/build.json: scenes[1]: assets/scenes/Menu.json: objects[0].components[0].alignment: unknown name "Rigth"; valid: Left, Center, Right)"},
      {"broken Gameplay",
       {{"scenes/Gameplay.json", SceneText(R"({"name": "A", "components": [{"type": "Nope"}]})")}},
       gameplay + R"(objects[0].components[0].type: unknown component "Nope")"},
      {"number too large for a double",
       {{"scenes/Gameplay.json", SceneText(R"({"name": "A", "position": [0, 1e400, 0]})")}},
       gameplay + "objects[0].position[1]: not valid JSON: number overflow parsing '1e400'"},
      {"integer past 2^63",
       {{"scenes/Gameplay.json", SceneText(R"({"name": "A", "components": [{"type": "Text", "alignment": 18446744073709551615}]})")}},
       gameplay + "objects[0].components[0].alignment: integer 18446744073709551615 out of range -2147483648..2147483647"},
      {"int argument past its type",
       {{"scenes/Gameplay.json",
         SceneText(R"({"name": "P", "components": [{"type": "CoinManager"}]},
                  {"name": "B", "components": [{"type": "Button", "onClick": [
                    {"target": "P", "component": "CoinManager", "method": "IncreaseCoin", "arg": 4294967301}]}]})")}},
       gameplay + "objects[1].components[0].onClick[0].arg: integer 4294967301 out of range -2147483648..2147483647"},
      {"enumeration number that names nothing",
       {{"scenes/Gameplay.json", SceneText(R"({"name": "A", "components": [{"type": "Renderer", "shape": 9}]})")}},
       gameplay + "objects[0].components[0].shape: 9 is not a value; valid: 0 (Box), 1 (Sphere), 2 (Capsule), 3 (Cylinder), "
                  "4 (Plane), 5 (Cone), 6 (Roof)"},
      {"unknown top-level key of a scene",
       {{"scenes/Gameplay.json", R"({"objects": [], "lights": []})"}},
       gameplay + "lights: unknown field"},
      {"unknown top-level key of the build list",
       {{"build.json", R"({"scenes": ["Startup"], "start": 0})"}},
       "assets/build.json: start: unknown field"},
      {"build list names a missing scene",
       {{"build.json", R"({"scenes": ["Startup", "Menu", "Shop"]})"}},
       "assets/build.json: scenes[2]: assets/scenes/Shop.json: no such scene file"},
      {"build list repeats a scene",
       {{"build.json", R"({"scenes": ["Startup", "Menu", "Menu"]})"}},
       R"(assets/build.json: scenes[2]: scene "Menu" is listed twice)"},
      {"no build list", {{"build.json", ""}}, "assets/build.json: no build list: it names the scenes of the build"},
      {"scene name leaving the scenes folder",
       {{"build.json", R"({"scenes": ["Startup", "../build"]})"}},
       R"(assets/build.json: scenes[1]: scene "../build": a scene name is a file name in assets/scenes, without folders or "..")"},
      {"absolute asset path",
       {{"scenes/Gameplay.json", SceneText(R"({"name": "A", "components": [{"type": "Image", "sprite": "/etc/hostname"}]})")}},
       gameplay + R"(objects[0].components[0].sprite: asset path "/etc/hostname" is absolute; paths are relative to the assets folder)"},
      {"asset path leaving the assets folder",
       {{"scenes/Gameplay.json", SceneText(R"({"name": "A", "components": [{"type": "Image", "sprite": "sprites/../../build.json"}]})")}},
       gameplay + R"(objects[0].components[0].sprite: asset path "sprites/../../build.json" leaves the assets folder)"},
      {"broken asset, named at the field that refers to it",
       {{"audio/Main.mixer.json", R"({"parameters": {"MusicVolume": "loud"}})"}},
       "assets/build.json: scenes[0]: assets/scenes/Startup.json: objects[7].components[0].mixer: assets/audio/Main.mixer.json: "
       "parameters.MusicVolume: expected a number, found string"},
      {"line break in a name",
       {{"scenes/Gameplay.json", SceneText(R"({"name": "A", "col\nour": 1})")}},
       gameplay + R"(objects[0].col\nour: unknown field)"},
      {"empty scene file", {{"scenes/Menu.json", " "}},
       "assets/build.json: scenes[1]: assets/scenes/Menu.json: not valid JSON: parse error at line 1, column 2: syntax error "
       "while parsing value - unexpected end of input; expected '[', '{', or a literal"},
      {"scene cut short", {{"scenes/Gameplay.json", R"({"objects": [{"name": "A", "components": [{"type": "Text")"}},
       gameplay + "objects[0].components[0].type: not valid JSON: parse error at line 1, column 58: syntax error while parsing "
                  "object - unexpected end of input; expected '}'"},
      {"scene that is a list", {{"scenes/Gameplay.json", "[]"}}, gameplay + R"(expected an object with "objects", found array)"},
      {"objects that are not a list", {{"scenes/Gameplay.json", R"({"objects": {}})"}},
       gameplay + "objects: expected an array of objects, found object"},
      {"object without a name", {{"scenes/Gameplay.json", SceneText(R"({"tag": "Player"})")}}, gameplay + "objects[0].name: missing"},
      {"name that is not UTF-8", {{"scenes/Gameplay.json", SceneText("{\"name\": \"A\xC0\xAF\"}")}},
       gameplay + "objects[0].name: not valid JSON: parse error at line 1, column 25: syntax error while parsing value - "
                  "invalid string: ill-formed UTF-8 byte; last read: '\"A\xC0'"},
      {"deeply nested value",
       {{"scenes/Gameplay.json", SceneText(R"({"name": "A", "position": )" + std::string(100000, '[') + std::string(100000, ']') + "}")}},
       gameplay + "objects[0].position: expected an array of 3 numbers, found array"},
      {"two objects with one id",
       {{"scenes/Gameplay.json", SceneText(R"({"name": "A", "id": "x"}, {"name": "B", "id": "x"})")}},
       gameplay + R"(objects[1].id: duplicate object id "x")"},
      {"quest record with an unknown button",
       {{"quests/01_at_the_door.json", R"({"questActivateButton": "Jump"})"}},
       gameplay + "objects[74].components[0].quests[1]: assets/quests/01_at_the_door.json: questActivateButton: unknown name "
                  "\"Jump\"; valid: None, Enter, Buy, Investigate, Speak"},
      {"dialogue cut short", {{"dialogues/intro_breakfast.json", R"({"dialogueDetails": [)"}},
       gameplay + "objects[75].components[0].firstDialogue[0]: assets/dialogues/intro_breakfast.json: dialogueDetails[0]: not "
                  "valid JSON: parse error at line 1, column 22: syntax error while parsing value - unexpected end of input; "
                  "expected '[', '{', or a literal"},
  };
  for (const Fault& fault : faults) {
    auto dir = scenario::TempDir("fault");
    // A save from quest 3 gives the run something to damage; without it the byte comparison below
    // would have nothing to protect.
    scenario::SeedAt(dir, 3);
    const std::string saved = scenario::FileBytes(dir / "data/settings.db");
    // The content is copied afresh for each fault, so one fault cannot hide or cause another. One
    // second of game time is enough, as the run should end before any of it passes.
    auto run = RunZarn(dir, 1, "", "", Assets(dir, fault));
    EXPECT_EQ(run.exitCode, 1) << fault.what;
    // Equality with the full output also proves that the message is a single line, which matters
    // for the name holding a line break: it must be printed as \n in two characters.
    EXPECT_EQ(run.output, "zarn: " + fault.error + "\n") << fault.what;
    // Many of the faults are in Gameplay, the third scene of the list, yet not even Startup may
    // load: the scenes have to be checked before the first one opens, not when the player reaches
    // them.
    EXPECT_TRUE(run.Find("scene_load").empty()) << fault.what;
    EXPECT_EQ(scenario::FileBytes(dir / "data/settings.db"), saved) << fault.what;
  }
}

TEST(ContentFaults, AssetPathThatNormalisesInsideTheFolderLoads) {
  // Used just for its files, so the description and the error stay blank. The path steps out of
  // scenes and back down, ending at sprites/coin.png within the assets folder; a check that
  // refused any ".." would wrongly stop it.
  Fault fine{"", {{"scenes/Gameplay.json", SceneText(R"({"name": "A", "components": [{"type": "Image", "sprite": "scenes/../sprites/coin.png"}]})")}}, ""};
  auto dir = scenario::TempDir("inside");
  auto run = RunZarn(dir, 1, "", "", Assets(dir, fine));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The one load is Startup, since the menu comes at 3.5 seconds and this run lasts 1. Gameplay is
  // never opened here, so a clean exit shows that its sprite path passed the check at the start.
  EXPECT_EQ(run.Find("scene_load").size(), 1u);
}

}  // namespace
