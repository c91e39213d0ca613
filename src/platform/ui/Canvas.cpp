/*
 * Enabled canvases keep themselves in a shared live list, from which both the layout pass and the
 * drawing order are taken.
 */
#include "platform/ui/Canvas.h"


#include "platform/core/GameObject.h"
#include "platform/core/LiveList.h"
#include "platform/ui/RectTransform.h"

namespace engine {
void Canvas::OnEnable() { LiveList<Canvas>::Add(this); }
void Canvas::OnDisable() { LiveList<Canvas>::Remove(this); }

std::vector<Canvas*> Canvas::Sorted() {
  std::vector<Canvas*> out = LiveList<Canvas>::Items();
  // Stable, so canvases with equal sortingOrder keep their order in the live list.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void Canvas::ForceUpdateCanvases() {
  for (Canvas* c : LiveList<Canvas>::Items())
    if (auto* rt = c->gameObject().GetComponent<RectTransform>())
      rt->Layout({0, 0, kReferenceWidth, kReferenceHeight});
}

}  // namespace engine
