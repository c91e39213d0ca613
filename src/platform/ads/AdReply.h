// The ad service's replies: an ad offer (JSON) and its picture (PNG), checked before anything is shown.
#pragma once
#include <string>
#include <string_view>

namespace engine {

struct Ad {
  std::string id;       // the service's name for the creative, sent back to fetch its picture
  std::string title;    // shown over the picture
  std::string link;     // opened on a click on the picture; empty, or an http(s) address
  double length = 0;    // seconds a rewarded ad must run to earn its reward
  double closableAfter = 0;  // seconds before an interstitial can be closed
};

struct AdOffer {
  bool fill = false;
  Ad ad;
};

// Throws std::runtime_error naming the JSON path of what is wrong.
AdOffer ParseAdOffer(std::string_view body);

}  // namespace engine
