/*
 * Checks that a name is looked up under assets/resources, that asking twice gives the same object,
 * and that a missing file or a name leading out of the folder gives null.
 */
#include "platform/content/Resources.h"

#include <fstream>

#include "platform/view/Material.h"
#include "support/GameFixture.h"

class ResourcesTest : public GameFixture {};

TEST_F(ResourcesTest, LoadsByNameSharedAndAbsentIsEmpty) {
  world.assetsDir = dir / "assets";
  std::filesystem::create_directories(world.assetsDir / "resources" / "mats");
  std::ofstream(world.assetsDir / "resources" / "mats" / "Red.json") << R"({"color": [1, 0, 0]})";
  auto red = engine::Resources::Load<engine::Material>("mats/Red");
  ASSERT_TRUE(red);
  // Three numbers are enough in the file: the alpha is filled in as 1.
  EXPECT_EQ(red->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(engine::Resources::Load<engine::Material>("mats/Red"), red);
  EXPECT_EQ(engine::Resources::Load<engine::Material>("mats/Blue"), nullptr);
  EXPECT_EQ(engine::Resources::Load<engine::Material>("../escape"), nullptr);
}
