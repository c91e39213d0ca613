/*
 * Stores a label's new text and, while tracing is on, emits it with the object's path.
 */
#include "platform/ui/Text.h"

#include "platform/core/GameObject.h"
#include "platform/core/Trace.h"

namespace engine {

void Text::SetText(const std::string& v) {
  value = v;
  if (Trace::Enabled()) Trace::Emit("text", {{"path", gameObject().Path()}, {"value", v}});
}

}  // namespace engine
