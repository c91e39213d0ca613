// Routes pointer presses: UI controls take a press first, then the joystick's area, then taps on colliders.
// Each pointer (finger) keeps what it pressed, so one finger steers the joystick while another taps.
#pragma once
#include <functional>
#include <map>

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
  struct Grip {
    Ref<Button> pressedButton;
    Ref<Slider> draggedSlider;
    Ref<Joystick> heldJoystick;
  };
  void Route(const Input::PointerEvent& e);
  void Press(Vector2 p, Grip& grip);
  void TapWorld(Vector2 p);
  std::map<int, Grip> grips;  // by pointer
};

}  // namespace engine
