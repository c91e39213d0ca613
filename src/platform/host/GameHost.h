// Sets up one running game the one way the window, the headless runner and the tests share: the world,
// the engine's classes, the game's install hook, the saved settings, web requests, pointer routing, physics,
// the ad network, the trace, and the first scene of the build list.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/input/PointerRouter.h"
#include "platform/store/SavedSettings.h"
#include "platform/web/WebClient.h"
#include "platform/core/World.h"

namespace engine {

// The game's part of the set-up, called once the engine's classes are registered and before the systems join
// the frame: the game's component classes and their start order (the engine never names the game's classes).
using GameInstall = std::function<void(World&)>;

struct HostOptions {
  std::filesystem::path assetsDir = "assets";
  std::filesystem::path dataDir;  // empty: the platform's per-user data folder
  std::filesystem::path tracePath;
  std::optional<uint64_t> seed;
};

class GameHost {
 public:
  GameHost(const HostOptions& options, const GameInstall& install);
  ~GameHost();

  // Checks every scene named in assets/build.json (unless the data folder records that this content passed), then
  // loads the first; throws a content error naming what is wrong.
  void Boot();
  void Step(float dt) { world.Step(dt); }
  // Flushes and closes the saved settings and opens them again, as a restart of the game does.
  void ReopenSettings();

  World world;
  std::unique_ptr<SavedSettings> settings;
  WebClient web;
  PointerRouter pointer;
  PhysicsSystem physics;
  AdNetwork ads{world, web};
  std::vector<std::string> buildScenes;  // scenes of the build, in order

 private:
  void OpenSettings();
  void CloseSettings();
  // Traces where the object tagged "Player" stands, a few times a second while it moves.
  void TracePlayer();
  std::filesystem::path dataDir;
  double lastPlayerTrace = -1;
  Vector3 lastPlayerPosition;
};

}  // namespace engine
