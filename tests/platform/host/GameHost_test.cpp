// The host sets the game up one way for the window, the headless runner and the test fixture.
#include "platform/host/GameHost.h"

#include <fstream>

#include "platform/core/Trace.h"
#include "support/GameFixture.h"

namespace {

std::vector<std::string> startOrder;

struct QuestLike : engine::Component {
  void Start() override { startOrder.push_back("quests"); }
};
struct ManagerLike : engine::Component {
  void Start() override { startOrder.push_back("manager"); }
};

// The game's install plus a manager that must start before the quests, as a game's start order says.
void InstallWithManagerFirst(engine::World& world) {
  InstallGame(world);
  world.SetStartOrder<ManagerLike>(-10);
}

class HostedGame : public GameFixture {
 protected:
  HostedGame() : GameFixture(InstallWithManagerFirst) { startOrder.clear(); }
};

TEST_F(HostedGame, FixtureStartsInTheInstalledOrderWithTheHostsSystems) {
  Make("Quests")->AddComponent<QuestLike>();
  Make("Manager")->AddComponent<ManagerLike>();
  Frames(1);
  EXPECT_EQ(startOrder, (std::vector<std::string>{"manager", "quests"}));  // made last, started first
  EXPECT_EQ(engine::WebClient::Current(), &host.web);
  EXPECT_EQ(engine::PhysicsSystem::Current(), &physics);
  engine::SavedKeys::SetInt("Coins", 3);
  Restart();
  EXPECT_EQ(settings->GetInt("Coins"), 3);
  EXPECT_EQ(engine::SavedKeys::GetInt("Coins"), 3);
}

std::vector<nlohmann::json> ReadTrace(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(GameHost, BootsTheFirstBuildSceneAndTracesScenesAndSavedKeys) {
  auto dir = std::filesystem::temp_directory_path() / ("zarn-host-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "assets" / "scenes");
  std::ofstream(dir / "assets" / "build.json") << R"({"scenes": ["First", "Second"]})";
  std::ofstream(dir / "assets" / "scenes" / "First.json") << R"({"objects": []})";
  {
    engine::GameHost host({dir / "assets", dir / "data", dir / "trace.jsonl", 1}, InstallGame);
    host.Boot();
    host.Step(0);
    engine::SavedKeys::SetInt("Coins", 7);
    engine::SavedKeys::Save();
    EXPECT_EQ(host.buildScenes, (std::vector<std::string>{"First", "Second"}));
  }
  std::vector<std::string> events;
  for (auto& line : ReadTrace(dir / "trace.jsonl")) events.push_back(line["ev"]);
  // The last flush is the clean quit's.
  EXPECT_EQ(events, (std::vector<std::string>{"scene_load", "key_set", "key_flush", "key_flush"}));
  EXPECT_FALSE(engine::Trace::Enabled());
  std::filesystem::remove_all(dir);
}

}  // namespace
