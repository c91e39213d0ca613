/*
 * Checks that each link method opens the address of the store selected in _Market, by swapping the
 * application's URL opener for one that records. Every case calls the three methods in the same
 * order, so the recorded list also shows which method opened what.
 */
#include "periphery/OpenURL_Manager.h"

#include <gtest/gtest.h>

#include "platform/host/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

using namespace engine;

TEST(OpenURL_Manager, OpensThePageOfTheTargetedStoreOnly) {
  World world;
  world.sceneBuilder = [](Scene&) {};
  world.LoadNow("Menu");
  GameObject* go = world.LoadedScenes()[0]->CreateObject("Links");
  auto* links = go->AddComponent<OpenURL_Manager>();
  world.Place(*go);
  std::vector<std::string> opened;
  Application::urlOpener() = [&](const std::string& url) { opened.push_back(url); };

  struct Case {
    int market;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {0, {links->ruvakFirstStoreUrl, links->meltoFirstStoreUrl, links->zippanFirstStoreUrl}},
      {1, {links->ruvakSecondStoreUrl, links->meltoSecondStoreUrl, links->zippanSecondStoreUrl}},
      {2, {}},
      {-1, {}},
  };
  for (const Case& c : cases) {
    opened.clear();
    // The cast allows numbers that stand for neither store: with 2 or -1 the three calls must open
    // nothing.
    links->_Market = static_cast<OpenURL_Manager::Market>(c.market);
    links->Ruvak_URL();
    links->Melto_URL();
    links->Zippan_URL();
    EXPECT_EQ(opened, c.expected) << "market " << c.market;
  }
  // The recorder refers to the local list opened, so it must be taken out before the test returns.
  Application::urlOpener() = nullptr;
}
