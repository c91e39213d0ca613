// Routes pointer presses: UI controls take a press first, then the joystick's area, then taps on colliders.
#pragma once
#include <functional>

#include "platform/ui/Button.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"

namespace engine {

class GameObject;

class PointerRouter {
 public:
  // Object whose collider a ray hits first, or nullptr; set by the physics system.
  std::function<GameObject*(Vector3 origin, Vector3 direction)> raycast;

  // Runs once a frame before Start and Update.
  void Step();
  // The topmost UI object under a point that catches the pointer, or nullptr.
  static GameObject* HitTest(Vector2 p);
  // Calls OnTap on the components of an object; false when it is not shown.
  static bool TapObject(GameObject& go);

 private:
  void Route(const Input::PointerEvent& e);
  void Press(Vector2 p);
  void TapWorld(Vector2 p);
  Ref<Button> pressedButton;
  Ref<Slider> draggedSlider;
  Ref<Joystick> heldJoystick;
};

}  // namespace engine
