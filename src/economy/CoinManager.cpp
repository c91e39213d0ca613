/*
 * Keeps the balance in saved keys and holds no copy in memory, so each read goes to the store.
 * Changes read the balance, apply saturating arithmetic, write it back and refresh the label.
 * SetCoins alone leaves the label as it was.
 */
#include "economy/CoinManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/store/SavedKeys.h"

using engine::SavedKeys;

int CoinManager::Coins() const { return SavedKeys::GetInt("Coins", 0); }
void CoinManager::SetCoins(int value) { SavedKeys::SetInt("Coins", value); }

// Any flag but 0 counts as granted: a damaged flag must not wipe a saved balance with the starting money.
bool CoinManager::initialCoin() const { return SavedKeys::GetInt("IsFirstTime", 0) != 0; }
void CoinManager::SetInitialCoin(bool value) { SavedKeys::SetInt("IsFirstTime", value ? 1 : 0); }

// The starting 1000 coins are given once; the saved flag keeps later starts from resetting the
// balance.
void CoinManager::Start() {
  if (!initialCoin()) {
    SetCoins(1000);
    SetInitialCoin(true);
  }
  ShowBalance();
}

int CoinManager::Clamped(long long value) {
  using Limits = std::numeric_limits<int>;
  // For example, 2147483647 plus 10 stays 2147483647.
  return static_cast<int>(std::clamp<long long>(value, Limits::min(), Limits::max()));
}

void CoinManager::IncreaseCoin(int amount) {
  SetCoins(AddClamped(Coins(), amount));
  ShowBalance();
}

void CoinManager::DecreaseCoin(int amount) {
  SetCoins(SubClamped(Coins(), amount));
  ShowBalance();
}

// An exact balance is enough. The callback runs after payment, so it sees the reduced balance.
void CoinManager::PurchaseOption(int amount, const std::function<void(bool)>& result) {
  bool ok = Coins() >= amount;
  if (ok) DecreaseCoin(amount);
  if (result) result(ok);
}

void CoinManager::ShowBalance() {
  if (_coinText) _coinText->SetText(std::to_string(Coins()));
}
