/*
 * Starts a rewarded ad for the current quest's reduced price; the coins are taken later, in
 * AdsManager::GiveReward.
 */
#include "economy/ShowAdsPurchase.h"

#include "economy/AdsManager.h"
#include "economy/CoinManager.h"
#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "quests/New_QuestData.h"
#include "quests/New_QuestManager.h"

void ShowAdsPurchase::ClickPurchaseAdsButton() {
  New_QuestManager* quests = New_QuestManager::Instance();
  CoinManager* purse = CoinManager::Instance();
  if (!quests || !quests->currentQuest || !purse) return;
  // Too few coins open the shop, and no ad starts.
  if (purse->Coins() < quests->currentQuest->coinAfter_ADS) {
    if (GameManager* game = GameManager::Instance(); game && game->shopPanel) game->shopPanel->SetActive(true);
    return;
  }
  // Set before the ad starts, because GiveReward checks it.
  isAdsFinished = true;
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowAds();
}
