// The gift phone hub's start-up, the phone button and the hand-over of collected gifts.
#include "gifts/FetchGifts.h"

#include <fmt/format.h>

#include "gifts/GiftsWindow.h"
#include "platform/core/Log.h"

namespace Quellwind {

void FetchGifts::Awake() {
  _instance = this;
  if (phone) phone->Deactivate();
}

void FetchGifts::OnDestroy() {
  if (card) card->OnCollected.Remove(this);
  // Cleared only if it still points here; another hub may have registered itself in its own Awake
  // meanwhile.
  if (_instance.Get() == this) _instance = nullptr;
}

// Called from both Start and Activate. The flag prevents a second subscription, which could report
// a gift twice; while references are missing it stays false, so a later call tries again.
void FetchGifts::Initialize() {
  if (initialized) return;
  if (!phone || !phone->giftsWindow || !phone->giftsWindow->giftSection) return;
  card = phone->giftsWindow->giftSection;
  card->OnCollected.Add(this, [this](int category, int item) { GiftSection_OnCollected(category, item); });
  initialized = true;
}

void FetchGifts::Activate() {
  Initialize();
  if (phone) phone->Activate();
}

void FetchGifts::GiftSection_OnCollected(int categoryIndex, int item) {
  engine::Log::Info(fmt::format("InFetch {} {}", categoryIndex, item));
  // Relays the card's event through the static one, which lets Menu listen without a reference to
  // this hub.
  OnCollected.Invoke(categoryIndex, item);
}

}  // namespace Quellwind
