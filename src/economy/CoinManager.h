// The coin purse: the balance lives only in the saved key "Coins"; the label shows it.
#pragma once
#include <functional>

#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

class CoinManager : public engine::Component {
 public:
  static CoinManager* Instance() { return _refrence.Get(); }

  engine::Ref<engine::Text> _coinText;

  int Coins() const;
  void SetCoins(int value);
  bool initialCoin() const;
  void SetInitialCoin(bool value);

  void IncreaseCoin(int amount);
  void DecreaseCoin(int amount);
  // Pays `amount` when the balance covers it; reports whether it did.
  void PurchaseOption(int amount, const std::function<void(bool)>& result = nullptr);
  // Writes the balance into the label as a plain decimal integer.
  void ShowBalance();

  // Balance arithmetic saturates at the int range instead of overflowing.
  static int Clamped(long long value);
  static int AddClamped(int balance, int amount) { return Clamped(static_cast<long long>(balance) + amount); }
  static int SubClamped(int balance, int amount) { return Clamped(static_cast<long long>(balance) - amount); }

  static void Describe(engine::ClassInfo<CoinManager>& c) {
    c.Field("_coinText", &CoinManager::_coinText);
    c.Method("IncreaseCoin", &CoinManager::IncreaseCoin).Method("DecreaseCoin", &CoinManager::DecreaseCoin);
  }

 protected:
  void Awake() override { _refrence = this; }
  void Start() override;

 private:
  static inline engine::Ref<CoinManager> _refrence;
};
