#include "platform/view/FigureAnimator.h"

#include <cmath>

#include "platform/core/Animator.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace engine {
namespace {

// Degrees per second by which the swing grows or fades, so starting and stopping take a fraction of a stride.
constexpr float kEase = 300;

}  // namespace

void FigureAnimator::Start() {
  const Ref<GameObject>* limbs[] = {&leftArm, &rightArm, &leftLeg, &rightLeg};
  for (size_t i = 0; i < rest.size(); ++i)
    if (*limbs[i]) rest[i] = (*limbs[i])->transform.localRotation;
  restPosition = transform().localPosition;
  restRotation = transform().localRotation;
}

const Animator* FigureAnimator::FindAnimator() {
  if (foundAtVersion == GameObject::HierarchyVersion() && animator.Get() == found) return found;
  found = nullptr;
  for (const Transform* t = &transform(); t && !found; t = t->parent()) found = t->gameObject().GetComponent<Animator>();
  animator = found;
  walkFlag = found ? found->BoolSlot("walk") : nullptr;
  runFlag = found ? found->BoolSlot("run") : nullptr;
  foundAtVersion = GameObject::HierarchyVersion();
  return found;
}

// A value that grows with the swing from 0 at rest through `atWalk` at a walk's swing to `atRun` at a run's.
float FigureAnimator::Blend(float atWalk, float atRun) const {
  if (amplitude <= walkSwing) return walkSwing > 0 ? atWalk * amplitude / walkSwing : 0;
  float t = runSwing > walkSwing ? (amplitude - walkSwing) / (runSwing - walkSwing) : 1;
  return atWalk + (atRun - atWalk) * Mathf::Clamp01(t);
}

void FigureAnimator::Update() {
  const Animator* a = FindAnimator();
  bool run = a && a->isActiveAndEnabled() && *runFlag;
  bool walk = !run && a && a->isActiveAndEnabled() && *walkFlag;
  float dt = Time::deltaTime();
  amplitude = Mathf::MoveTowards(amplitude, run ? runSwing : walk ? walkSwing : 0, kEase * dt);
  // A figure at rest starts its next stride from the upright pose.
  angle = amplitude > 0 ? std::fmod(angle + 2 * Mathf::PI * (run ? runCycles : walkCycles) * dt, 2 * Mathf::PI) : 0;
  float sinAngle = angle != 0 ? std::sin(angle) : 0.0f;
  const Ref<GameObject>* limbs[] = {&leftArm, &rightArm, &leftLeg, &rightLeg};
  if (amplitude > 0) {
    // A turn about x alone: the half-angle's sine and cosine, without the two other axes' turns.
    float half = amplitude * sinAngle * Mathf::Deg2Rad * 0.5f;
    Quaternion forward{std::sin(half), 0, 0, std::cos(half)}, back{-forward.x, 0, 0, forward.w};
    const Quaternion* swings[] = {&forward, &back, &back, &forward};  // each arm moves with the opposite leg
    for (size_t i = 0; i < rest.size(); ++i)
      if (GameObject* limb = limbs[i]->Get()) limb->transform.localRotation = rest[i] * *swings[i];
  } else {
    for (size_t i = 0; i < rest.size(); ++i)
      if (GameObject* limb = limbs[i]->Get()) limb->transform.localRotation = rest[i];
  }
  // Two steps a stride: the body rises at each passing leg.
  transform().localPosition = restPosition + Vector3{0, Blend(walkBob, runBob) * std::fabs(sinAngle), 0};
  float lean = Blend(0, runLean);
  transform().localRotation = lean != 0 ? restRotation * Quaternion::Euler(lean, 0, 0) : restRotation;
}

}  // namespace engine
