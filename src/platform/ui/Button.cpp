/*
 * Gates a press on the control's state, then runs the actions bound in content before the
 * listeners added by code.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/core/Trace.h"

namespace engine {

bool Button::IsPressable() const { return interactable && isActiveAndEnabled(); }

bool Button::Click() {
  if (!IsPressable()) return false;
  if (Trace::Enabled()) Trace::Emit("click", {{"path", gameObject().Path()}});
  onClick.Invoke();
  listeners.Invoke();
  return true;
}

}  // namespace engine
