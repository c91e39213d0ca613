/*
 * Rolls the indicator about Z toward the quest place while X and Y stay at their starting angles.
 * LateUpdate reuses the remembered rotation when one fits its inputs, and otherwise works out a
 * partial turn and stores it.
 */
#include "player/QuestIndicatorController.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "quests/New_QuestManager.h"
#include "quests/Quest_TriggerPlace.h"

void QuestIndicatorController::Start() {
  engine::Vector3 angles = transform().eulerAngles();
  fixedX = angles.x;
  fixedY = angles.y;
}

void QuestIndicatorController::LateUpdate() {
  // The target is looked up only once the previous one has gone, i.e. when a new quest replaced the trigger.
  if (!player || !targetPoint) {
    New_QuestManager* quests = New_QuestManager::Instance();
    if (!quests || !quests->currentQuestTrigger) return;
    targetPoint = &quests->currentQuestTrigger->gameObject();
  }
  if (!player) return;
  engine::Vector3 d = targetPoint->transform.position() - player->transform.position();
  // Height counts here, unlike for the quest arrow, so a place directly overhead still gives a
  // direction.
  if (d.SqrMagnitude() < 0.0001f) return;
  const float t = engine::Mathf::Clamp01(rotationSpeed * engine::Time::deltaTime());
  const engine::Transform* parent = transform().parent();
  const TurnInputs from{d, transform().localRotation, parent ? parent->rotation() : engine::Quaternion::Identity(), t,
                        fixedX, fixedY};
  if (auto settled = lastTurn.Recall(parent, from)) {
    transform().localRotation = *settled;
    return;
  }
  // Depth is ignored: a target along +X gives 0 degrees and one straight up gives 90.
  const float a = std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg;
  const float c = transform().eulerAngles().z;
  transform().SetEulerAngles({fixedX, fixedY, c + ShortestTurn(a, c) * t});
  lastTurn.Keep(parent, from, transform().localRotation);
}

// Wraps the difference to above -180 and up to 180. From 350 to 10 the delta of -340 becomes 20,
// so the turn goes 20 degrees forward instead of 340 back; from 10 to 350 it becomes -20.
float QuestIndicatorController::ShortestTurn(float goal, float current) {
  const float delta = goal - current;
  float r = engine::Mathf::Clamp(delta - 360 * std::floor(delta / 360), 0, 360);
  return r > 180 ? r - 360 : r;
}
