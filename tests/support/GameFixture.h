// A world with saved settings in a temporary folder and every class registered, for component tests.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "GameClasses.h"
#include "platform/content/EngineClasses.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/store/SavedKeys.h"
#include "platform/input/PointerRouter.h"
#include "platform/store/SavedSettings.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

class GameFixture : public ::testing::Test {
 protected:
  GameFixture()
      : dir(std::filesystem::temp_directory_path() /
            ("zarn-unit-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(dir);
    settings = std::make_unique<engine::SavedSettings>(dir);
    engine::SavedKeys::Bind(settings.get());
    engine::RegisterEngineClasses();
    RegisterGameClasses();
    world.sceneBuilder = [](engine::Scene&) {};
    world.JoinFrame(engine::World::Phase::Input, this, [this] { pointer.Step(); });
    physics.Attach(world, pointer);
    world.LoadNow("Test");
  }
  ~GameFixture() override {
    engine::SavedKeys::Bind(nullptr);
    engine::Time::SetTimeScale(1);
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
  void Restart() {
    settings->Save();
    engine::SavedKeys::Bind(nullptr);
    settings.reset();
    settings = std::make_unique<engine::SavedSettings>(dir);
    engine::SavedKeys::Bind(settings.get());
  }

  std::filesystem::path dir;
  std::unique_ptr<engine::SavedSettings> settings;
  engine::World world;
  engine::PointerRouter pointer;
  engine::PhysicsSystem physics;
};
