// Content files: every error names the file and the JSON path; templates copy at run time.
#include <fstream>

#include "platform/content/ClassRegistry.h"
#include "platform/content/EngineClasses.h"
#include "platform/content/SceneLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

namespace {

// Has a field for each kind of value these tests load: numbers, text, a list, references to an
// object and to a component, bound calls and a template. Its methods leave traces in count and
// last, so a test can see which call arrived and with what argument.
struct Probe : engine::Component {
  int count = 0;
  float speed = 1;
  std::string label;
  std::vector<int> list;
  engine::Ref<engine::GameObject> other;
  engine::Ref<engine::Text> text;
  engine::ActionList onPoke;
  std::shared_ptr<const engine::TemplateAsset> cast;
  // Not listed in Describe, so content cannot set it; a value here comes from a call to Say.
  std::string last;
  void Poke() { ++count; }
  void Say(const std::string& s) { last = s; }
  void Add(int n) { count += n; }
  // The names given here are the keys and operations that content may use. A key that is not
  // listed, such as "colour", is an unknown field, and a method that is not listed, such as
  // "Jump", is no operation.
  static void Describe(engine::ClassInfo<Probe>& c) {
    c.Field("count", &Probe::count).Field("speed", &Probe::speed).Field("label", &Probe::label);
    c.Field("list", &Probe::list).Field("other", &Probe::other).Field("text", &Probe::text).Field("onPoke", &Probe::onPoke);
    c.Field("cast", &Probe::cast);
    c.Method("Poke", &Probe::Poke).Method("Say", &Probe::Say).Method("Add", &Probe::Add);
  }
};

class Content : public GameFixture {
 protected:
  Content() {
    // Has to come before a scene or template is loaded, since the files name the component by this
    // string.
    engine::ClassRegistry::Get().Add<Probe>("Probe");
    assets = dir / "assets";
    std::filesystem::create_directories(assets / "scenes");
    // LoadNow and RequestLoad reach SceneLoader through this builder, so a content fault comes out
    // of the load call of the test.
    world.sceneBuilder = [this](engine::Scene& s) { engine::SceneLoader::Build(s, assets); };
  }
  void WriteScene(const std::string& name, const std::string& json) { Write("scenes/" + name + ".json", json); }
  void Write(const std::string& relative, const std::string& json) {
    std::filesystem::create_directories((assets / relative).parent_path());
    std::ofstream(assets / relative) << json;
  }
  // Loads the template without making a copy, so a fault thrown here was found while loading.
  std::shared_ptr<const engine::TemplateAsset> Template(const std::string& relative) {
    engine::LoadContext ctx{"test", assets, nullptr};
    return engine::AssetCache::Get<engine::TemplateAsset>(relative, ctx, "t");
  }
  // Writes over the same Bad.json each time and loads it under the same name, so a series of cases
  // also relies on a changed file being read again. Gives "" when the load succeeds.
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
  // Left open inside the Probe component: each case adds its field and closes the component,
  // object and document with "}]}]}".
  const std::string obj = R"({"objects": [{"name": "A", "components": [{"type": "Probe", )";
  // The expected texts are parts of the message. Object A has no id, so a reference to "A" finds
  // it by name; the text case therefore gets as far as the object and fails because it has no Text
  // component.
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
                "objects[0].components[0].onPoke[0].arg: the operation takes an integer"},
           Case{R"({"objects": [{"name": "A", "components": [{"type": "Image", "sprite": "none.png"}]}]})",
                "objects[0].components[0].sprite: asset \"none.png\" does not exist"},
           Case{R"({"objects": [{"name": "A", "parent": "A"}]})", "objects[0].parent: parent cycle"},
       }) {
    std::string error = LoadError(c.json);
    EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
  }
  // An empty file is a fault as well, and the message must still name it.
  EXPECT_NE(LoadError("").find("Bad.json"), std::string::npos);
  try {
    world.LoadNow("Missing");
    // Reached just when the load did not throw, which would be the failure here.
    FAIL();
  } catch (const engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("assets/scenes/Missing.json: no such scene file"), std::string::npos);
  }
}

