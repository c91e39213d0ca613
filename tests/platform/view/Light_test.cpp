/*
 * Checks that Light::current() is the light that has been enabled longest, passing over lights
 * that are disabled, on an inactive object or destroyed, and is null when none is left.
 */
#include "platform/view/Light.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

using namespace engine;

TEST(Light, TheEarliestEnabledLightLightsTheScene) {
  World world;
  world.sceneBuilder = [](Scene&) {};
  world.LoadNow("A");
  auto light = [&](const char* name) {
    GameObject* go = world.LoadedScenes()[0]->CreateObject(name);
    world.Place(*go);
    return go->AddComponent<Light>();
  };
  EXPECT_EQ(Light::current(), nullptr);
  Light* town = light("Town");
  Light* home = light("Home");
  EXPECT_EQ(Light::current(), town);
  town->SetEnabled(false);
  EXPECT_EQ(Light::current(), home);
  town->SetEnabled(true);
  EXPECT_EQ(Light::current(), home) << "re-enabled, it is now the later one";
  home->gameObject().SetActive(false);
  EXPECT_EQ(Light::current(), town);
  // One frame is stepped before the check, so the removal need not show at once.
  world.Destroy(town->gameObject());
  world.Step(1.0f / 60);
  EXPECT_EQ(Light::current(), nullptr);
}
