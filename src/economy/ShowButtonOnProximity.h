// Something buyable in the store scene: near the player it shows its buy button, offers and picture.
#pragma once
#include <string>

#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class ShowButtonOnProximity : public engine::Component {
 public:
  // Distance is measured from this object to the component's own position; unset, it turns the
  // check off.
  engine::Ref<engine::GameObject> player;
  // Active only while the player is near, together with buys; Update sets both again every frame,
  // so changes made elsewhere do not last.
  engine::Ref<engine::GameObject> buttonBuy;
  engine::Ref<engine::GameObject> buys;
  engine::Ref<engine::Text> textItem;
  engine::Ref<engine::Text> textCoin;
  // Activated when the player comes near, and left active afterwards.
  engine::Ref<engine::Image> imageToShow;
  // Destroyed, not hidden, on approach, so it does not come back when the player leaves.
  engine::Ref<engine::Image> imageToDestroy;
  float proximityDistance = 5;
  // Start writes this and coinText into the labels, replacing whatever text they had.
  std::string itemText = "Default Item Text";
  std::string coinText = "Default Coin Text";

  // Changes only the label; itemText keeps its value. An unset label is skipped.
  void SetTextItem(const std::string& newText);
  void SetTextCoin(const std::string& newText);

  static void Describe(engine::ClassInfo<ShowButtonOnProximity>& c) {
    c.Field("player", &ShowButtonOnProximity::player).Field("buttonBuy", &ShowButtonOnProximity::buttonBuy);
    c.Field("buys", &ShowButtonOnProximity::buys).Field("textItem", &ShowButtonOnProximity::textItem);
    c.Field("textCoin", &ShowButtonOnProximity::textCoin).Field("imageToShow", &ShowButtonOnProximity::imageToShow);
    c.Field("imageToDestroy", &ShowButtonOnProximity::imageToDestroy);
    c.Field("proximityDistance", &ShowButtonOnProximity::proximityDistance);
    c.Field("itemText", &ShowButtonOnProximity::itemText).Field("coinText", &ShowButtonOnProximity::coinText);
    c.Method("SetTextItem", &ShowButtonOnProximity::SetTextItem).Method("SetTextCoin", &ShowButtonOnProximity::SetTextCoin);
  }

 protected:
  void Start() override;
  void Update() override;
};