TEST_F(Content, FieldsReferencesAndBoundCallsLoad) {
  // A refers to "b", which comes later in the list, so references can be settled only after the
  // objects they name are made. The text field names the object too, and gets its Text component.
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
  // A stands at the origin without a turn or scale, so the world position of B equals the local
  // one in the file.
  EXPECT_EQ(p->other->transform.position(), engine::Vector3(1, 2, 3));
  // Runs the three bound calls: Poke raises count from 2 to 3, Say stores its argument "*", and
  // SetActive turns B off. The last one is an operation of the object itself, not of a component.
  p->onPoke.Invoke();
  EXPECT_EQ(p->count, 3);
  EXPECT_EQ(p->last, "*");
  EXPECT_FALSE(p->other->activeSelf());
}

TEST_F(Content, TemplateCopiesAtPositionUnderParent) {
  // The kid stands one unit above the root, so its position shows whether the copy was moved as a
  // whole.
  Write("templates/T.json", R"({"objects": [{"name": "Root", "id": "r", "components": [{"type": "Probe", "other": "k"}]},
                                            {"name": "Kid", "id": "k", "parent": "r", "position": [0, 1, 0]}]})");
  auto tmpl = Template("templates/T.json");
  auto* holder = Make("Holder");
  // Away from the origin, so that a world position can be told from a local one: taken as local, x
  // = 12 would put the copy at 22.
  holder->transform.localPosition = {10, 0, 0};
  auto* copy = engine::SceneLoader::Instantiate(*tmpl, "Test", {12, 0, 5}, engine::Quaternion::Euler(0, 90, 0), &holder->transform);
  // A second copy of the same template, without a parent, to compare references with the first.
  auto* copy2 = engine::SceneLoader::Instantiate(*tmpl, "Test", {0, 0, 0}, engine::Quaternion::Identity());
  EXPECT_EQ(copy->transform.position(), engine::Vector3(12, 0, 5));
  EXPECT_EQ(copy->transform.parent(), &holder->transform);
  auto* probe = copy->GetComponent<Probe>();
  ASSERT_TRUE(probe->other);
  // The quarter turn about y leaves the kid's offset (0, 1, 0) as it is, so it ends at (12, 0, 5)
  // + (0, 1, 0).
  EXPECT_EQ(probe->other->transform.position(), engine::Vector3(12, 1, 5));
  EXPECT_NE(copy2->GetComponent<Probe>()->other.Get(), probe->other.Get());  // each copy refers to its own parts
  // A name that no loaded scene has gives null instead of an exception.
  EXPECT_EQ(engine::SceneLoader::Instantiate(*tmpl, "Nowhere", {}, {}), nullptr);
}

// A cast member made by the town's manager while a home scene is on top belongs to the town.
TEST_F(Content, CopyLivesInTheSceneOfItsMakerAndSurvivesAnotherScenesUnload) {
  Write("templates/Cast.json", R"({"objects": [{"name": "Cast", "components": [{"type": "Probe", "count": 7}]}]})");
  WriteScene("Town", R"({"objects": [{"name": "Manager", "components": [{"type": "Probe", "cast": "templates/Cast.json"}]}]})");
  WriteScene("Home", R"({"objects": [{"name": "Room"}]})");
  world.LoadNow("Town");
  // Home is loaded beside Town, which stays. The request is not carried out on the spot, so a
  // frame has to run before Home can be looked at; the unload below needs one too.
  world.RequestLoad("Home", true, nullptr);
  Frames(1);
  ASSERT_EQ(world.LoadedScenes().back()->name(), "Home");
  // The part before the colon says which loaded scene the path is looked up in.
  auto* manager = world.FindByPath("Town:Manager")->GetComponent<Probe>();
  // The maker is passed in place of a scene name, so the copy goes to Town although Home was
  // loaded last. Holding it as a Ref lets the test ask after the unload whether it still exists.
  engine::Ref<engine::GameObject> cast = engine::SceneLoader::Instantiate(*manager->cast, *manager, {1, 0, 0}, {});
  ASSERT_TRUE(cast);
  EXPECT_EQ(cast->scene().name(), "Town");
  world.RequestUnload("Home", nullptr);
  Frames(1);
  ASSERT_TRUE(cast);
  EXPECT_EQ(cast->GetComponent<Probe>()->count, 7);
  // Found at the top level of Town, so the copy got no parent, and it kept the name of the
  // template's root.
  EXPECT_EQ(world.FindByPath("Town:Cast"), cast.Get());
}

