/*
 * Checks that Renderer::allRenderers() holds exactly the renderers that are enabled, on an active
 * object under active parents and in a loaded scene. One test goes through each way of leaving the
 * list; the other removes four members in several orders.
 */
#include "platform/view/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

using namespace engine;

TEST(Renderer, OnlyShownAndEnabledRenderersAreListed) {
  World world;
  world.sceneBuilder = [](Scene& s) {
    // Scene B is left empty, so loading it shows only what unloading A does to the list.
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
  // Puts a renderer back in the list before the scene change; otherwise the empty list after it
  // would prove nothing.
  hidden->SetEnabled(true);
  world.LoadNow("B");
  EXPECT_TRUE(Renderer::allRenderers().empty()) << "unloaded with its scene";
}

// The list is kept in no order, so a member switched off anywhere in it must leave exactly the others listed.
TEST(Renderer, SwitchingOffAnyMemberKeepsTheOthersListed) {
  // First to last, last to first and two mixed orders, so members leave from the ends and from the
  // middle.
  const std::vector<std::vector<int>> orders = {{0, 1, 2, 3}, {3, 2, 1, 0}, {1, 3, 0, 2}, {2, 0, 3, 1}};
  for (const auto& order : orders) {
    World world;
    world.sceneBuilder = [](Scene& s) {
      for (int i = 0; i < 4; ++i) s.CreateObject("R" + std::to_string(i))->AddComponent<Renderer>();
    };
    world.LoadNow("A");
    // A copy, since the list itself changes as renderers are switched off.
    std::vector<Renderer*> left(Renderer::allRenderers());
    for (int i : order) {
      Renderer* r = world.FindByPath("R" + std::to_string(i))->GetComponent<Renderer>();
      r->SetEnabled(false);
      std::erase(left, r);
      std::vector<Renderer*> listed(Renderer::allRenderers());
      std::sort(listed.begin(), listed.end());
      std::sort(left.begin(), left.end());
      EXPECT_EQ(listed, left) << "R" << i << " switched off";
    }
    Renderer* back = world.FindByPath("R2")->GetComponent<Renderer>();
    back->SetEnabled(true);
    back->SetEnabled(true);
    EXPECT_EQ(Renderer::allRenderers(), std::vector<Renderer*>{back}) << "listed once however often enabled";
  }
}
