// The game installed into a host as the window and the headless runner install it (classes, start order,
// saved settings in a temporary folder, web client, pointer, physics, trace), with an empty test scene.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "GameClasses.h"
#include "platform/content/EngineClasses.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/host/GameHost.h"
#include "platform/store/SavedKeys.h"

class GameFixture : public ::testing::Test {
 protected:
  GameFixture() : GameFixture(InstallGame) {}
  // A test that needs more than the game installs wraps InstallGame.
  explicit GameFixture(const engine::GameInstall& install)
      : scratch{FreshDir()}, dir(scratch.path), host({"assets", dir, {}, std::nullopt}, install) {
    world.sceneBuilder = [](engine::Scene&) {};
    world.LoadNow("Test");
  }

  // A live object in the test scene, optionally under a parent.
  engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr, bool active = true) {
    engine::GameObject* go = world.LoadedScenes()[0]->CreateObject(name);
    if (parent) go->transform.SetParent(&parent->transform, false);
    go->SetActive(active);
    world.Place(*go);
    return go;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1.0f / 60);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  // Closes and reopens the store, as a restart of the game does.
  void Restart() { host.ReopenSettings(); }

  // Declared first so the folder goes only after the host has closed its store in it.
  struct Scratch {
    std::filesystem::path path;
    ~Scratch() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  } scratch;
  std::filesystem::path dir;
  engine::GameHost host;
  engine::World& world = host.world;
  std::unique_ptr<engine::SavedSettings>& settings = host.settings;
  engine::PointerRouter& pointer = host.pointer;
  engine::PhysicsSystem& physics = host.physics;

 private:
  // A folder of this test's own, emptied before the store opens in it.
  static std::filesystem::path FreshDir() {
    auto path = std::filesystem::temp_directory_path() /
                ("zarn-unit-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(path);
    return path;
  }
};
