// The menu's gift phone hub: opens the phone, holds the service settings and categories, and passes
// every collected gift on through the static event.
#pragma once
#include <string>
#include <vector>

#include "gifts/GiftSection.h"
#include "gifts/Phone.h"
#include "gifts/RewardCategory.h"
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Quellwind {

class FetchGifts : public engine::Component {
 public:
  static FetchGifts* Instance() { return _instance.Get(); }

  // Raised once for every collected gift, with its category index and item number.
  static inline engine::Event<int, int> OnCollected;

  std::string webserviceUrl;
  std::string noInternetErrorMessage;
  std::string serverNotAvailableErrorMessage;
  std::string generalErrorMessage;
  std::vector<RewardCategory> categories;
  engine::Ref<Phone> phone;

  // The phone button's action.
  void Activate();

  static void Describe(engine::ClassInfo<FetchGifts>& c) {
    c.Field("webserviceUrl", &FetchGifts::webserviceUrl);
    c.Field("noInternetErrorMessage", &FetchGifts::noInternetErrorMessage);
    c.Field("serverNotAvailableErrorMessage", &FetchGifts::serverNotAvailableErrorMessage);
    c.Field("generalErrorMessage", &FetchGifts::generalErrorMessage);
    c.Field("categories", &FetchGifts::categories).Field("phone", &FetchGifts::phone);
    c.Method("Activate", &FetchGifts::Activate);
  }

 protected:
  void Awake() override;
  void Start() override { Initialize(); }
  void OnDestroy() override;

 private:
  // Subscribes to the gift card once its references are there.
  void Initialize();
  void GiftSection_OnCollected(int categoryIndex, int item);

  bool initialized = false;
  engine::Ref<GiftSection> card;  // the card subscribed to
  static inline engine::Ref<FetchGifts> _instance;
};

}  // namespace Quellwind
