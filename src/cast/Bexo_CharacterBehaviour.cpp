/*
 * Eases a following member towards a point on the line from its target to itself, with pace and
 * animation taken from the player's walk and run flags, so it stands still whenever the player
 * does, however far off it is.
 */
#include "cast/Bexo_CharacterBehaviour.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "platform/core/Time.h"

using engine::Vector3;

void Bexo_CharacterBehaviour::Update() {
  if (!isFollowing || !followTarget) return;
  Vector3 target = followTarget->transform.position();
  Vector3 here = transform().position();
  if (Vector3::Distance(target, here) <= kStartDistance) {
    SetGait(false, false);
    return;
  }
  GameManager* game = GameManager::Instance();
  PlayerMovement* player = game ? game->player.Get() : nullptr;
  bool walking = player && player->isWalking;
  bool running = !walking && player && player->isRunning;
  SetGait(walking, running);
  Vector3 goal = target + (here - target).Normalized() * kGoalDistance;
  float rate = walking ? speed : (running ? runSpeed : 0);
  if (rate > 0) {
    // `rate` is a share of the remaining gap per second, not units per second: at rate 5 a 0.02 s
    // frame gives t = 0.1, and a gap of 2 shrinks to 1.8. The clamp stops a long frame from
    // overshooting the goal.
    float t = std::clamp(rate * engine::Time::deltaTime(), 0.0f, 1.0f);
    transform().SetPosition(here + (goal - here) * t);
  }
  transform().SetRotation(target.x < here.x ? engine::Quaternion::Euler(0, -180, 0) : engine::Quaternion::Identity());
}

void Bexo_CharacterBehaviour::SetGait(bool walk, bool run) {
  engine::Animator* a = animator.Get();
  // Set every frame; written only when it changes.
  if (!a || (*gait.Of(*a)[0] == walk && *gait.Of(*a)[1] == run)) return;
  a->SetBool("walk", walk);
  a->SetBool("run", run);
}
