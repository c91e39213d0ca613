// Anchored rectangle of a UI object. UI space: reference pixels, origin top-left, y down.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace engine {

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};
  Vector2 pivot{0.5f, 0.5f};

  // Where the last layout pass put it, in reference pixels.
  const Rect& rect() const { return computed; }
  // Lays this rectangle out inside `parent`, then its children inside it.
  void Layout(const Rect& parent);

  static void Describe(ClassInfo<RectTransform>& c) {
    c.Field("anchorMin", &RectTransform::anchorMin).Field("anchorMax", &RectTransform::anchorMax);
    c.Field("anchoredPosition", &RectTransform::anchoredPosition).Field("sizeDelta", &RectTransform::sizeDelta);
    c.Field("pivot", &RectTransform::pivot);
  }

 private:
  Rect computed;
};

}  // namespace engine