// A template is checked completely when it is loaded, so a bad one never reaches a copy.
TEST_F(Content, BadTemplateIsAContentErrorAtLoad) {
  struct Case {
    const char* json;
    const char* error;
  };
  // Besides faults in single fields, these cover rules for the whole template: exactly one root,
  // no placing of itself and no unknown key at the top.
  for (const auto& c : std::vector<Case>{
           {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": "x"}]}]})",
            "assets/templates/Bad.json: objects[0].components[0].count: expected an integer"},
           {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "other": "ghost"}]}]})",
            "objects[0].components[0].other: no object with id \"ghost\""},
           {R"({"objects": [{"name": "A"}, {"name": "B"}]})", "objects: a template has exactly one root object"},
           {R"({"objects": [{"template": "templates/Bad.json"}]})", "objects[0].template: the template places itself"},
           {R"({"objects": [], "extra": 1})", "assets/templates/Bad.json: extra: unknown field"},
       }) {
    // The path is the same for all cases, and the one that places itself depends on it, because
    // its JSON names templates/Bad.json.
    Write("templates/Bad.json", c.json);
    std::string error;
    try {
      Template("templates/Bad.json");
    } catch (const engine::ContentError& e) {
      error = e.what();
    }
    EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
  }
  // A scene that refers to a bad template fails at the field that refers to it.
  WriteScene("Uses", R"({"objects": [{"name": "M", "components": [{"type": "Probe", "cast": "templates/Bad.json"}]}]})");
  // The scene itself is sound; the fault is one level down, where speed is a boolean.
  Write("templates/Bad.json", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": true}]}]})");
  try {
    world.LoadNow("Uses");
    FAIL();
  } catch (const engine::ContentError& e) {
    // The whole message is compared: first the scene file and the field that refers to the
    // template, then the template's file and the field at fault in it.
    EXPECT_STREQ(e.what(), "assets/scenes/Uses.json: objects[0].components[0].cast: assets/templates/Bad.json: "
                           "objects[0].components[0].speed: expected a number, found boolean");
  }
}

