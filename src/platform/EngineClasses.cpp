/*
 * Fills the class registry with the engine's built-in component types, each under a string equal
 * to its C++ class name.
 */
#include "platform/EngineClasses.h"

#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/ClassRegistry.h"
#include "platform/Collider.h"
#include "platform/Rigidbody.h"
#include "platform/Image.h"
#include "platform/Joystick.h"
#include "platform/Light.h"
#include "platform/RectTransform.h"
#include "platform/Renderer.h"
#include "platform/RtlText.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace engine {

// Each string is paired with its type by hand: renaming a C++ class leaves its registered name as
// it was, and a new component is added here only once it has its own line.
void RegisterEngineClasses() {
  auto& r = ClassRegistry::Get();
  r.Add<Animator>("Animator");
  r.Add<AudioSource>("AudioSource");
  r.Add<BoxCollider>("BoxCollider");
  r.Add<Button>("Button");
  r.Add<CapsuleCollider>("CapsuleCollider");
  r.Add<Camera>("Camera");
  r.Add<Canvas>("Canvas");
  r.Add<Image>("Image");
  r.Add<Joystick>("Joystick");
  r.Add<Light>("Light");
  r.Add<RectTransform>("RectTransform");
  r.Add<Renderer>("Renderer");
  r.Add<Rigidbody>("Rigidbody");
  r.Add<RtlText>("RtlText");
  r.Add<Slider>("Slider");
  r.Add<SphereCollider>("SphereCollider");
  r.Add<Text>("Text");
}

}  // namespace engine
