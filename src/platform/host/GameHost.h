// Sets up one running game: the world, the saved settings, web requests, pointer routing, physics,
// and the first scene of the build list. The window and the headless runner both drive it.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/physics/PhysicsSystem.h"
#include "platform/input/PointerRouter.h"
#include "platform/store/SavedSettings.h"
#include "platform/web/WebClient.h"
#include "platform/core/World.h"

namespace engine {

struct HostOptions {
  std::filesystem::path assetsDir = "assets";
  std::filesystem::path dataDir;  // empty: the platform's per-user data folder
  std::filesystem::path tracePath;
  std::optional<uint64_t> seed;
};

class GameHost {
 public:
  explicit GameHost(const HostOptions& options);
  ~GameHost();

  // Checks every scene named in assets/build.json, then loads the first; throws a content error naming what is wrong.
  void Boot();
  void Step(float dt) { world.Step(dt); }

  World world;
  SavedSettings settings;
  WebClient web;
  PointerRouter pointer;
  PhysicsSystem physics;
  std::vector<std::string> buildScenes;  // scenes of the build, in order

 private:
  // Traces where the object tagged "Player" stands, a few times a second while it moves.
  void TracePlayer();
  double lastPlayerTrace = -1;
  Vector3 lastPlayerPosition;
};

}  // namespace engine
