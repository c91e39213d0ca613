// Directs the yard of the Zarn house: the first visit plays the yard dialogues and returns to town;
// later visits play a dialogue, wait for a tap, walk to the mark, and lead into the inner rooms.
#pragma once
#include <vector>

#include "platform/content/ClassInfo.h"
#include "platform/core/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Zarn_YardManager : public engine::Component {
 public:
  static Zarn_YardManager* Instance() { return _refrence.Get(); }

  engine::Ref<engine::GameObject> character;
  engine::Ref<engine::Animator> animator;
  float moveSpeed = 0;
  std::vector<engine::Ref<engine::GameObject>> waypoints;
  std::vector<engine::Ref<engine::GameObject>> nextButtons;
  float stoppingDistance = 0.5f;
  int currentWaypointIndex = 0;

  // Over the saved key "YardHasLoaded" (1 once the yard has been played to its end); setting flushes.
  static bool YardHasLoaded();
  static void SetYardHasLoaded();

  // Ignored unless the later visit's next button is waiting for its tap.
  void Yard_OnNextButtonClicked();
  engine::Sequence MoveToPoint(engine::Ref<engine::GameObject> targetPoint);
  engine::Sequence LoadSceneWithDelay();
  void OnDialogueCompleted();
  bool IsWaitingForTap() const { return waitingForTap; }

  static void Describe(engine::ClassInfo<Zarn_YardManager>& c) {
    c.Field("character", &Zarn_YardManager::character).Field("animator", &Zarn_YardManager::animator);
    c.Field("moveSpeed", &Zarn_YardManager::moveSpeed).Field("waypoints", &Zarn_YardManager::waypoints);
    c.Field("nextButtons", &Zarn_YardManager::nextButtons);
    c.Field("stoppingDistance", &Zarn_YardManager::stoppingDistance);
    c.Method("Yard_OnNextButtonClicked", &Zarn_YardManager::Yard_OnNextButtonClicked);
  }

 protected:
  void Awake() override { _refrence = this; }
  void Start() override;

 private:
  void FirstVisitEnd();
  void LaterVisitEnd();
  bool waitingForTap = false;
  static inline engine::Ref<Zarn_YardManager> _refrence;
};
