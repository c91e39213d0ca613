// Fuzzes the gift reply parser: any body yields a result, list slots fill from the front.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "gifts/GiftReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Quellwind::GiftReply;
  GiftReply reply = Quellwind::ParseGiftReply({reinterpret_cast<const char*>(data), size});
  bool seenEmpty = false;
  for (const auto& gift : reply.gifts) {
    if (reply.kind != GiftReply::Kind::List && gift.isFull) std::abort();
    if (gift.isFull && seenEmpty) std::abort();
    if (gift.Reason.size() > size) std::abort();
    seenEmpty = seenEmpty || !gift.isFull;
  }
  if ((reply.kind == GiftReply::Kind::Malformed) == reply.error.empty()) std::abort();
  return 0;
}
