/*
 * Eases a rectangle between its authored place and an offset one as an Animator's bool changes.
 * Start records the place and the graphics that take taps, then Update moves amount towards
 * Target() and Place() turns it into a position.
 */
#include "platform/ui/UiSlide.h"

#include <algorithm>

#include "platform/core/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void UiSlide::Start() {
  if (auto* rect = gameObject().GetComponent<RectTransform>()) home = rect->anchoredPosition;
  // Gathered before the first Place(), which clears raycastTarget while hidden; afterwards these
  // could not be told from graphics authored with it off.
  for (Graphic* g : gameObject().GetComponentsInChildren<Graphic>(true))
    if (g->raycastTarget) catchers.push_back(g);
  amount = Target();
  Place();
}

void UiSlide::Update() {
  float target = Target();
  if (amount == target) return;
  // With seconds at 0.25, a frame of 0.05 s gives a step of 0.2, so a full slide takes five
  // frames.
  float step = seconds > 0 ? Time::deltaTime() / seconds : 1.0f;
  amount = target > amount ? std::min(target, amount + step) : std::max(target, amount - step);
  Place();
}

float UiSlide::Target() {
  const bool* set = Flag();
  bool shown = hiddenWhen.empty() ? set && *set : !(set && *set);
  return shown ? 1.0f : 0.0f;
}

const bool* UiSlide::Flag() {
  if (foundAtVersion == GameObject::HierarchyVersion() && animator.Get() == found) return flag;
  found = gameObject().GetComponent<Animator>();
  animator = found;
  flag = found ? found->BoolSlot(hiddenWhen.empty() ? shownWhen : hiddenWhen) : nullptr;
  foundAtVersion = GameObject::HierarchyVersion();
  return flag;
}

void UiSlide::Place() {
  auto* rect = gameObject().GetComponent<RectTransform>();
  if (!rect) return;
  // Smoothstep, so the slide eases in and out.
  float s = amount * amount * (3 - 2 * amount);
  // At amount 0.25, s is 0.15625, so about 84% of hiddenOffset still applies.
  rect->anchoredPosition = home + hiddenOffset * (1 - s);
  // Out of view, neither it nor anything on it may take a tap meant for the town.
  for (auto& g : catchers)
    if (g) g->raycastTarget = amount > 0;
}

}  // namespace engine
