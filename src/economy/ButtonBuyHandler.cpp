/*
 * Start makes a click activate the offers, and Update matches the button's interactable flag to
 * its visibility every frame.
 */
#include "economy/ButtonBuyHandler.h"

void ButtonBuyHandler::Start() {
  if (ButtonBuy) ButtonBuy->AddListener(this, [this] {
      if (Buys) Buys->SetActive(true);
    });
}

void ButtonBuyHandler::Update() {
  if (ButtonBuy) ButtonBuy->interactable = ButtonBuy->gameObject().activeInHierarchy();
}
