// The ad network's listener: the nine events it raises, always on the main loop during a frame.
#pragma once
#include <string>

#include "platform/core/Event.h"

namespace engine {

// How a rewarded ad ended: earned only when it was watched to the end.
struct AdReward {
  std::string placementId;
  bool earned = false;
};

struct AdError {
  std::string placementId;
  std::string reason;
};

class AdListener {
 public:
  Event<const AdError&> OnError;
  Event<const std::string&> OnInterstitialLoaded;
  Event<const std::string&> OnInterstitialShown;
  Event<const std::string&> OnInterstitialClicked;
  Event<const std::string&> OnInterstitialClosed;
  Event<const std::string&> OnRewardedLoaded;
  Event<const std::string&> OnRewardedShown;
  Event<const std::string&> OnRewardedClicked;
  Event<const AdReward&> OnRewardedClosed;
};

}  // namespace engine
