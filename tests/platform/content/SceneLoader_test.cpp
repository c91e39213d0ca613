// Content files: every error names the file and the JSON path; templates copy at run time.
#include <fstream>

#include "platform/content/ClassRegistry.h"
#include "platform/content/EngineClasses.h"
#include "platform/content/SceneLoader.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

namespace {

struct Probe : engine::Component {
  int count = 0;
  float speed = 1;
  std::string label;
  std::vector<int> list;
  engine::Ref<engine::GameObject> other;
  engine::Ref<engine::Text> text;
  engine::ActionList onPoke;
  std::string last;
  void Poke() { ++count; }
  void Say(const std::string& s) { last = s; }
  void Add(int n) { count += n; }
  static void Describe(engine::ClassInfo<Probe>& c) {
    c.Field("count", &Probe::count).Field("speed", &Probe::speed).Field("label", &Probe::label);
    c.Field("list", &Probe::list).Field("other", &Probe::other).Field("text", &Probe::text).Field("onPoke", &Probe::onPoke);
    c.Method("Poke", &Probe::Poke).Method("Say", &Probe::Say).Method("Add", &Probe::Add);
  }
};

class Content : public GameFixture {
 protected:
  Content() {
    engine::ClassRegistry::Get().Add<Probe>("Probe");
    assets = dir / "assets";
    std::filesystem::create_directories(assets / "scenes");
    world.sceneBuilder = [this](engine::Scene& s) { engine::SceneLoader::Build(s, assets); };
  }
  void WriteScene(const std::string& name, const std::string& json) {
    std::ofstream(assets / "scenes" / (name + ".json")) << json;
  }
  std::string LoadError(const std::string& json) {
    WriteScene("Bad", json);
    try {
      world.LoadNow("Bad");
    } catch (const engine::ContentError& e) {
      return e.what();
    }
    return "";
  }
  std::filesystem::path assets;
};

TEST_F(Content, ErrorsNameTheFileAndTheField) {
  struct Case {
    std::string json;
    const char* error;
  };
  const std::string obj = R"({"objects": [{"name": "A", "components": [{"type": "Probe", )";
  for (const auto& c : std::vector<Case>{
           Case{"{", "assets/scenes/Bad.json: not valid JSON"},
           Case{R"({"objects": [{"name": "A", "colour": 1}]})", "assets/scenes/Bad.json: objects[0].colour: unknown field"},
           Case{R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                "objects[0].components[0].type: unknown component \"Nope\""},
           Case{obj + R"("count": "3"}]}]})", "objects[0].components[0].count: expected an integer, found string"},
           Case{obj + R"("colour": 3}]}]})", "objects[0].components[0].colour: unknown field"},
           Case{obj + R"("other": "ghost"}]}]})", "objects[0].components[0].other: no object with id \"ghost\""},
           Case{obj + R"("text": "A"}]}]})", "objects[0].components[0].text: object \"A\" has no"},
           Case{obj + R"("list": [1, 2.5]}]}]})", "objects[0].components[0].list[1]: expected an integer"},
           Case{obj + R"("onPoke": [{"target": "A", "component": "Probe", "method": "Jump"}]}]}]})",
                "objects[0].components[0].onPoke[0].method: no operation \"Jump\""},
           Case{obj + R"("onPoke": [{"target": "A", "component": "Probe", "method": "Add"}]}]}]})",
                "onPoke[0].method.arg: the operation takes an integer"},
           Case{R"({"objects": [{"name": "A", "components": [{"type": "Image", "sprite": "none.png"}]}]})",
                "objects[0].components[0].sprite: asset \"none.png\" does not exist"},
           Case{R"({"objects": [{"name": "A", "parent": "A"}]})", "objects[0].parent: parent cycle"},
       }) {
    std::string error = LoadError(c.json);
    EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
  }
  EXPECT_NE(LoadError("").find("Bad.json"), std::string::npos);
  try {
    world.LoadNow("Missing");
    FAIL();
  } catch (const engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("assets/scenes/Missing.json: no such scene file"), std::string::npos);
  }
}

TEST_F(Content, FieldsReferencesAndBoundCallsLoad) {
  WriteScene("Good", R"({"objects": [
    {"name": "A", "id": "a", "components": [{"type": "Probe", "count": 2, "speed": 1.5, "label": "سلام",
      "list": [1, 2], "other": "b", "text": "b",
      "onPoke": [{"target": "a", "component": "Probe", "method": "Poke"},
                 {"target": "a", "component": "Probe", "method": "Say", "arg": "*"},
                 {"target": "b", "component": "GameObject", "method": "SetActive", "arg": false}]}]},
    {"name": "B", "id": "b", "parent": "a", "position": [1, 2, 3], "components": [{"type": "Text", "text": "hi"}]}]})");
  world.LoadNow("Good");
  auto* a = world.FindByPath("A");
  ASSERT_TRUE(a);
  auto* p = a->GetComponent<Probe>();
  EXPECT_EQ(p->count, 2);
  EXPECT_EQ(p->label, "سلام");
  EXPECT_EQ(p->list, (std::vector<int>{1, 2}));
  EXPECT_EQ(p->other.Get(), world.FindByPath("A/B"));
  EXPECT_EQ(p->text->text(), "hi");
  EXPECT_EQ(p->other->transform.position(), engine::Vector3(1, 2, 3));
  p->onPoke.Invoke();
  EXPECT_EQ(p->count, 3);
  EXPECT_EQ(p->last, "*");
  EXPECT_FALSE(p->other->activeSelf());
}

TEST_F(Content, TemplateCopiesAtPositionUnderParent) {
  std::filesystem::create_directories(assets / "templates");
  std::ofstream(assets / "templates" / "T.json")
      << R"({"objects": [{"name": "Root", "id": "r", "components": [{"type": "Probe", "other": "k"}]},
                         {"name": "Kid", "id": "k", "parent": "r", "position": [0, 1, 0]}]})";
  engine::LoadContext ctx{"test", assets, nullptr};
  auto tmpl = engine::AssetCache::Get<engine::TemplateAsset>("templates/T.json", ctx, "t");
  auto* holder = Make("Holder");
  holder->transform.localPosition = {10, 0, 0};
  auto* copy = engine::SceneLoader::Instantiate(*tmpl, {12, 0, 5}, engine::Quaternion::Euler(0, 90, 0), &holder->transform);
  auto* copy2 = engine::SceneLoader::Instantiate(*tmpl, {0, 0, 0}, engine::Quaternion::Identity());
  EXPECT_EQ(copy->transform.position(), engine::Vector3(12, 0, 5));
  EXPECT_EQ(copy->transform.parent(), &holder->transform);
  auto* probe = copy->GetComponent<Probe>();
  ASSERT_TRUE(probe->other);
  EXPECT_EQ(probe->other->transform.position(), engine::Vector3(12, 1, 5));
  EXPECT_NE(copy2->GetComponent<Probe>()->other.Get(), probe->other.Get());  // each copy refers to its own parts
}

}  // namespace
