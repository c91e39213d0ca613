// The shop panel the quest flow opens when coins are short; its object is what the game shows to open it.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class ShopPart : public engine::Component {
 public:
  static ShopPart* Instance() { return _refrence.Get(); }

  bool isShopActive = false;
  engine::Ref<engine::GameObject> shopPanel;
  engine::Ref<engine::GameObject> gameObj_Parent;

  void OpenShopPanel();
  void OpenShagerdPanel();
  void CloseShopPanel();

  static void Describe(engine::ClassInfo<ShopPart>& c) {
    c.Field("shopPanel", &ShopPart::shopPanel).Field("gameObj_Parent", &ShopPart::gameObj_Parent);
    c.Method("OpenShopPanel", &ShopPart::OpenShopPanel).Method("OpenShagerdPanel", &ShopPart::OpenShagerdPanel);
    c.Method("CloseShopPanel", &ShopPart::CloseShopPanel);
  }

 protected:
  void Awake() override { _refrence = this; }

 private:
  void ShowPanel();
  static inline engine::Ref<ShopPart> _refrence;
};
