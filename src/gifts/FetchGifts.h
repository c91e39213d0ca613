// The menu's gift phone hub: the live instance and the static event raised for every collected gift.
#pragma once
#include "platform/ClassInfo.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace Quellwind {

class FetchGifts : public engine::Component {
 public:
  // Raised once for every collected gift, with its category index and item number.
  static inline engine::Event<int, int> OnCollected;

  static void Describe(engine::ClassInfo<FetchGifts>&) {}
};

}  // namespace Quellwind
