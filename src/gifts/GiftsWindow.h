// The gifts window: asks the gift service for a code's gifts and walks the player through them,
// with downloading, error (with retry) and no-gifts sections.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "gifts/GiftSection.h"
#include "gifts/GiftStruct.h"
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/ui/Text.h"

namespace Quellwind {

class GiftsWindow : public engine::Component {
 public:
  // Given to a failure that is no transport error: a reply the game cannot read.
  static constexpr const char* kMalformedReply = "malformed gift reply";

  engine::Ref<engine::GameObject> myObject;
  engine::Ref<engine::GameObject> downloadingObject;
  engine::Ref<engine::GameObject> errorSectionObject;
  engine::Ref<engine::GameObject> noGiftsObject;
  engine::Ref<engine::GameObject> closeButtonObject;
  engine::Ref<GiftSection> giftSection;
  engine::Ref<engine::Text> errorText;

  void Activate(const std::string& code);
  void Deactivate();
  void RetryButton_Click() { Activate(code); }
  void CloseButton_Click() { Deactivate(); }

  // Posts `code` as the form field "email" to the service and returns at once. On a reply the gift
  // list is replaced and `success` runs; on a failure `fail` gets the error description.
  void GetGifts(const std::string& code, std::function<void()> success,
                std::function<void(const std::string&)> fail);
  // One of the live settings' three messages for an error description.
  static std::string GetErrorText(const std::string& errorText);

  const std::array<GiftStruct, 10>& Gifts() const { return gifts; }

  static void Describe(engine::ClassInfo<GiftsWindow>& c) {
    c.Field("myObject", &GiftsWindow::myObject).Field("downloadingObject", &GiftsWindow::downloadingObject);
    c.Field("errorSectionObject", &GiftsWindow::errorSectionObject).Field("noGiftsObject", &GiftsWindow::noGiftsObject);
    c.Field("closeButtonObject", &GiftsWindow::closeButtonObject).Field("giftSection", &GiftsWindow::giftSection);
    c.Field("errorText", &GiftsWindow::errorText);
    c.Method("Deactivate", &GiftsWindow::Deactivate).Method("RetryButton_Click", &GiftsWindow::RetryButton_Click);
    c.Method("CloseButton_Click", &GiftsWindow::CloseButton_Click);
  }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Sequence RequestGifts(std::string code, std::function<void()> success,
                                std::function<void(const std::string&)> fail);
  void OnGiftsReceived();
  void OnGiftsFailed(const std::string& description);
  void GiftSection_OnCollected(int categoryIndex, int item);
  static void Show(const engine::Ref<engine::GameObject>& object, bool shown);

  bool validRequest = false;
  std::string code;
  int currentGiftIndex = 0;
  std::array<GiftStruct, 10> gifts;
  engine::Ref<GiftSection> card;  // the card subscribed to
};

}  // namespace Quellwind
