// One step of an object controller: show, hide or destroy a scene object.
#pragma once
#include <cstdint>

#include "platform/content/ClassInfo.h"
#include "platform/core/GameObject.h"

// A new action also needs a name in EnumNames below and a branch in
// ObjectController::ExecuteActions, which passes over values it does not know.
enum class ActionType : int32_t { Show = 0, Hide = 1, Destroy = 2 };

struct ObjectAction {
  engine::Ref<engine::GameObject> targetObject;
  // An entry with only its target filled in shows that object.
  ActionType actionType = ActionType::Show;

  static void Describe(engine::ClassInfo<ObjectAction>& c) {
    c.Field("targetObject", &ObjectAction::targetObject).Field("actionType", &ObjectAction::actionType);
  }
};

template <>
struct engine::EnumNames<ActionType> {
  static constexpr std::pair<ActionType, const char*> values[] = {
      {ActionType::Show, "Show"}, {ActionType::Hide, "Hide"}, {ActionType::Destroy, "Destroy"}};
};
