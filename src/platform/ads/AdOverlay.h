// The full-screen ad: picture, title, countdown and close button over everything else. An interstitial can
// be closed once its countdown ends; a rewarded ad can be closed at any time but earns its reward only when
// its countdown has run out. Built in code in the persistent scene, the same UI in the window and headless.
#pragma once
#include <functional>
#include <memory>

#include "platform/ads/AdReply.h"
#include "platform/ads/AdSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

namespace engine {

class GameObject;
class RtlText;
class World;

class AdOverlay : public Component {
 public:
  static constexpr int kSortingOrder = 1000;

  // A hidden overlay named "AdOverlay" in the persistent scene.
  static AdOverlay* Create(World& world);

  void SetTexts(const AdSettings& settings) { texts = settings; }
  void Open(const Ad& ad, bool rewarded, std::shared_ptr<const Sprite> picture);
  bool IsOpen() const;

  std::function<void()> onClicked;
  std::function<void(bool earned)> onClosed;

 private:
  Sequence Countdown(double seconds);
  void Close();
  void Build();

  AdSettings texts;
  bool rewarded = false;
  bool earned = false;
  Ref<GameObject> picture, closeButton, countdown;
  Ref<RtlText> title, notice, closeLabel, countdownText;
};

}  // namespace engine
