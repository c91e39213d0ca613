// The ad network's SDK: interstitial and rewarded ads by placement, loaded over HTTP from the ad service
// named in assets/ads/network.json and shown full screen. Every listener event is queued and raised on the
// main loop during a frame (after web replies, before sequences), and each one is traced ("ad").
//
// A failed load is reported only after a wait that doubles with each failure in a row of its placement
// (2 s, 4 s, 8 s ... at most 60 s), so a caller that prepares again on every error asks the service at
// that pace and no faster.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdListener.h"
#include "platform/ads/AdReply.h"
#include "platform/ads/AdSettings.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

namespace engine {

class AdOverlay;
class Component;
class WebClient;
class World;

class AdNetwork {
 public:
  static constexpr double kFirstRetryDelay = 2, kMaxRetryDelay = 60;
  static constexpr int kMaxPictureSide = 4096;
  // How long the `failures`-th failed load in a row waits before it is reported.
  static double RetryDelay(int failures);

  AdNetwork(World& world, WebClient& web);
  ~AdNetwork();
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;
  // The network made last, while it lives.
  static AdNetwork* Current();

  // Reads the network's settings; until it succeeds every load fails.
  void Configure(const std::string& appId);
  // Listeners are held weakly: one that is gone is skipped.
  void AddListener(const std::shared_ptr<AdListener>& listener);
  void RemoveListener(const std::shared_ptr<AdListener>& listener);
  size_t ListenerCount() const { return listeners.size(); }

  void PrepareInterstitial(const std::string& placementId) { Prepare(Kind::Interstitial, placementId); }
  void PrepareRewarded(const std::string& placementId) { Prepare(Kind::Rewarded, placementId); }
  bool IsLoaded(const std::string& placementId) const;
  void Show(const std::string& placementId);
  bool IsShowing() const;

 private:
  enum class Kind { Interstitial, Rewarded };
  enum class AdEvent { Error, Loaded, Shown, Clicked, Closed };
  struct Loaded {
    Ad ad;
    std::shared_ptr<const Sprite> picture;
  };
  struct Placement {
    Kind kind = Kind::Interstitial;
    bool loading = false;
    int failures = 0;
    std::optional<Loaded> loaded;
  };
  struct Showing {
    std::string placementId;
    Kind kind;
    std::string link;
  };
  struct Pending {
    AdEvent event;
    Kind kind;
    std::string placementId;
    std::string reason;
    bool earned = false;
  };

  void Prepare(Kind kind, const std::string& placementId);
  Sequence Load(std::string placementId);
  // The loaded ad, or why there is none.
  std::string ReadOffer(const std::string& body, AdOffer& offer) const;
  std::string KeepPicture(const std::string& bytes, std::shared_ptr<const Sprite>& sprite) const;
  void Queue(AdEvent event, const std::string& placementId, std::string reason = {}, bool earned = false);
  void Deliver();
  void Raise(const Pending& p, AdListener& listener) const;
  void Closed(bool earned);

  World& world;
  WebClient& web;
  std::string appId;
  std::optional<AdSettings> settings;
  std::filesystem::path pictures;  // a private folder for the pictures of loaded ads
  Ref<Component> loads;            // hosts the load sequences
  Ref<AdOverlay> overlay;
  std::optional<Showing> showing;
  std::map<std::string, Placement> placements;
  std::vector<std::weak_ptr<AdListener>> listeners;
  std::vector<Pending> queue;
};

}  // namespace engine
