// The ad network's loads, shows and event queue.
#include "platform/ads/AdNetwork.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "platform/ads/AdOverlay.h"
#include "platform/content/ContentError.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/core/World.h"
#include "platform/host/Application.h"
#include "platform/web/WebClient.h"

namespace engine {
namespace {

AdNetwork* current = nullptr;

// mkdtemp fills in the X's in place and creates the folder for this user alone. On failure the
// path is empty, and KeepPicture later turns that into a failed load.
std::filesystem::path MakePrivateFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zarn-ads-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace

// The clamp keeps the exponent between 0 and 29. One failure gives 2 * 1 = 2 s, five give 2 * 16 =
// 32 s, and six would give 64 s, which the cap cuts to 60 s.
double AdNetwork::RetryDelay(int failures) {
  return std::min(kMaxRetryDelay, kFirstRetryDelay * std::pow(2.0, std::clamp(failures, 1, 30) - 1));
}

AdNetwork::AdNetwork(World& w, WebClient& client) : world(w), web(client), pictures(MakePrivateFolder()) {
  current = this;
  // After the web client's poll (order 0), so a reply that landed this frame is seen this frame.
  world.JoinFrame(World::Phase::BeforeSequences, this, [this] { Deliver(); }, 10);
  GameObject* host = world.PersistentScene().CreateObject("AdNetwork");
  loads = host->AddComponent<Component>();
  world.Place(*host);
  overlay = AdOverlay::Create(world);
  // The click event waits for the next Deliver, but the link opens at once. An ad without a link
  // still reports its click.
  overlay->onClicked = [this] {
    if (!showing) return;
    Queue(AdEvent::Clicked, showing->placementId);
    if (!showing->link.empty()) Application::OpenURL(showing->link);
  };
  overlay->onClosed = [this](bool earned) { Closed(earned); };
}

AdNetwork::~AdNetwork() {
  world.LeaveFrame(this);
  // The load sequences and the overlay's callbacks both use this object, so they are stopped and
  // cleared before its members go. Either Ref may already be empty.
  if (loads) loads->StopAllCoroutines();
  if (overlay) overlay->onClosed = nullptr, overlay->onClicked = nullptr;
  std::error_code ignored;
  if (!pictures.empty()) std::filesystem::remove_all(pictures, ignored);
  // A network made later may have taken over as current; its pointer must stay.
  if (current == this) current = nullptr;
}

AdNetwork* AdNetwork::Current() { return current; }

void AdNetwork::Configure(const std::string& id) {
  appId = id;
  try {
    auto [json, ctx] = ReadJsonFile(world.assetsDir / "ads" / "network.json", world.assetsDir);
    // Read into a local first, so a file that fails partway leaves the earlier settings in force.
    AdSettings read;
    ClassInfo<AdSettings>::Of().Read(read, json, ctx, "");
    settings = read;
  } catch (const ContentError& e) {
    Log::Error(std::string("ads: ") + e.what());
    return;
  }
  overlay->SetTexts(*settings);
}

void AdNetwork::AddListener(const std::shared_ptr<AdListener>& listener) {
  // Dropping the same listener before adding it means that adding twice leaves one entry and one
  // call per event. Expired entries are swept out on the way.
  std::erase_if(listeners, [&](const auto& l) { return l.expired() || l.lock() == listener; });
  if (listener) listeners.push_back(listener);
}

void AdNetwork::RemoveListener(const std::shared_ptr<AdListener>& listener) {
  std::erase_if(listeners, [&](const auto& l) { return l.expired() || l.lock() == listener; });
}

// Turns false as soon as Show takes the ad, even while that ad is still on screen.
bool AdNetwork::IsLoaded(const std::string& placementId) const {
  auto found = placements.find(placementId);
  return found != placements.end() && found->second.loaded.has_value();
}

bool AdNetwork::IsShowing() const { return showing.has_value(); }

void AdNetwork::Prepare(Kind kind, const std::string& placementId) {
  Placement& p = placements[placementId];
  p.kind = kind;
  // One load per placement at a time; its outcome answers every prepare made meanwhile.
  if (p.loading) return;
  // An ad already in hand is announced again without asking the service.
  if (p.loaded) return Queue(AdEvent::Loaded, placementId);
  p.loading = true;
  loads->StartCoroutine(Load(placementId));
}

// The id is taken by value because the coroutine outlives the call that started it and needs its
// own copy after each co_await. An empty failure string means all is well so far: the offer is
// fetched, then its picture, and the first reason set skips the remaining steps.
Sequence AdNetwork::Load(std::string placementId) {
  const bool rewarded = placements[placementId].kind == Kind::Rewarded;
  AdOffer offer;
  std::shared_ptr<const Sprite> picture;
  std::string failure = settings ? "" : "the ad network is not configured";
  if (failure.empty()) {
    auto ask = web.PostForm(settings->service + "/ad",
                            {{"app", appId}, {"placement", placementId}, {"kind", rewarded ? "rewarded" : "interstitial"}});
    co_await ask;
    failure = ask->Error().empty() ? ReadOffer(ask->Text(), offer) : ask->Error();
  }
  if (failure.empty()) {
    auto fetch = web.PostForm(settings->service + "/creative", {{"app", appId}, {"id", offer.ad.id}});
    co_await fetch;
    failure = fetch->Error().empty() ? KeepPicture(fetch->Text(), picture) : fetch->Error();
  }
  if (failure.empty()) {
    Placement& p = placements[placementId];
    p.loading = false;
    p.failures = 0;
    p.loaded = Loaded{offer.ad, picture};
    co_return Queue(AdEvent::Loaded, placementId);
  }
  // The placement stays marked as loading through the wait, so prepares made meanwhile start no
  // new request. Unscaled time is used, so the game's time scale doesn't stretch the delay. The
  // count goes up first: a third failure in a row waits 8 s.
  const double until = Time::unscaledTime() + RetryDelay(++placements[placementId].failures);
  co_await WaitUntil([until] { return Time::unscaledTime() >= until; });
  placements[placementId].loading = false;
  Queue(AdEvent::Error, placementId, failure);
}

// Returns the reason for failure, or an empty string. A reply that parses but offers no ad counts
// as a failure too, and so lengthens the retry delay.
std::string AdNetwork::ReadOffer(const std::string& body, AdOffer& offer) const {
  try {
    offer = ParseAdOffer(body);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return offer.fill ? "" : "no fill";
}

std::string AdNetwork::KeepPicture(const std::string& bytes, std::shared_ptr<const Sprite>& sprite) const {
  // Named by content, so a picture never replaces another that the renderer has already taken in.
  auto file = pictures / fmt::format("{:016x}.png", std::hash<std::string>{}(bytes));
  auto read = PngSprite(file, bytes);
  if (!read || read->width < 1 || read->height < 1 || read->width > kMaxPictureSide || read->height > kMaxPictureSide)
    return "bad reply from the ad service: the ad's picture is not a PNG of a drawable size";
  if (pictures.empty()) return "no folder for the ads' pictures";
  // Bytes that were kept before find their file in place and skip the write.
  if (!std::filesystem::exists(file) && !(std::ofstream(file, std::ios::binary) << bytes))
    return "couldn't keep the ad's picture in " + pictures.string();
  sprite = std::make_shared<Sprite>(*read);
  return "";
}

// Refusals are not returned to the caller; they arrive as queued Error events.
void AdNetwork::Show(const std::string& placementId) {
  if (showing) return Queue(AdEvent::Error, placementId, "another ad is on screen");
  auto found = placements.find(placementId);
  if (found == placements.end() || !found->second.loaded)
    return Queue(AdEvent::Error, placementId, "no ad loaded for this placement");
  Placement& p = found->second;
  Loaded ad = std::move(*p.loaded);
  // Moving out of an optional leaves it engaged, so the reset is what makes IsLoaded false. Each
  // loaded ad is shown once, and the next show needs a new prepare.
  p.loaded.reset();
  showing = Showing{placementId, p.kind, ad.ad.link};
  overlay->Open(ad.ad, p.kind == Kind::Rewarded, ad.picture);
  Queue(AdEvent::Shown, placementId);
}

void AdNetwork::Closed(bool earned) {
  if (!showing) return;
  // Queued before the reset, because the placement id is read from showing.
  Queue(AdEvent::Closed, showing->placementId, "", earned);
  showing.reset();
}

void AdNetwork::Queue(AdEvent event, const std::string& placementId, std::string reason, bool earned) {
  auto found = placements.find(placementId);
  // The kind is fixed when the event is queued, so a later prepare of the same placement with
  // another kind doesn't reroute it. A placement never prepared, as when Show refuses an unknown
  // id, falls back to interstitial.
  Kind kind = found != placements.end() ? found->second.kind : Kind::Interstitial;
  queue.push_back({event, kind, placementId, std::move(reason), earned});
}

void AdNetwork::Deliver() {
  // Handlers may prepare or show again; what they queue is raised next frame.
  std::vector<Pending> now = std::exchange(queue, {});
  for (const Pending& p : now) {
    // Indexed by the AdEvent value, so the order must match the enum. A closed rewarded ad has
    // index 4 and is traced as "rewarded_closed".
    static const char* const names[] = {"error", "loaded", "shown", "clicked", "closed"};
    bool rewarded = p.kind == Kind::Rewarded;
    nlohmann::json fields = {{"placement", p.placementId}};
    if (p.event == AdEvent::Error) {
      fields["event"] = "error";
      fields["reason"] = p.reason;
    } else {
      fields["event"] = fmt::format("{}_{}", rewarded ? "rewarded" : "interstitial", names[int(p.event)]);
    }
    if (p.event == AdEvent::Closed && rewarded) fields["earned"] = p.earned;
    Trace::Emit("ad", fields);
    // Copied for each event, so a handler can add or remove listeners without disturbing this
    // loop; the change takes effect from the next event. The lock below keeps a listener alive
    // during its call.
    auto live = listeners;
    for (auto& weak : live)
      if (auto listener = weak.lock()) Raise(p, *listener);
  }
}

// Errors go to one event whatever the kind, and the others are split by kind. Only a rewarded
// close carries the earned flag.
void AdNetwork::Raise(const Pending& p, AdListener& l) const {
  const std::string& id = p.placementId;
  bool rewarded = p.kind == Kind::Rewarded;
  switch (p.event) {
    case AdEvent::Error: return l.OnError.Invoke(AdError{id, p.reason});
    case AdEvent::Loaded: return (rewarded ? l.OnRewardedLoaded : l.OnInterstitialLoaded).Invoke(id);
    case AdEvent::Shown: return (rewarded ? l.OnRewardedShown : l.OnInterstitialShown).Invoke(id);
    case AdEvent::Clicked: return (rewarded ? l.OnRewardedClicked : l.OnInterstitialClicked).Invoke(id);
    case AdEvent::Closed:
      if (rewarded) return l.OnRewardedClosed.Invoke(AdReward{id, p.earned});
      return l.OnInterstitialClosed.Invoke(id);
  }
}

}  // namespace engine
