/*
 * Writes three one-object templates to disk, gives them and five points to an AberSpawnerManager,
 * and checks by name and x position what stands in the loaded scenes one frame later.
 */
#include "player/AberSpawnerManager.h"

#include <set>

#include "support/GameFixture.h"
#include "support/StoryFixture.h"

TEST_F(GameFixture, EachTemplateOnceAtTheFirstPoints) {
  std::vector<std::shared_ptr<const engine::TemplateAsset>> templates;
  for (const char* name : {"A", "B", "C"}) {
    story::Write(dir / "assets" / (std::string(name) + ".json"),
                 std::string(R"({"objects": [{"name": "Passerby)") + name + R"(", "components": []}]})");
    templates.push_back(story::Load<engine::TemplateAsset>(std::string(name) + ".json", dir / "assets"));
  }
  auto* spawner = Make("Spawner", nullptr, false)->AddComponent<AberSpawnerManager>();
  spawner->aberTemplates = templates;
  for (int i = 0; i < 5; ++i) {
    // The points lie at x 0, 10, 20, 30 and 40; with three templates the last two must stay empty.
    engine::GameObject* point = Make("Point" + std::to_string(i));
    point->transform.SetPosition({10.0f * i, 0, 0});
    spawner->spawnPoints.push_back(point);
  }
  // Activated only now, so the spawner starts with both lists filled.
  spawner->gameObject().SetActive(true);
  Frames(1);
  std::set<std::string> names;
  std::set<float> xs;
  for (auto& scene : world.LoadedScenes())
    for (auto& go : scene->Objects())
      if (go->name.rfind("Passerby", 0) == 0) {
        names.insert(go->name);
        xs.insert(go->transform.position().x);
      }
  EXPECT_EQ(names, (std::set<std::string>{"PasserbyA", "PasserbyB", "PasserbyC"}));
  EXPECT_EQ(xs, (std::set<float>{0, 10, 20}));
}
