#include "platform/content/Asset.h"

#include <fstream>

#include "platform/content/ClassInfo.h"
#include "platform/view/Material.h"
#include "support/GameFixture.h"

namespace {

// A record that refers to a material by path.
struct Card {
  std::string id;
  std::shared_ptr<const engine::Material> look;
  static void Describe(engine::ClassInfo<Card>& c) { c.Field("id", &Card::id).Field("look", &Card::look); }
};

}  // namespace

class AssetTest : public GameFixture {
 protected:
  // The error that loading "cards/a.json" as a card gives, or "".
  std::string ErrorOf(const std::string& json) {
    world.assetsDir = dir / "assets";
    std::filesystem::create_directories(world.assetsDir / "cards");
    std::ofstream(world.assetsDir / "cards" / "a.json") << json;
    std::ofstream(world.assetsDir / "cards" / "red.json") << R"({"color": "red"})";
    engine::AssetCache::Clear();
    engine::LoadContext ctx{"test", world.assetsDir, nullptr};
    try {
      engine::AssetCache::Get<Card>("cards/a.json", ctx, "");
    } catch (const engine::ContentError& e) {
      return e.what();
    }
    return "";
  }
};

// A fault in a referred file is named at the referring field as well, also when a file refers to itself as
// another kind: the fault is then at the reference, not at a field the record has.
TEST_F(AssetTest, AFaultInAReferredFileIsNamedAtTheReference) {
  struct Case {
    std::string json, error;
  } cases[] = {
      {R"({"look": "cards/none.json"})", "assets/cards/a.json: look: asset \"cards/none.json\" does not exist"},
      {R"({"look": "cards/red.json"})",
       "assets/cards/a.json: look: assets/cards/red.json: color: expected an array of 4 numbers, found string"},
      {R"({"id": "x", "look": "cards/a.json"})", "assets/cards/a.json: look: assets/cards/a.json: id: unknown field"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.json), c.error) << c.json;
}
