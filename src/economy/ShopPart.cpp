#include "economy/ShopPart.h"

void ShopPart::ShowPanel() {
  if (shopPanel) shopPanel->SetActive(true);
  if (gameObj_Parent) gameObj_Parent->SetActive(true);
}

void ShopPart::OpenShopPanel() {
  ShowPanel();
  isShopActive = true;
}

void ShopPart::OpenShagerdPanel() { ShowPanel(); }

void ShopPart::CloseShopPanel() {
  isShopActive = false;
  // The panel goes with its parent and stays active itself, ready for the next opening.
  if (shopPanel) shopPanel->SetActive(true);
  if (gameObj_Parent) gameObj_Parent->SetActive(false);
}
