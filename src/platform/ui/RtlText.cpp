/*
 * Wraps at the width from the last layout pass, or not at all without a RectTransform.
 */
#include "platform/ui/RtlText.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

std::vector<std::string> RtlText::VisualLines(const BidiText::Measure& measure) const {
  auto* rt = gameObject().GetComponent<RectTransform>();
  return BidiText::VisualLines(text(), measure, rt ? rt->rect().width : 0.0f);
}

}  // namespace engine
