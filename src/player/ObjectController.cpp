/*
 * Applies the actions in list order, so Hide followed by Show on one object leaves it shown. The
 * list is kept and can run again.
 */
#include "player/ObjectController.h"

#include "platform/core/World.h"

void ObjectController::ExecuteActions() {
  for (const ObjectAction& action : objectActions) {
    engine::GameObject* target = action.targetObject.Get();
    if (!target) continue;
    if (action.actionType == ActionType::Show) target->SetActive(true);
    if (action.actionType == ActionType::Hide) target->SetActive(false);
    if (action.actionType == ActionType::Destroy) engine::World::Get().Destroy(*target);
  }
}
