// Store-page buttons: each opens one of the makers' other games in the store this build targets.
#pragma once
#include <string>

#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"

// Each button method passes its game's pair of addresses to Open, which picks one by `_Market`;
// the buttons themselves know nothing of the store.
class OpenURL_Manager : public engine::Component {
 public:
  enum class Market { First = 0, Second = 1 };

  // Described as a field below, so content can choose the store; First applies when nothing sets
  // it.
  Market _Market = Market::First;
  std::string ruvakFirstStoreUrl = "https://store-one.example/app/ruvak";
  std::string ruvakSecondStoreUrl = "https://store-two.example/app/ruvak";
  std::string meltoFirstStoreUrl = "https://store-one.example/app/melto";
  std::string meltoSecondStoreUrl = "https://store-two.example/app/melto";
  std::string zippanFirstStoreUrl = "https://store-one.example/app/zippan";
  std::string zippanSecondStoreUrl = "https://store-two.example/app/zippan";

  // The order of the arguments carries the meaning: the First store's address must come first,
  // since Open sees two plain strings and cannot notice a swap.
  void Ruvak_URL() { Open(ruvakFirstStoreUrl, ruvakSecondStoreUrl); }
  void Melto_URL() { Open(meltoFirstStoreUrl, meltoSecondStoreUrl); }
  void Zippan_URL() { Open(zippanFirstStoreUrl, zippanSecondStoreUrl); }

  // Fields and methods are registered under text names, so renaming a member here does not rename
  // it for content that uses the old name.
  static void Describe(engine::ClassInfo<OpenURL_Manager>& c) {
    c.Field("_Market", &OpenURL_Manager::_Market);
    c.Field("ruvakFirstStoreUrl", &OpenURL_Manager::ruvakFirstStoreUrl);
    c.Field("ruvakSecondStoreUrl", &OpenURL_Manager::ruvakSecondStoreUrl);
    c.Field("meltoFirstStoreUrl", &OpenURL_Manager::meltoFirstStoreUrl);
    c.Field("meltoSecondStoreUrl", &OpenURL_Manager::meltoSecondStoreUrl);
    c.Field("zippanFirstStoreUrl", &OpenURL_Manager::zippanFirstStoreUrl);
    c.Field("zippanSecondStoreUrl", &OpenURL_Manager::zippanSecondStoreUrl);
    c.Method("Ruvak_URL", &OpenURL_Manager::Ruvak_URL).Method("Melto_URL", &OpenURL_Manager::Melto_URL);
    c.Method("Zippan_URL", &OpenURL_Manager::Zippan_URL);
  }

 private:
  // Any market value other than the two known ones opens nothing.
  void Open(const std::string& first, const std::string& second) const;
};

// Pairs each market with its text name. A new market needs an entry here and its own case in Open.
template <>
struct engine::EnumNames<OpenURL_Manager::Market> {
  static constexpr std::pair<OpenURL_Manager::Market, const char*> values[] = {
      {OpenURL_Manager::Market::First, "First"}, {OpenURL_Manager::Market::Second, "Second"}};
};
