// The ad overlay's widgets and its countdown.
#include "platform/ads/AdOverlay.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RtlText.h"

namespace engine {
namespace {

struct Placement {
  // Offsets grow downward: the title's anchor {0.5, 0} and position {0, 44} put it at mid-width,
  // 44 units below the top edge.
  Vector2 anchor;  // anchorMin = anchorMax; (0, 0) is the top left
  Vector2 position, size;
};

GameObject* Widget(GameObject* parent, const char* name, const Placement& at) {
  GameObject* go = parent->scene().CreateObject(name);
  go->transform.SetParent(&parent->transform, false);
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = at.anchor;
  rt->anchoredPosition = at.position;
  rt->sizeDelta = at.size;
  return go;
}

RtlText* Label(GameObject* go, float fontSize, Color color) {
  auto* text = go->AddComponent<RtlText>();
  text->fontSize = fontSize;
  text->color = color;
  text->alignment = TextAlign::Center;
  return text;
}

Image* Panel(GameObject* go, Color color) {
  auto* image = go->AddComponent<Image>();
  image->color = color;
  return image;
}

// The number of seconds in the digits Persian text uses.
std::string PersianNumber(int n) {
  std::string out;
  // In UTF-8 these digits are the byte DB followed by B0 to B9, so 15 becomes DB B1 DB B5. A minus
  // sign passes through unchanged.
  for (char c : std::to_string(n)) out += c >= '0' && c <= '9' ? "\xDB" + std::string(1, char(0xB0 + (c - '0'))) : std::string(1, c);
  return out;
}

// Only the first {} is replaced, and a pattern without one is returned as it is.
std::string Format(const std::string& pattern, int seconds) {
  std::string text = pattern;
  if (size_t at = text.find("{}"); at != std::string::npos) text.replace(at, 2, PersianNumber(seconds));
  return text;
}

}  // namespace

AdOverlay* AdOverlay::Create(World& world) {
  GameObject* root = world.PersistentScene().CreateObject("AdOverlay");
  // Inactive while it is being built, so the overlay stays hidden until Open activates it.
  root->SetActive(false);
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  auto* rt = root->AddComponent<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  Panel(root, {0.04f, 0.04f, 0.06f, 0.96f});  // catches every press meant for the game below
  auto* overlay = root->AddComponent<AdOverlay>();
  overlay->Build();
  world.Place(*root);
  return overlay;
}

void AdOverlay::Build() {
  GameObject* root = &gameObject();
  picture = Widget(root, "Picture", {{0.5f, 0.5f}, {0, 10}, {1024, 576}});
  Panel(picture.Get(), {1, 1, 1, 1})->preserveAspect = true;
  picture->AddComponent<Button>()->AddListener(this, [this] {
    if (onClicked) onClicked();
  });
  title = Label(Widget(root, "Title", {{0.5f, 0}, {0, 44}, {1100, 60}}), 34, {1, 1, 1, 1});
  notice = Label(Widget(root, "Notice", {{0.5f, 1}, {0, -36}, {1100, 48}}), 26, {1, 0.9f, 0.45f, 1});
  countdown = Widget(root, "Countdown", {{0, 0}, {120, 44}, {200, 56}});
  Panel(countdown.Get(), {0, 0, 0, 0.6f});
  countdownText = Label(Widget(countdown.Get(), "Text", {{0.5f, 0.5f}, {0, 0}, {200, 56}}), 26, {1, 1, 1, 1});
  closeButton = Widget(root, "Close", {{1, 0}, {-100, 44}, {160, 56}});
  Panel(closeButton.Get(), {0.85f, 0.25f, 0.2f, 1});
  closeButton->AddComponent<Button>()->AddListener(this, [this] { Close(); });
  closeLabel = Label(Widget(closeButton.Get(), "Label", {{0.5f, 0.5f}, {0, 0}, {160, 56}}), 28, {1, 1, 1, 1});
}

bool AdOverlay::IsOpen() const { return gameObject().activeSelf(); }

// Resets what the previous ad left behind and sets the new content before the root is activated,
// so stale text or an old picture doesn't appear with the new ad.
void AdOverlay::Open(const Ad& ad, bool isRewarded, std::shared_ptr<const Sprite> sprite) {
  rewarded = isRewarded;
  earned = false;
  picture->GetComponent<Image>()->sprite = std::move(sprite);
  title->SetText(ad.title);
  closeLabel->SetText(texts.close);
  notice->SetText(rewarded ? texts.rewardNotice : "");
  // A rewarded ad may be left early (without its reward); an interstitial only once its time is up.
  closeButton->SetActive(rewarded);
  gameObject().SetActive(true);
  StartCoroutine(Countdown(rewarded ? ad.length : ad.closableAfter));
}

Sequence AdOverlay::Countdown(double seconds) {
  // The end is fixed once and the time left is measured from it, so late frames don't add up. With
  // zero seconds the loop is skipped and the close button is enabled straight away.
  const double end = Time::unscaledTime() + seconds;
  countdown->SetActive(seconds > 0);
  for (double left; (left = end - Time::unscaledTime()) > 0;) {
    countdownText->SetText(Format(texts.countdown, static_cast<int>(std::ceil(left))));
    // The label changes when the next whole second is up.
    const double next = end - (std::ceil(left) - 1);
    co_await WaitUntil([next] { return Time::unscaledTime() >= next; });
  }
  countdown->SetActive(false);
  closeButton->SetActive(true);
  if (rewarded) {
    // Set only here, after the full countdown, so a rewarded ad closed earlier reports false.
    // Interstitials never set it.
    earned = true;
    notice->SetText(texts.rewardEarned);
  }
}

void AdOverlay::Close() {
  // A repeated close finds the overlay inactive and returns, so onClosed runs once per opening.
  // The root is hidden before the callback, which therefore sees IsOpen as false.
  if (!IsOpen()) return;
  gameObject().SetActive(false);
  if (onClosed) onClosed(earned);
}

}  // namespace engine
