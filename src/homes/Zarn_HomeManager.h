// Directs the inner rooms of the Zarn house: an opening dialogue, then per mark a tap, a walk and a
// dialogue; after the last mark the ending plays and the menu follows.
#pragma once
#include <vector>

#include "platform/content/ClassInfo.h"
#include "platform/core/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Zarn_HomeManager : public engine::Component {
 public:
  static Zarn_HomeManager* Instance() { return _refrence.Get(); }

  engine::Ref<engine::GameObject> character;
  engine::Ref<engine::Animator> animator;
  float moveSpeed = 0;
  std::vector<engine::Ref<engine::GameObject>> waypoints;
  std::vector<engine::Ref<engine::GameObject>> nextButtons;
  float stoppingDistance = 0.5f;
  int currentWaypointIndex = -1;
  int currentButtonIndex = -1;

  engine::Sequence StartDialogueInInnerZarn();
  // Ignored unless a next button is on show and waiting: before the opening dialogue ends, during a
  // walk and after the last step there is no valid button or mark to go on with.
  void OnNextButtonClicked();
  engine::Sequence MoveToPoint(engine::Ref<engine::GameObject> targetPoint);
  void OnDialogueCompleted();
  bool IsWaitingForTap() const { return waitingForTap; }

  static void Describe(engine::ClassInfo<Zarn_HomeManager>& c) {
    c.Field("character", &Zarn_HomeManager::character).Field("animator", &Zarn_HomeManager::animator);
    c.Field("moveSpeed", &Zarn_HomeManager::moveSpeed).Field("waypoints", &Zarn_HomeManager::waypoints);
    c.Field("nextButtons", &Zarn_HomeManager::nextButtons);
    c.Field("stoppingDistance", &Zarn_HomeManager::stoppingDistance);
    c.Method("OnNextButtonClicked", &Zarn_HomeManager::OnNextButtonClicked);
  }

 protected:
  void Awake() override { _refrence = this; }
  void Start() override;

 private:
  void ShowNextButtons(int shown);
  bool waitingForTap = false;
  static inline engine::Ref<Zarn_HomeManager> _refrence;
};
