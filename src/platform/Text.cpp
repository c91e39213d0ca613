/*
 * Stores a label's new string and, while tracing is on, emits it with the object's path.
 */
#include "platform/Text.h"

#include "platform/GameObject.h"
#include "platform/Trace.h"

namespace engine {

void Text::SetText(const std::string& v) {
  value = v;
  if (Trace::Enabled()) Trace::Emit("text", {{"path", gameObject().Path()}, {"value", v}});
}

}  // namespace engine
