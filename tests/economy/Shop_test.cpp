// The shop panel and the store's buy interactions: score buys on their targets, the "Store" scene when
// short, proximity at exactly its distance, the car spawner's points, and the saved-scene button.
#include <gtest/gtest.h>

#include "economy/LoadButton.h"
#include "economy/PointCar.h"
#include "economy/RandomModelLoaderWithSpecificTexture.h"
#include "economy/ScoreManager.h"
#include "economy/ShopPart.h"
#include "economy/ShowButtonOnProximity.h"
#include "economy/ValueAssigner.h"
#include "platform/core/SceneManager.h"
#include "platform/view/Renderer.h"
#include "support/GameFixture.h"

namespace {

class ShopTest : public GameFixture {
 protected:
  // Puts the buy component and its button on one object, which is the object that disappears after
  // a successful buy. Nothing starts here, so the caller runs a frame before clicking.
  ValueAssigner* BuyButton(int value, engine::GameObject* target, ValueAssigner::ActionType action) {
    engine::GameObject* go = Make("Buy");
    auto* buy = go->AddComponent<ValueAssigner>();
    buy->value = value;
    buy->buyButton = go->AddComponent<engine::Button>();
    buy->targetObject = target;
    buy->action = action;
    return buy;
  }
};

TEST_F(ShopTest, ScoreBuysActOnTheirTargetsAndOpenTheStoreWhenShort) {
  auto* counter = Make("Score")->AddComponent<ScoreManager>();
  engine::GameObject* hat = Make("Hat", nullptr, false);
  engine::GameObject* fence = Make("Fence");
  auto* dear = BuyButton(60, hat, ValueAssigner::ActionType::Show);
  auto* exact = BuyButton(50, hat, ValueAssigner::ActionType::Show);
  auto* hide = BuyButton(0, fence, ValueAssigner::ActionType::Hide);
  Frames(1);
  // 50 points are too few for the price of 60 and exactly enough for 50. The 0 left over still
  // pays for the free button that hides the fence.
  counter->score = 50;
  dear->buyButton->Click();
  Frames(1);
  EXPECT_TRUE(engine::SceneManager::IsLoaded("Store"));
  // A buy that opens the store must not take points, or the exact buy that follows would fall
  // short.
  EXPECT_EQ(counter->score, 50);
  // The reference is taken before the click because it turns false once the object is destroyed,
  // which a raw pointer could not show.
  engine::Ref<engine::GameObject> exactButton = &exact->gameObject();
  exact->buyButton->Click();
  hide->buyButton->Click();
  Frames(1);
  EXPECT_EQ(counter->score, 0);
  EXPECT_EQ(engine::SavedKeys::GetInt("PlayerScore"), 0);
  EXPECT_FALSE(exactButton) << "a successful buy button disappears";
  EXPECT_TRUE(hat->activeSelf());
  EXPECT_FALSE(fence->activeSelf());
}

TEST_F(ShopTest, TheShopPanelClosesWithItsParentAndOpensForTheApprenticeWithoutTheFlag) {
  engine::GameObject* parent = Make("Shop", nullptr, false);
  // The window is a child of the object that gets switched off. It keeps its own active state
  // while hidden, so opening the parent again is enough to show it.
  engine::GameObject* panel = Make("Window", parent);
  auto* shop = parent->AddComponent<ShopPart>();
  shop->shopPanel = panel;
  shop->gameObj_Parent = parent;
  shop->OpenShopPanel();
  EXPECT_TRUE(shop->isShopActive && parent->activeSelf());
  shop->CloseShopPanel();
  EXPECT_FALSE(shop->isShopActive || parent->activeSelf());
  EXPECT_TRUE(panel->activeSelf());
  shop->OpenShagerdPanel();
  // This way of opening shows the same window but leaves isShopActive false, so the flag does not
  // tell whether the panel is visible.
  EXPECT_FALSE(shop->isShopActive);
  EXPECT_TRUE(parent->activeInHierarchy() && panel->activeInHierarchy());
}

TEST_F(ShopTest, OffersShowAtExactlyTheProximityDistance) {
  engine::GameObject* player = Make("Player");
  auto* stall = Make("Stall")->AddComponent<ShowButtonOnProximity>();
  stall->player = player;
  // The button starts hidden: the first distance has to switch it on and the second has to switch
  // it off again.
  stall->buttonBuy = Make("Buy", nullptr, false);
  // The stall stays at the origin, so x is the distance itself. 5 still counts as near, 5.01 does
  // not.
  for (float x : {5.0f, 5.01f}) {
    player->transform.SetPosition({x, 0, 0});
    Frames(1);
    EXPECT_EQ(stall->buttonBuy->activeSelf(), x == 5.0f) << x;
  }
}

TEST_F(ShopTest, CarsAlternateBetweenTwoPointsAndTheOldOneGoesFiveSecondsAfterAFix) {
  auto model = std::make_shared<engine::TemplateAsset>();
  // The template holds a single object with a renderer, the least that lets the test see which
  // material a spawned car received.
  model->objects = nlohmann::json::parse(R"([{"name": "Car", "components": [{"type": "Renderer"}]}])");
  auto paint = std::make_shared<engine::Material>();
  engine::GameObject* a = Make("PointA");
  engine::GameObject* b = Make("PointB");
  // Only the first point carries a PointCar, so the spawner is also run on a point without one.
  a->AddComponent<PointCar>();
  engine::GameObject* fix = Make("Fix");
  auto* spawner = Make("Lot")->AddComponent<RandomModelLoaderWithSpecificTexture>();
  spawner->modelsWithMaterials = {{model, paint}};
  spawner->pointCars = {a, b};
  spawner->player = Make("Player");
  spawner->buttonFix = fix->AddComponent<engine::Image>();
  fix->AddComponent<engine::Button>();
  Frames(1);
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* point = spawner->currentPointCar.Get();
    // Remembered before the click, since the click makes a new car the current one while the old
    // one lives on for five seconds.
    engine::Ref<engine::GameObject> old = spawner->currentModel;
    EXPECT_EQ(old->GetComponent<engine::Renderer>()->material, paint);
    fix->GetComponent<engine::Button>()->Click();
    // With two points in the list, a different point can only be the other one.
    EXPECT_NE(spawner->currentPointCar.Get(), point) << i;
    Seconds(4.9);
    EXPECT_TRUE(old);
    // 4.9 s plus 0.2 s crosses the five seconds: the old car is still there before and gone after,
    // while the new one stays.
    Seconds(0.2);
    EXPECT_FALSE(old);
    EXPECT_TRUE(spawner->currentModel);
  }
  EXPECT_TRUE(a->GetComponent<PointCar>()->hasModel);
}

// Letters, digits, underscores and hyphens pass. An empty name is refused, and so are names with a
// slash, a dot or a space, which keeps paths and file names out.
TEST(LoadButtonNames, OnlyPlainSceneNamesAreLoaded) {
  for (const char* name : {"Store", "Home_Yard", "Yard-2"}) EXPECT_TRUE(LoadButton::IsPlainSceneName(name)) << name;
  for (const char* name : {"", "../Menu", "scenes/Menu", "Menu.json", "a b"}) EXPECT_FALSE(LoadButton::IsPlainSceneName(name)) << name;
}

}  // namespace
