// Reads the ad service's offer: {"fill": false} or {"fill": true, "ad": {id, title, link, length, closableAfter}}.
#include "platform/ads/AdReply.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {
namespace {

using nlohmann::json;

// Throws on each call, so the checks below carry on without an else.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw std::runtime_error(fmt::format("bad reply from the ad service: {}: {}", where, what));
}

// An optional key left out gives an empty text, while a key that is present must hold a string,
// required or not.
std::string TextField(const json& ad, const char* key, bool required) {
  if (!ad.contains(key)) {
    if (required) Fail(fmt::format("/ad/{}", key), "missing");
    return {};
  }
  if (!ad[key].is_string()) Fail(fmt::format("/ad/{}", key), "expected a text");
  return ad[key].get<std::string>();
}

// Seconds within a minute: longer ads are not ours to show.
double Seconds(const json& ad, const char* key) {
  if (!ad.contains(key)) return 0;
  // The type is tested first, since get on a non-number would throw the JSON library's own
  // exception instead of this error. Both 0 and 60 pass.
  if (!ad[key].is_number() || ad[key].get<double>() < 0 || ad[key].get<double>() > 60)
    Fail(fmt::format("/ad/{}", key), "expected seconds from 0 to 60");
  return ad[key].get<double>();
}

}  // namespace

AdOffer ParseAdOffer(std::string_view body) {
  // With exceptions off, broken JSON comes back as a discarded value, so it too is reported
  // through Fail.
  json root = json::parse(body, nullptr, false);
  if (root.is_discarded()) Fail("/", "not JSON");
  if (!root.is_object() || !root.contains("fill") || !root["fill"].is_boolean())
    Fail("/fill", "expected true or false");
  AdOffer offer;
  offer.fill = root["fill"].get<bool>();
  // Without a fill the rest of the reply is not looked at, so "ad" may be missing or malformed.
  if (!offer.fill) return offer;
  if (!root.contains("ad") || !root["ad"].is_object()) Fail("/ad", "expected an object");
  const json& ad = root["ad"];
  offer.ad.id = TextField(ad, "id", true);
  offer.ad.title = TextField(ad, "title", true);
  offer.ad.link = TextField(ad, "link", false);
  if (!offer.ad.link.empty() && !offer.ad.link.starts_with("https://") && !offer.ad.link.starts_with("http://"))
    Fail("/ad/link", "expected an http or https address");
  offer.ad.length = Seconds(ad, "length");
  offer.ad.closableAfter = Seconds(ad, "closableAfter");
  return offer;
}

}  // namespace engine
