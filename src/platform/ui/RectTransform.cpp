/*
 * Resolves anchors, size and pivot into a rectangle, parent before children. Descent stops at a
 * child without a RectTransform.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"

namespace engine {

void RectTransform::Layout(const Rect& p) {
  float left = p.x + anchorMin.x * p.width, right = p.x + anchorMax.x * p.width;
  float top = p.y + anchorMin.y * p.height, bottom = p.y + anchorMax.y * p.height;
  float w = (right - left) + sizeDelta.x, h = (bottom - top) + sizeDelta.y;
  float px = left + (right - left) * pivot.x + anchoredPosition.x;
  float py = top + (bottom - top) * pivot.y + anchoredPosition.y;
  // With default fields in a 1280x720 parent, the pivot lands at (640, 360), giving {590, 310,
  // 100, 100}.
  computed = {px - w * pivot.x, py - h * pivot.y, w, h};
  Transform& t = transform();
  for (size_t i = 0; i < t.childCount(); ++i)
    if (auto* child = t.GetChild(i)->gameObject().GetComponent<RectTransform>()) child->Layout(computed);
}

}  // namespace engine
