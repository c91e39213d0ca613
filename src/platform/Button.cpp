/*
 * Turns a click into calls to onClick, then listeners; a button that isn't pressable returns
 * false, with nothing traced or invoked.
 */
#include "platform/Button.h"

#include "platform/GameObject.h"
#include "platform/Trace.h"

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
