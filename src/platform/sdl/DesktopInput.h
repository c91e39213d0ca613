// Turns window events into engine input: mouse and fingers as pointers in reference pixels (each finger its own,
// so one steers the joystick while another taps), and the keys (WASD/arrows push the shown joysticks,
// Space/Enter tap, Escape and a phone's back button press the shown pause control).
#pragma once
#include <SDL2/SDL_events.h>

#include <map>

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
  void HandleFinger(const SDL_TouchFingerEvent& f);
  bool stickHeld = false;
  std::map<SDL_FingerID, int> fingers;  // down fingers by SDL's id, to the engine's pointer number

};

}  // namespace engine::sdl