// A keypad key is one template placed several times with a few fields set.
TEST_F(Content, TemplateInstancesInASceneSetAFewFields) {
  // The key's Probe refers to the label by an id that belongs to the template, so each placed copy
  // has to settle it among its own objects.
  Write("templates/Key.json", R"({"objects": [
    {"name": "Key", "id": "key", "components": [{"type": "Probe", "count": 1, "other": "label"}]},
    {"name": "Label", "id": "label", "parent": "key", "components": [{"type": "Text", "text": "?"}]}]})");
  // Key1 sets fields on the root, adds an Image and reaches the Label through "children". The
  // second instance gives just a parent and active, so it shows what the template holds when
  // nothing is set over it.
  WriteScene("Pad", R"({"objects": [
    {"name": "Case", "id": "case"},
    {"template": "templates/Key.json", "name": "Key1", "parent": "case", "position": [1, 0, 0],
     "components": [{"type": "Probe", "count": 5, "onPoke": [{"target": "case", "component": "GameObject", "method": "SetActive", "arg": false}]},
                    {"type": "Image"}],
     "children": {"Label": {"components": [{"type": "Text", "text": "1"}]}}},
    {"template": "templates/Key.json", "parent": "case", "active": false}]})");
  world.LoadNow("Pad");
  auto* key1 = world.FindByPath("Case/Key1");
  ASSERT_TRUE(key1);
  auto* probe = key1->GetComponent<Probe>();
  // The Probe entry of the instance is laid over the template's Probe: count changes from 1 to 5,
  // while the reference that the instance leaves out stays.
  EXPECT_EQ(probe->count, 5);
  EXPECT_EQ(probe->other.Get(), world.FindByPath("Case/Key1/Label"));  // the template's own ids, in this copy
  EXPECT_EQ(probe->other->GetComponent<engine::Text>()->text(), "1");
  // The template's root has no Image, so this entry adds a component instead of changing one.
  EXPECT_TRUE(key1->GetComponent<engine::Image>());
  EXPECT_EQ(key1->transform.localPosition, engine::Vector3(1, 0, 0));
  // An instance without a name takes that of the template's root, Key.
  auto* plain = world.FindByPath("Case/Key");
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->activeSelf());
  // Still 1 and not 5: what Key1 sets stays in Key1 and does not reach the template or its other
  // copies.
  EXPECT_EQ(plain->GetComponent<Probe>()->count, 1);
  EXPECT_EQ(world.FindByPath("Case/Key/Label")->GetComponent<engine::Text>()->text(), "?");
  // This call was set in the scene file, so its target "case" is an id of the scene and lies
  // outside the copy.
  probe->onPoke.Invoke();
  EXPECT_FALSE(world.FindByPath("Case")->activeSelf());

  // Left open inside the instance, for the cases below to add one field and close it.
  const std::string key = R"({"objects": [{"template": "templates/Key.json", )";
  struct Case {
    std::string json;
    const char* error;
  };
  // Faults in an instance are reported at the scene's own path, through "children" and the child's
  // name where it applies, not at the template file.
  for (const auto& c : std::vector<Case>{
           {key + R"("children": {"Lable": {}}}]})", "objects[0].children.Lable: no object \"Lable\" below the template's root"},
           {key + R"("children": {"Label": {"components": [{"type": "Text", "text": 3}]}}}]})",
            "assets/scenes/Bad.json: objects[0].children.Label.components[0].text: expected a text"},
           {key + R"("components": [{"type": "Probe", "other": "label"}]}]})",
            "objects[0].components[0].other: no object with id \"label\""},  // the template's ids stay its own
           {key + R"("colour": 1}]})", "objects[0].colour: unknown field"},
           {R"({"objects": [{"template": "templates/None.json"}]})", "objects[0].template: asset \"templates/None.json\" does not exist"},
       }) {
    std::string error = LoadError(c.json);
    EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
  }
}

