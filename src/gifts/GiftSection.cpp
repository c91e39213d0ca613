// The gift card: fills itself from the gift's category entry and hands the gift on when collected.
#include "gifts/GiftSection.h"

#include "gifts/FetchGifts.h"
#include "platform/core/Log.h"
#include "text/PersianLang.h"

namespace Quellwind {
namespace {

// The first entry with a matching index wins. The pointer leads into the hub's own vector, so use
// it at once and do not store it; null means no hub or no entry.
const RewardCategory* FindCategory(int catID) {
  FetchGifts* fetch = FetchGifts::Instance();
  if (!fetch) return nullptr;
  for (const RewardCategory& category : fetch->categories)
    if (category.categoryIndex == catID) return &category;
  return nullptr;
}

}  // namespace

void GiftSection::Activate(int catID_, int itemID_, const std::string& reason_) {
  catID = catID_;
  itemID = itemID_;
  reason = reason_;
  // A category without an entry leaves the previous card's picture and name.
  if (const RewardCategory* category = FindCategory(catID)) {
    if (itemImage) itemImage->sprite = category->icon;
    if (itemNameText) itemNameText->SetText(FormatName(category->textFormat, itemID));
  }
  engine::Log::Info("ItemNameText = " + (itemNameText ? itemNameText->text() : std::string()));
  engine::Log::Info("ReasonText = " + reason);
  if (reasonText) {
    Toruk::PersianLang* lang = Toruk::PersianLang::Instance();
    // Without a language object the reason is shown as received.
    reasonText->SetText(lang ? lang->GetText(reason) : reason);
  }
  if (myObject) myObject->SetActive(true);
}

void GiftSection::CollectButton_Click() {
  // Hide first, then raise the event: GiftsWindow answers it by activating this same card for the
  // next gift, and hiding afterwards would make that gift vanish.
  if (myObject) myObject->SetActive(false);
  OnCollected.Invoke(catID, itemID);
}

void GiftSection::Deactivate() {
  if (myObject) myObject->SetActive(false);
}

// Copies the text between placeholders and adds the number at each. "{0} coins" with 50 finds the
// placeholder at 0, adds "50", continues from 3 and ends as "50 coins". Inserted text is not
// searched again, and a format without a placeholder comes back unchanged.
std::string GiftSection::FormatName(const std::string& format, int item) {
  const std::string placeholder = "{0}";
  const std::string number = std::to_string(item);
  std::string name;
  std::size_t start = 0;
  for (std::size_t at; (at = format.find(placeholder, start)) != std::string::npos; start = at + placeholder.size())
    name += format.substr(start, at - start) + number;
  return name + format.substr(start);
}

}  // namespace Quellwind
