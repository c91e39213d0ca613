// The floating on-screen joystick: its base appears where the pointer goes down inside its
// rectangle, the handle follows the drag, release returns it to zero. Components in -1..1.
#pragma once
#include <vector>

#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace engine {

class Joystick : public Component {
 public:
  float radius = 90;    // reference pixels from the base's centre to full tilt
  float deadZone = 0;   // input magnitudes below it read as zero

  float Horizontal() const { return Output().x; }
  float Vertical() const { return Output().y; }
  Vector2 Direction() const { return Output(); }
  void ResetInput();
  // Held input from keys or a script, until the next call; (0, 0) releases it.
  void SetInput(Vector2 v);

  void PointerDown(Vector2 p);
  void Drag(Vector2 p);
  void PointerUp() { ResetInput(); }
  bool held() const { return pressed; }
  // Joysticks shown and enabled, for input that drives them all (keys, scripts).
  static const std::vector<Joystick*>& All();
  Vector2 basePosition() const { return base; }

  static void Describe(ClassInfo<Joystick>& c) { c.Field("radius", &Joystick::radius).Field("deadZone", &Joystick::deadZone); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector2 Output() const;
  Vector2 input;
  Vector2 base;
  bool pressed = false;
};

}  // namespace engine
