/*
 * Opens the town after a black page and a wait of 2.5, and turns collected gifts of category -1
 * into coins through CoinManager.
 */
#include "flow/Menu.h"

#include "economy/CoinManager.h"
#include "gifts/FetchGifts.h"
#include "platform/core/SceneManager.h"

void Menu::Start() {
  if (blackBG) blackBG->SetActive(false);
  Quellwind::FetchGifts::OnCollected.Add(this, [this](int category, int item) { FetchGifts_OnCollected(category, item); });
}

// The event is static and outlives this menu, so a callback left behind would hold a dangling
// pointer to it.
void Menu::OnDestroy() { Quellwind::FetchGifts::OnCollected.Remove(this); }

void Menu::FetchGifts_OnCollected(int categoryIndex, int item) {
  // Only category -1 pays coins, with the item number as the amount: (-1, 50) adds 50, while (2,
  // 50) is ignored here.
  if (categoryIndex != -1) return;
  if (CoinManager* purse = CoinManager::Instance()) purse->IncreaseCoin(item);
}

void Menu::StartGame() { StartCoroutine(StartGameAfterBlackPage()); }

engine::Sequence Menu::StartGameAfterBlackPage() {
  if (blackBG) blackBG->SetActive(true);
  co_await engine::Wait(2.5);
  engine::SceneManager::LoadScene("Gameplay");
}
