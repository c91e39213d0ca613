/*
 * Update takes the current place from the quest manager and hands it to TurnToward, which the
 * delivery arrow uses as well. That function is static, so each caller supplies its own tilt and
 * its own memory of the last turn.
 */
#include "player/QuestArrowController.h"

#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "quests/New_QuestManager.h"
#include "quests/Quest_TriggerPlace.h"

using engine::Quaternion;

void QuestArrowController::Start() {
  // Read before the first turn, so later turns restore the starting tilt.
  fixedX = transform().eulerAngles().x;
  if (questObj) questObj->SetActive(true);
}

void QuestArrowController::Update() {
  New_QuestManager* quests = New_QuestManager::Instance();
  if (!quests || !quests->currentQuestTrigger) return;
  targetPoint = &quests->currentQuestTrigger->gameObject();
  if (!player || !targetPoint) return;
  TurnToward(transform(), player->transform, targetPoint->transform, rotationSpeed, fixedX, lastTurn);
}

void QuestArrowController::TurnToward(engine::Transform& arrow, const engine::Transform& player,
                                      const engine::Transform& target, float rotationSpeed, float fixedX,
                                      LastTurn& last) {
  engine::Vector3 d = target.position() - player.position();
  d.y = 0;
  // The limit is a squared length, so it means 0.01 units; below that the heading is too short to
  // give a direction.
  if (d.x * d.x + d.z * d.z < 0.0001f) return;
  const float t = rotationSpeed * engine::Time::deltaTime();
  const engine::Transform* parent = arrow.parent();
  // Holds what the result depends on. A new input to the calculation belongs here too, or a
  // remembered turn could be reused after that input changed.
  const TurnInputs from{d, arrow.localRotation, parent ? parent->rotation() : Quaternion::Identity(), t, fixedX};
  if (auto settled = last.Recall(parent, from)) {
    arrow.localRotation = *settled;
    return;
  }
  const Quaternion goal = Quaternion::LookRotation(d, engine::Vector3::Up());
  // The first step's rotation as the arrow would read it back once set (the parent's times the local one, as the
  // pose works it out), without placing the arrow twice.
  const Quaternion stepped = Quaternion::Slerp(arrow.rotation(), goal, t);
  // The parent's rotation and its inverse cancel, so this differs from the plain step only by
  // rounding.
  const Quaternion reread = parent ? from.parentRotation * (Quaternion::Inverse(from.parentRotation) * stepped) : stepped;
  // Two steps of t cover 1 - (1 - t)² of the angle: 0.19 for a t of 0.1.
  engine::Vector3 angles = Quaternion::Slerp(reread, goal, t).EulerAngles();
  arrow.SetRotation(Quaternion::Euler(fixedX, angles.y, angles.z));
  last.Keep(parent, from, arrow.localRotation);
}
