// The ad network's settings, read from assets/ads/network.json when the network is configured: where the
// ad service answers and the overlay's own texts.
#pragma once
#include <string>

#include "platform/content/ClassInfo.h"

namespace engine {

struct AdSettings {
  std::string service;       // base address of the ad service, e.g. "http://127.0.0.1:8643"
  std::string close;         // the close button's label
  std::string rewardNotice;  // shown while a rewarded ad runs
  std::string rewardEarned;  // shown once it has run to the end
  std::string countdown;     // seconds left; "{}" stands for the number

  static void Describe(ClassInfo<AdSettings>& c) {
    c.Field("service", &AdSettings::service).Field("close", &AdSettings::close);
    c.Field("rewardNotice", &AdSettings::rewardNotice).Field("rewardEarned", &AdSettings::rewardEarned);
    c.Field("countdown", &AdSettings::countdown);
  }
};

}  // namespace engine
