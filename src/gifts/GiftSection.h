// The gift card: shows one gift's icon, name and reason, and raises an event when it is collected.
#pragma once
#include <string>

#include "gifts/GiftStruct.h"
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace Quellwind {

class GiftSection : public engine::Component {
 public:
  // Raised with the card's category and item number when it is collected.
  engine::Event<int, int> OnCollected;

  engine::Ref<engine::GameObject> myObject;
  engine::Ref<engine::Image> itemImage;
  engine::Ref<engine::Text> itemNameText;
  // A plain label: gets the reason already shaped and ordered for display.
  engine::Ref<engine::Text> reasonText;

  void Activate(const GiftStruct& gift) { Activate(gift.CategoryID, gift.ItemID, gift.Reason); }
  void Activate(int catID, int itemID, const std::string& reason);
  void CollectButton_Click();
  void Deactivate();

  // `format` with every "{0}" replaced by `item`; any other brace is kept as it is.
  static std::string FormatName(const std::string& format, int item);

  static void Describe(engine::ClassInfo<GiftSection>& c) {
    c.Field("myObject", &GiftSection::myObject).Field("itemImage", &GiftSection::itemImage);
    c.Field("itemNameText", &GiftSection::itemNameText).Field("reasonText", &GiftSection::reasonText);
    c.Method("CollectButton_Click", &GiftSection::CollectButton_Click).Method("Deactivate", &GiftSection::Deactivate);
  }

 private:
  std::string reason;
  int catID = 0;
  int itemID = 0;
};

}  // namespace Quellwind
