// Sliders: the value-changed event and the range.
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include <vector>

// The -3 lies below minValue, so it arrives as 0.0001; the repeated 1 and the
// SetValueWithoutNotify call add nothing to the recorded values.
TEST(Slider, RaisesOnlyOnChangeAndClamps) {
  engine::Slider s;
  s.minValue = 0.0001f;
  std::vector<float> seen;
  s.onValueChanged.Add(&seen, [&](float v) { seen.push_back(v); });
  s.SetValue(1);
  s.SetValue(1);
  s.SetValue(-3);
  s.SetValueWithoutNotify(0.5f);
  EXPECT_EQ(seen, (std::vector<float>{1, 0.0001f}));
  EXPECT_EQ(s.value(), 0.5f);
}
