/*
 * Checks a coin purse whose balance lives in the saved keys and is shown on a label. A starting
 * purse looks at the grant flag to decide between paying out the first 1000 coins and keeping the
 * stored balance. The tests therefore write the keys first and make a purse afterwards, and
 * compare the store, the purse and the label. Purchases and the clamped arithmetic are tried at
 * their limits.
 */
#include "economy/CoinManager.h"

#include <limits>

#include "support/GameFixture.h"

using engine::SavedKeys;

class Purse : public GameFixture {
 protected:
  // A purse with its label, started.
  CoinManager* MakePurse() {
    auto* go = Make("Purse");
    label = Make("Label", go)->AddComponent<engine::Text>();
    auto* purse = go->AddComponent<CoinManager>();
    // The label has to be set before the frame below, in which the purse starts and writes its
    // balance there.
    purse->_coinText = label;
    Frames(1);
    return purse;
  }
  engine::Text* label = nullptr;
};

TEST_F(Purse, GrantsStartingMoneyOncePerStore) {
  EXPECT_EQ(SavedKeys::GetInt("Coins"), 0);  // fresh: 0 until a purse starts
  MakePurse();
  EXPECT_EQ(SavedKeys::GetInt("Coins"), 1000);
  EXPECT_EQ(label->text(), "1000");
  // A balance of 0 with the grant flag set must survive the restart, so an empty purse cannot be
  // mistaken for a new one.
  SavedKeys::SetInt("Coins", 0);
  Restart();
  MakePurse();
  EXPECT_EQ(label->text(), "0");  // a second start shows what was left, even 0
  // Clearing the grant flag alone grants again, overwriting the balance.
  SavedKeys::SetInt("Coins", 37);
  SavedKeys::SetInt("IsFirstTime", 0);
  MakePurse();
  EXPECT_EQ(SavedKeys::GetInt("Coins"), 1000);
  // A flag that is neither 0 nor 1 keeps the balance it finds.
  for (int flag : {2, -1, std::numeric_limits<int>::min()}) {
    SavedKeys::SetInt("Coins", 37);
    SavedKeys::SetInt("IsFirstTime", flag);
    MakePurse();
    EXPECT_EQ(SavedKeys::GetInt("Coins"), 37) << flag;
    EXPECT_EQ(SavedKeys::GetInt("IsFirstTime"), flag);
  }
}

TEST_F(Purse, PurchaseAtExactBalanceAndOneOver) {
  CoinManager* purse = MakePurse();
  bool result = false;
  // One coin over the balance is refused and takes nothing, so the next purchase can still spend
  // all 1000.
  purse->PurchaseOption(1001, [&](bool ok) { result = ok; });
  EXPECT_FALSE(result);
  EXPECT_EQ(purse->Coins(), 1000);
  purse->PurchaseOption(1000, [&](bool ok) { result = ok; });
  EXPECT_TRUE(result);
  EXPECT_EQ(purse->Coins(), 0);
  EXPECT_EQ(label->text(), "0");
  purse->PurchaseOption(0);  // no callback: only the purse changes
}

TEST_F(Purse, BalanceArithmeticSaturates) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  struct Case {
    int balance, amount, increased, decreased;
  };
  // Sums past either end stop there: kMax - 5 plus 20 gives kMax. The kMin rows matter because
  // kMin has no positive counterpart in an int, so subtracting cannot be done by negating the
  // amount: -3 - kMin is kMax - 2 and fits, while 5 - kMin is too large and stops at kMax.
  for (auto c : {Case{1000, 20, 1020, 980}, Case{kMax - 5, 20, kMax, kMax - 25}, Case{kMin + 5, -20, kMin, kMin + 25},
                 Case{-3, kMin, kMin, kMax - 2}, Case{5, kMin, kMin + 5, kMax}, Case{0, kMax, kMax, -kMax}}) {
    EXPECT_EQ(CoinManager::AddClamped(c.balance, c.amount), c.increased) << c.balance << " + " << c.amount;
    EXPECT_EQ(CoinManager::SubClamped(c.balance, c.amount), c.decreased) << c.balance << " - " << c.amount;
  }
  CoinManager* purse = MakePurse();
  purse->SetCoins(kMax);
  purse->IncreaseCoin(20);
  EXPECT_EQ(label->text(), std::to_string(kMax));
  // A negative balance is stored and shown as it is, not raised to 0.
  purse->SetCoins(-5);
  purse->ShowBalance();
  EXPECT_EQ(label->text(), "-5");
}
