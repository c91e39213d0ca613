/*
 * Start fills the two labels once; Update then measures the distance to the player every frame and
 * switches the buying objects on or off.
 */
#include "economy/ShowButtonOnProximity.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Vector3.h"

void ShowButtonOnProximity::Start() {
  SetTextItem(itemText);
  SetTextCoin(coinText);
}

void ShowButtonOnProximity::SetTextItem(const std::string& newText) {
  if (textItem) textItem->SetText(newText);
}

void ShowButtonOnProximity::SetTextCoin(const std::string& newText) {
  if (textCoin) textCoin->SetText(newText);
}

void ShowButtonOnProximity::Update() {
  // Without a player everything keeps its present state.
  if (!player) return;
  float distance = engine::Vector3::Distance(player->transform.position(), transform().position());
  // The limit itself counts as near: with 5, a distance of exactly 5 shows the button.
  if (distance <= proximityDistance) {
    engine::Log::Info(gameObject().name + " is within proximity.");
    if (buttonBuy) buttonBuy->SetActive(true);
    if (buys) buys->SetActive(true);
    if (imageToShow) imageToShow->gameObject().SetActive(true);
    if (imageToDestroy) engine::World::Get().Destroy(imageToDestroy->gameObject());
  } else {
    // Leaving hides the button and the offers but does not touch the pictures.
    if (buttonBuy) buttonBuy->SetActive(false);
    if (buys) buys->SetActive(false);
  }
}
