// A pressable control: actions bound in content plus listeners added at run time.
#pragma once
#include "platform/core/ActionList.h"
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace engine {

class Button : public Component {
 public:
  bool interactable = true;
  ActionList onClick;             // bound in content
  Event<> listeners;              // added and removed by code

  void AddListener(const void* owner, std::function<void()> fn) { listeners.Add(owner, std::move(fn)); }
  void RemoveListener(const void* owner) { listeners.Remove(owner); }
  void RemoveAllListeners() { listeners.Clear(); }

  // Whether a press would be taken: shown in the hierarchy, enabled and interactable.
  bool IsPressable() const;
  // Runs the click actions when pressable; returns whether it did.
  bool Click();
  // Shown pressed by the backend while the pointer holds it.
  bool pressed = false;

  static void Describe(ClassInfo<Button>& c) {
    c.Field("interactable", &Button::interactable).Field("onClick", &Button::onClick);
  }
};

}  // namespace engine
