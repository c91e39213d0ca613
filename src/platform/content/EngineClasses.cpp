/*
 * Fills the class registry and the list of content kinds with what the engine itself provides; it
 * has to run before scenes or templates are checked or formatted, since their components are
 * looked up by these names.
 */
#include "platform/content/EngineClasses.h"

#include "platform/core/Animator.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/view/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/content/ClassRegistry.h"
#include "platform/content/ContentFormat.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/input/Joystick.h"
#include "platform/view/FigureAnimator.h"
#include "platform/view/Light.h"
#include "platform/ui/RectTransform.h"
#include "platform/portrait/SkeletonGraphic.h"
#include "platform/view/Renderer.h"
#include "platform/ui/RtlText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSlide.h"

namespace engine {

void RegisterEngineClasses() {
  auto& r = ClassRegistry::Get();
  // Each text is the "type" that content files write for the class, so changing one makes existing
  // files fail as an unknown component.
  r.Add<Animator>("Animator");
  r.Add<UiSlide>("UiSlide");
  r.Add<AudioSource>("AudioSource");
  r.Add<BoxCollider>("BoxCollider");
  r.Add<Button>("Button");
  r.Add<CapsuleCollider>("CapsuleCollider");
  r.Add<Camera>("Camera");
  r.Add<Canvas>("Canvas");
  r.Add<FigureAnimator>("FigureAnimator");
  r.Add<Image>("Image");
  r.Add<Joystick>("Joystick");
  r.Add<Light>("Light");
  r.Add<RectTransform>("RectTransform");
  r.Add<Renderer>("Renderer");
  r.Add<Rigidbody>("Rigidbody");
  r.Add<SkeletonGraphic>("SkeletonGraphic");
  r.Add<RtlText>("RtlText");
  r.Add<Slider>("Slider");
  r.Add<SphereCollider>("SphereCollider");
  r.Add<Text>("Text");
  // This is a file of its own, not a component, so it is added as a kind; without this line, Files
  // would pass over it.
  ContentFormat::AddRecords<AudioMixer>("audio/*.mixer.json");
}

}  // namespace engine
