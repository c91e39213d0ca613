// The gifts window's states, the gift request and the classification of its errors.
#include "gifts/GiftsWindow.h"

#include <algorithm>
#include <cctype>

#include "gifts/FetchGifts.h"
#include "gifts/GiftReply.h"
#include "platform/core/Log.h"
#include "platform/web/WebClient.h"

namespace Quellwind {

void GiftsWindow::Start() {
  if (!giftSection) return;
  // Kept apart from giftSection so that OnDestroy unsubscribes from the very card subscribed to,
  // even if the field is changed later.
  card = giftSection;
  card->OnCollected.Add(this, [this](int category, int item) { GiftSection_OnCollected(category, item); });
}

void GiftsWindow::OnDestroy() {
  if (card) card->OnCollected.Remove(this);
}

void GiftsWindow::Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Resets the window to its downloading state, with the error, the no-gifts notice, the card and
// the close button hidden, then sends the request. OnGiftsReceived or OnGiftsFailed brings the
// close button back.
void GiftsWindow::Activate(const std::string& code_) {
  Show(myObject, true);
  code = code_;
  Show(errorSectionObject, false);
  Show(noGiftsObject, false);
  if (giftSection) giftSection->Deactivate();
  Show(downloadingObject, true);
  Show(closeButtonObject, false);
  // Set before the request starts: a request that fails at once must still reach the window.
  validRequest = true;
  // Only the newest request may fill the list; an older reply still under way would mix lists.
  StopAllCoroutines();
  GetGifts(code, [this] { OnGiftsReceived(); }, [this](const std::string& error) { OnGiftsFailed(error); });
}

void GiftsWindow::Deactivate() {
  // Makes both result callbacks return early, so a reply arriving after closing does not change
  // the window.
  validRequest = false;
  Show(myObject, false);
}

void GiftsWindow::OnGiftsReceived() {
  if (!validRequest) return;
  Show(downloadingObject, false);
  currentGiftIndex = 0;
  // Slots are filled from 0 on, so an empty first slot means no gifts at all; a reply without a
  // list ends here too.
  if (gifts[0].isFull && giftSection)
    giftSection->Activate(gifts[0]);
  else
    Show(noGiftsObject, true);
  Show(closeButtonObject, true);
}

void GiftsWindow::OnGiftsFailed(const std::string& description) {
  if (!validRequest) return;
  if (errorText) errorText->SetText(GetErrorText(description));
  Show(downloadingObject, false);
  Show(errorSectionObject, true);
  Show(closeButtonObject, true);
}

// Steps to the next gift or closes the window. With two gifts, the first collect moves to index 1
// and shows it; the second moves to 2, finds it empty and closes. After a tenth gift the index is
// 10, and the size test stops it before the array is read.
void GiftsWindow::GiftSection_OnCollected(int, int) {
  ++currentGiftIndex;
  if (currentGiftIndex < static_cast<int>(gifts.size()) && gifts[currentGiftIndex].isFull && giftSection)
    giftSection->Activate(gifts[currentGiftIndex]);
  else
    Deactivate();
}

void GiftsWindow::GetGifts(const std::string& code_, std::function<void()> success,
                           std::function<void(const std::string&)> fail) {
  StartCoroutine(RequestGifts(code_, std::move(success), std::move(fail)));
}

// Ends in one call to either success or fail, unless it is stopped first. The arguments are held
// by value because they must last through the wait for the reply.
engine::Sequence GiftsWindow::RequestGifts(std::string code_, std::function<void()> success,
                                           std::function<void(const std::string&)> fail) {
  FetchGifts* settings = FetchGifts::Instance();
  engine::WebClient* web = engine::WebClient::Current();
  if (!settings || !web) {
    std::string why = settings ? "no web client to send the gift request" : "no gift service settings in the scene";
    engine::Log::Warning(why);
    if (fail) fail(why);
    co_return;
  }
  std::string url = settings->webserviceUrl;
  auto request = web->PostForm(url, {{"email", code_}});
  co_await request;
  if (!request->Error().empty()) {
    if (fail) fail(request->Error());
    co_return;
  }
  GiftReply reply = ParseGiftReply(request->Text());
  if (reply.kind == GiftReply::Kind::Malformed) {
    // The parser's detail may quote the reply, so it goes to the log, not into the classified text.
    engine::Log::Warning("gift reply from " + url + ": " + reply.error);
    if (fail) fail(kMalformedReply);
    co_return;
  }
  // Stored before success is called, because OnGiftsReceived reads the member and not the reply. A
  // failed request leaves the earlier list in place.
  gifts = reply.gifts;
  if (success) success();
}

// Picks one of the hub's configured messages by searching the error for key words, ignoring case.
// "Could not resolve host" gives the no-internet message, "404 Not Found" the server one, and
// other text the general one. Without a hub the result is empty.
std::string GiftsWindow::GetErrorText(const std::string& errorText) {
  FetchGifts* settings = FetchGifts::Instance();
  if (!settings) return {};
  std::string lower = errorText;
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  auto has = [&lower](const char* word) { return lower.find(word) != std::string::npos; };
  // Tested first, so an error that mentions both "resolve" and "not found" counts as no internet.
  if (has("resolve")) return settings->noInternetErrorMessage;
  if (has("couldn't connect") || has("not found") || has("notfound")) return settings->serverNotAvailableErrorMessage;
  return settings->generalErrorMessage;
}

}  // namespace Quellwind