// A scene loaded again is built from what its first load kept: the same objects, fields and references, made
// anew; a file changed since is read afresh, faults and all.
TEST_F(Content, ALoadAgainBuildsTheSameAndAChangedFileIsReadAfresh) {
  Write("templates/Key.json", R"({"objects": [
    {"name": "Key", "id": "key", "components": [{"type": "Probe", "count": 1, "other": "label"}]},
    {"name": "Label", "id": "label", "parent": "key", "components": [{"type": "Text", "text": "?"}]}]})");
  // Not valid JSON as it stands: "COUNT" marks the place where the scene helper puts a whole field
  // with its comma.
  const std::string pad = R"({"objects": [
    {"name": "Case", "id": "case", "tag": "Pad", "rotation": [0, 90, 0], "components": [{"type": "Probe", "COUNT"
      "other": "Key1", "onPoke": [{"target": "case", "component": "Probe", "method": "Add", "arg": 2}]}]},
    {"template": "templates/Key.json", "name": "Key1", "parent": "case", "position": [1, 0, 0],
     "components": [{"type": "Probe", "count": 5}], "children": {"Label": {"active": false, "components": [{"type": "Text", "text": "1"}]}}},
    {"template": "templates/Key.json", "parent": "case", "scale": [2, 2, 2]}]})";
  auto scene = [&](const std::string& count) {
    std::string json = pad;
    // Replaces the 7 characters of the mark, quotes included. The work is done on a copy, so pad
    // can be filled in again with another count.
    WriteScene("Pad", json.replace(json.find("\"COUNT\""), 7, count));
  };
  // Everything a build sets, object by object in the order made.
  auto built = [&] {
    // Gives one line for each object. References are written as the name of their target, so the
    // texts of two loads can be equal although the objects differ; which object is meant is
    // checked separately below.
    std::string out;
    for (const auto& go : world.LoadedScenes().front()->Objects()) {
      auto* probe = go->GetComponent<Probe>();
      auto* text = go->GetComponent<engine::Text>();
      auto* parent = go->transform.parent();
      auto p = go->transform.position();
      auto r = go->transform.rotation().EulerAngles();
      // Just one number each is taken from position, rotation and scale: x, the turn about y, and
      // x.
      out += go->name + " < " + (parent ? parent->gameObject().name : "-") + " " + go->tag + (go->activeSelf() ? "" : " off") +
             " at " + std::to_string(p.x) + "," + std::to_string(r.y) + " x" + std::to_string(go->transform.lossyScale().x) +
             (probe ? " count " + std::to_string(probe->count) + " -> " + (probe->other ? probe->other->name : "-") : "") +
             (text ? " text " + text->text() : "") + "\n";
    }
    return out;
  };
  scene("\"count\": 3,");
  world.LoadNow("Pad");
  const std::string first = built();
  // Neither the scene nor the template has changed since the first load, so this one can be built
  // from what was kept.
  world.LoadNow("Pad");
  EXPECT_EQ(built(), first);
  // Guards the comparison above, which two empty or meaningless texts would pass too. It also
  // shows that the placed key has its parent and the default tag.
  EXPECT_NE(first.find("Key1 < Case Untagged at"), std::string::npos) << first;
  auto* probe = world.FindByPath("Case")->GetComponent<Probe>();
  EXPECT_EQ(probe->other.Get(), world.FindByPath("Case/Key1"));  // this load's objects, not the first's
  EXPECT_EQ(world.FindByPath("Case/Key1")->GetComponent<Probe>()->other.Get(), world.FindByPath("Case/Key1/Label"));
  // Calls Add with 2 on the Case of this load: 3 + 2 = 5. Had the call kept the object of the
  // first load as its target, count would still be 3.
  probe->onPoke.Invoke();
  EXPECT_EQ(probe->count, 5);

  // The new text is exactly as long as the old one, as one digit takes the place of another, so
  // the file's size does not show the change.
  scene("\"count\": 4,");
  world.LoadNow("Pad");
  EXPECT_EQ(world.FindByPath("Case")->GetComponent<Probe>()->count, 4);
  // Now the number is a text. What was kept from the good load must not stand in for the file, so
  // the fault has to come out.
  scene("\"count\": \"4\",");
  try {
    world.LoadNow("Pad");
    FAIL();
  } catch (const engine::ContentError& e) {
    EXPECT_STREQ(e.what(), "assets/scenes/Pad.json: objects[0].components[0].count: expected an integer, found string");
  }
}

// A scene loaded again while a template it places has been read anew under another root name finds its ids by
// the names its objects have now, as a first build would.
TEST_F(Content, ALoadAgainFindsIdsByTheNamesOfTemplatesReadSince) {
  // The root has no id, so a scene can refer to it just by its name.
  Write("templates/Key.json", R"({"objects": [{"name": "Key"}]})");
  // The instance gives neither name nor id, so "Key" in the Probe's field is found through the
  // root name that the template supplies.
  WriteScene("Pad", R"({"objects": [
    {"name": "Case", "id": "case"},
    {"template": "templates/Key.json", "parent": "case"},
    {"name": "Probe", "components": [{"type": "Probe", "other": "Key"}]}]})");
  world.LoadNow("Pad");
  EXPECT_EQ(world.FindByPath("Probe")->GetComponent<Probe>()->other.Get(), world.FindByPath("Case/Key"));
  // Renames the root while the scene file stays as it is, so nothing in Pad.json itself tells that
  // its reference has lost its target.
  Write("templates/Key.json", R"({"objects": [{"name": "Lock"}]})");
  // Drops the assets read so far, so that the next load reads the template from its file again.
  engine::AssetCache::Clear();
  try {
    world.LoadNow("Pad");
    FAIL();
  } catch (const engine::ContentError& e) {
    // The fault is named at the Probe object, third in the list, because its reference fails;
    // placing the renamed template is no fault in itself.
    EXPECT_STREQ(e.what(), "assets/scenes/Pad.json: objects[2].components[0].other: no object with id \"Key\"");
  }
}

}  // namespace
