// Turns window events into engine input: mouse and touch as the pointer in reference pixels, and the desktop
// keys (WASD/arrows push the shown joysticks, Space/Enter tap, Escape presses the shown pause control).
#pragma once
#include <SDL2/SDL_events.h>

#include "platform/input/Input.h"
#include "platform/math/Vector2.h"

namespace engine::sdl {

class DesktopInput {
 public:
  // Tilt of the keyboard joystick: full with Shift, 0.6 otherwise; diagonals keep that length.
  static constexpr float kWalkTilt = 0.6f;
  static Vector2 StickFromKeys(bool up, bool down, bool left, bool right, bool shift);
  static Vector2 ToReference(float x, float y, int windowWidth, int windowHeight);
  static KeyCode KeyOf(SDL_Keycode key);

  // One window event; the window size maps pointer positions.
  void Handle(const SDL_Event& e, int windowWidth, int windowHeight);
  // Once a frame after the events: holds the keyboard's push on every shown joystick.
  void ApplyKeyboardStick();

 private:
  static void PressPause();
  bool stickHeld = false;
};

}  // namespace engine::sdl
