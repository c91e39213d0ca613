/*
 * Takes the frame's pointer events from Input and delivers each to a button, slider, joystick or
 * object in the world. A press picks its target by hit test and stores it in the pointer's grip;
 * moves and the release then act on that grip, wherever the pointer has gone. The world is tried
 * only when no UI object is hit.
 */
#include "platform/input/PointerRouter.h"

#include "platform/view/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

// Later in drawing order is on top: later canvases, later siblings, children over parents.
void Collect(GameObject& go, Vector2 p, GameObject*& top) {
  // An inactive object hides its whole subtree from the pointer.
  if (!go.activeInHierarchy()) return;
  if (auto* rt = go.GetComponent<RectTransform>(); rt && rt->rect().Contains(p)) {
    auto* g = go.GetComponent<Graphic>();
    if ((g && g->enabled() && g->raycastTarget) || go.GetComponent<Joystick>()) top = &go;
  }
  // Children are searched even when the point is outside the parent's rectangle. Each later match
  // overwrites top, so the last one drawn wins.
  for (size_t i = 0; i < go.transform.childCount(); ++i) Collect(go.transform.GetChild(i)->gameObject(), p, top);
}

// The nearest active T on the object or above it, so a press on a button's label reaches the
// button.
template <class T>
T* InAncestors(GameObject* go) {
  for (; go; go = go->transform.parent() ? &go->transform.parent()->gameObject() : nullptr)
    if (T* t = go->GetComponent<T>(); t && t->isActiveAndEnabled()) return t;
  return nullptr;
}

void SetSliderFromPoint(Slider& s, Vector2 p) {
  auto* rt = s.gameObject().GetComponent<RectTransform>();
  if (!rt || rt->rect().width <= 0 || !s.interactable) return;
  // A slider from 0 to 10 at x 100 and 200 wide, pressed at x 150, gives t 0.25 and value 2.5.
  float t = (p.x - rt->rect().x) / rt->rect().width;
  s.SetValue(s.minValue + (s.maxValue - s.minValue) * t);
}

}  // namespace

GameObject* PointerRouter::HitTest(Vector2 p) {
  GameObject* top = nullptr;
  for (Canvas* c : Canvas::Sorted()) Collect(c->gameObject(), p, top);
  return top;
}

bool PointerRouter::TapObject(GameObject& go) {
  if (!go.activeInHierarchy()) return false;
  // The count is read again on each pass, as OnTap may run code that changes the components.
  for (size_t i = 0; i < go.Components().size(); ++i)
    if (Component* c = go.ComponentAt(i); c && c->isActiveAndEnabled()) c->OnTap();
  return true;
}

void PointerRouter::Step() {
  auto events = Input::BeginFrame();
  if (!events.empty()) Canvas::ForceUpdateCanvases();
  for (auto& e : events) Route(e);
}

void PointerRouter::Route(const Input::PointerEvent& e) {
  // A negative position is a press "anywhere": it only sets the pointer state.
  if (e.position.x < 0 || e.position.y < 0) return;
  Grip& grip = grips[e.pointer];
  switch (e.phase) {
    case Input::PointerPhase::Down: Press(e.position, grip); break;
    case Input::PointerPhase::Move:
      if (grip.heldJoystick) grip.heldJoystick->Drag(e.position);
      if (grip.draggedSlider) SetSliderFromPoint(*grip.draggedSlider, e.position);
      break;
    case Input::PointerPhase::Up:
      if (Button* b = grip.pressedButton.Get()) {
        b->pressed = false;
        // The click needs the release over the same button; sliding off before letting go cancels
        // it.
        if (InAncestors<Button>(HitTest(e.position)) == b) b->Click();
      }
      if (grip.heldJoystick) grip.heldJoystick->PointerUp();
      grips.erase(e.pointer);
      break;
  }
}

void PointerRouter::Press(Vector2 p, Grip& grip) {
  GameObject* hit = HitTest(p);
  // A hit that leads to no control still ends here, so UI blocks taps on the world behind it.
  if (!hit) return TapWorld(p);
  // A button that is not pressable falls through to a slider or joystick among the ancestors.
  if (Button* b = InAncestors<Button>(hit); b && b->IsPressable()) {
    b->pressed = true;
    grip.pressedButton = b;
  } else if (Slider* s = InAncestors<Slider>(hit)) {
    grip.draggedSlider = s;
    SetSliderFromPoint(*s, p);
  } else if (Joystick* j = InAncestors<Joystick>(hit); j && !j->held()) {
    // A second finger on a joystick already steered does not take it over.
    grip.heldJoystick = j;
    j->PointerDown(p);
  }
}

void PointerRouter::TapWorld(Vector2 p) {
  Camera* cam = Camera::current();
  if (!cam || !raycast) return;
  Vector3 origin, dir;
  cam->ScreenPointToRay(p, origin, dir);
  if (GameObject* go = raycast(origin, dir)) TapObject(*go);
}

}  // namespace engine
