// One gift of the gift service's reply.
#pragma once
#include <string>

namespace Quellwind {

struct GiftStruct {
  int CategoryID = 0;
  int ItemID = 0;
  std::string Reason;  // may hold several lines joined by line feeds
  bool isFull = false;  // the slot holds a gift read from a reply
};

}  // namespace Quellwind
