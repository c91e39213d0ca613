#include "platform/view/Renderer.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

using namespace engine;

TEST(Renderer, OnlyShownAndEnabledRenderersAreListed) {
  World world;
  world.sceneBuilder = [](Scene& s) {
    if (s.name() != "A") return;
    GameObject* parent = s.CreateObject("Parent");
    GameObject* child = s.CreateObject("Child");
    child->transform.SetParent(&parent->transform);
    child->AddComponent<Renderer>();
    s.CreateObject("Hidden")->SetActive(false);
  };
  world.LoadNow("A");
  ASSERT_EQ(Renderer::allRenderers().size(), 1u);
  Renderer* child = Renderer::allRenderers()[0];
  Renderer* hidden = world.FindByPath("Hidden")->AddComponent<Renderer>();
  EXPECT_EQ(Renderer::allRenderers(), std::vector<Renderer*>{child}) << "its object is switched off";
  world.FindByPath("Parent")->SetActive(false);
  EXPECT_TRUE(Renderer::allRenderers().empty()) << "a parent switched off hides it";
  hidden->gameObject().SetActive(true);
  EXPECT_EQ(Renderer::allRenderers(), std::vector<Renderer*>{hidden});
  hidden->SetEnabled(false);
  EXPECT_TRUE(Renderer::allRenderers().empty());
  hidden->SetEnabled(true);
  world.LoadNow("B");
  EXPECT_TRUE(Renderer::allRenderers().empty()) << "unloaded with its scene";
}
