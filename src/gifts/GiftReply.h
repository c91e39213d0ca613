// The gift service's plain-text reply turned into the ten gift slots.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "gifts/GiftStruct.h"

namespace Quellwind {

struct GiftReply {
  static constexpr std::size_t maxBytes = 64 * 1024;

  enum class Kind { NoList, List, Malformed };
  Kind kind = Kind::NoList;
  // Filled from slot 0 on; empty slots have isFull false. All empty unless kind is List.
  std::array<GiftStruct, 10> gifts;
  // For Malformed: what is wrong and on which line.
  std::string error;
};

GiftReply ParseGiftReply(std::string_view body);

}  // namespace Quellwind
