// Arbitrary bytes as the ad service's offer: parsed into an ad that keeps its promises, or refused naming the
// JSON path at fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/ads/AdReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::AdOffer offer;
  try {
    offer = engine::ParseAdOffer({reinterpret_cast<const char*>(data), size});
  } catch (const std::runtime_error& e) {
    if (!std::string_view(e.what()).starts_with("bad reply from the ad service: /")) std::abort();
    return 0;
  }
  const engine::Ad& ad = offer.ad;
  if (!offer.fill && (!ad.id.empty() || !ad.title.empty())) std::abort();
  if (!(ad.length >= 0 && ad.length <= 60 && ad.closableAfter >= 0 && ad.closableAfter <= 60)) std::abort();
  if (!ad.link.empty() && !ad.link.starts_with("http://") && !ad.link.starts_with("https://")) std::abort();
  return 0;
}
