// Walks a jointed figure: swings its arm and leg pivots about their x axes and bobs the figure while the
// nearest animator above it (on this object or a parent) has "walk" or "run" set; eases back to rest otherwise.
#pragma once
#include <array>

#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"

namespace engine {

class Animator;

class FigureAnimator : public Component {
 public:
  // Pivots at the shoulders and hips: a limb hangs below its pivot, so a turn of the pivot swings it.
  Ref<GameObject> leftArm, rightArm, leftLeg, rightLeg;
  float walkSwing = 28;  // degrees to each side
  float runSwing = 55;
  float walkCycles = 1.7f;  // strides (both legs) per second
  float runCycles = 2.6f;
  float walkBob = 0.04f;  // metres, twice a stride
  float runBob = 0.09f;
  float runLean = 10;  // degrees forward while running

  // The swing of the last frame, degrees to each side: 0 at rest.
  float swing() const { return amplitude; }

  static void Describe(ClassInfo<FigureAnimator>& c) {
    c.Field("leftArm", &FigureAnimator::leftArm).Field("rightArm", &FigureAnimator::rightArm);
    c.Field("leftLeg", &FigureAnimator::leftLeg).Field("rightLeg", &FigureAnimator::rightLeg);
    c.Field("walkSwing", &FigureAnimator::walkSwing).Field("runSwing", &FigureAnimator::runSwing);
    c.Field("walkCycles", &FigureAnimator::walkCycles).Field("runCycles", &FigureAnimator::runCycles);
    c.Field("walkBob", &FigureAnimator::walkBob).Field("runBob", &FigureAnimator::runBob);
    c.Field("runLean", &FigureAnimator::runLean);
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  const Animator* FindAnimator();
  float Blend(float atWalk, float atRun) const;

  std::array<Quaternion, 4> rest;
  Vector3 restPosition;
  Quaternion restRotation;
  float amplitude = 0, angle = 0;
  // The nearest animator and its "walk" and "run", as last looked up: good while the hierarchy's version holds
  // and the animator lives.
  Ref<Animator> animator;
  Animator* found = nullptr;
  const bool *walkFlag = nullptr, *runFlag = nullptr;
  uint64_t foundAtVersion = 0;
};

}  // namespace engine
