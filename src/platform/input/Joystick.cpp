/*
 * Keeps a joystick's tilt, set by a pointer drag or directly by SetInput, and lists the enabled
 * ones in a LiveList.
 */
#include "platform/input/Joystick.h"

#include "platform/core/LiveList.h"

namespace engine {
namespace {
Vector2 ClampUnit(Vector2 v) {
  float m = v.Magnitude();
  return m > 1 ? v * (1 / m) : v;
}
}  // namespace

const std::vector<Joystick*>& Joystick::All() { return LiveList<Joystick>::Items(); }

void Joystick::OnEnable() { LiveList<Joystick>::Add(this); }

void Joystick::OnDisable() {
  LiveList<Joystick>::Remove(this);
  // Disabling in mid-drag must not leave a tilt behind for the next enable.
  ResetInput();
}

void Joystick::ResetInput() {
  input = {};
  pressed = false;
}

void Joystick::SetInput(Vector2 v) { input = ClampUnit(v); }

void Joystick::PointerDown(Vector2 p) {
  pressed = true;
  base = p;
  input = {};
}

void Joystick::Drag(Vector2 p) {
  if (!pressed || radius <= 0) return;
  // UI y grows downward; pushing the handle up is positive vertical input.
  Vector2 d = p - base;
  // With radius 90, a drag of 45 right and 90 up gives (0.5, 1), shortened to about (0.45, 0.89).
  input = ClampUnit({d.x / radius, -d.y / radius});
}

Vector2 Joystick::Output() const { return input.Magnitude() < deadZone ? Vector2{} : input; }

}  // namespace engine
