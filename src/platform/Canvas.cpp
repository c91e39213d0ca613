/*
 * Keeps one shared list of the enabled canvases, which Sorted copies and orders for its caller and
 * ForceUpdateCanvases lays out at the reference size.
 */
#include "platform/Canvas.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"

namespace engine {
namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> all;
  return all;
}
}  // namespace

void Canvas::OnEnable() { Registry().push_back(this); }
void Canvas::OnDisable() { std::erase(Registry(), this); }

std::vector<Canvas*> Canvas::Sorted() {
  std::vector<Canvas*> out = Registry();
  // Stable, so canvases with equal sortingOrder stay in the order in which they were enabled.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void Canvas::ForceUpdateCanvases() {
  for (Canvas* c : Registry())
    if (auto* rt = c->gameObject().GetComponent<RectTransform>())
      rt->Layout({0, 0, kReferenceWidth, kReferenceHeight});
}

}  // namespace engine
