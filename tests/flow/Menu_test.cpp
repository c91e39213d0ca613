/*
 * Checks the main menu's two tasks: paying collected coin gifts into the purse and starting the
 * game behind a black screen. Gifts arrive through a static event that the menu subscribes to, so
 * the tests raise the event themselves and read the purse. Starting is checked by counting how
 * often the town scene loads.
 */
#include "flow/Menu.h"

#include <limits>

#include "economy/CoinManager.h"
#include "gifts/FetchGifts.h"
#include "platform/core/SceneManager.h"
#include "support/GameFixture.h"

class MenuTest : public GameFixture {
 protected:
  void SetUp() override {
    auto* purseObject = Make("Purse");
    label = Make("Label", purseObject)->AddComponent<engine::Text>();
    purse = purseObject->AddComponent<CoinManager>();
    purse->_coinText = label;
    menuObject = Make("Menu");
    auto* black = Make("BlackBG");
    menu = menuObject->AddComponent<Menu>();
    menu->blackBG = black;
    Frames(1);
  }
  engine::GameObject* menuObject = nullptr;
  Menu* menu = nullptr;
  CoinManager* purse = nullptr;
  engine::Text* label = nullptr;
};

TEST_F(MenuTest, CoinGiftsArePaidOthersIgnored) {
  EXPECT_FALSE(menu->blackBG->activeSelf());
  // The id -1 stands for coins, so 250 is added to the starting 1000. The id 0 below is another
  // gift and pays nothing.
  Quellwind::FetchGifts::OnCollected.Invoke(-1, 250);
  EXPECT_EQ(purse->Coins(), 1250);
  EXPECT_EQ(label->text(), "1250");
  Quellwind::FetchGifts::OnCollected.Invoke(0, 250);
  EXPECT_EQ(purse->Coins(), 1250);
  purse->SetCoins(std::numeric_limits<int>::max() - 1);
  Quellwind::FetchGifts::OnCollected.Invoke(-1, 250);
  EXPECT_EQ(purse->Coins(), std::numeric_limits<int>::max());
}

TEST_F(MenuTest, HandlerLeavesWithTheMenu) {
  // The event outlives the menu, so a handler left behind would be called on a destroyed object.
  world.Destroy(*menuObject);
  Frames(1);
  EXPECT_FALSE(Quellwind::FetchGifts::OnCollected.HasHandlers());
  Quellwind::FetchGifts::OnCollected.Invoke(-1, 250);
  EXPECT_EQ(purse->Coins(), 1000);
}

TEST_F(MenuTest, PlayShowsBlackThenLoadsTownOnceEvenIfPressedTwice) {
  int loads = 0;
  world.sceneLoaded.Add(this, [&](const std::string& name) { loads += name == "Gameplay"; });
  menu->StartGame();
  EXPECT_TRUE(menu->blackBG->activeSelf());
  Seconds(1);
  // The second press comes at 1 s and must neither delay nor repeat the load: nothing by 2.49 s,
  // one load just after 2.5 s. A second load would come at about 3.5 s, within the last wait.
  menu->StartGame();
  Seconds(1.49);
  EXPECT_EQ(loads, 0);
  Frames(2);
  EXPECT_EQ(loads, 1);
  Seconds(2);
  EXPECT_EQ(loads, 1);
  world.sceneLoaded.Remove(this);
}
