#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Clamp(float v) const {
  if (std::isnan(v)) v = std::min(minValue, maxValue);  // std::clamp lets a NaN through
  // std::clamp needs ordered bounds, so a reversed range is swapped.
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  float next = Clamp(v);
  // Compared after clamping: setting 1.5 on a 0..1 slider already at 1 raises nothing.
  if (next == current) return;
  current = next;
  onValueChanged.Invoke(current);
}

}  // namespace engine
