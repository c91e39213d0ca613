// A horizontal slider; a change of value raises onValueChanged with the new value.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace engine {

class Slider : public Component {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  Event<float> onValueChanged;

  float value() const { return current; }
  // Clamps to the range; raises onValueChanged only when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v) { current = Clamp(v); }
  float normalizedValue() const { return maxValue > minValue ? (current - minValue) / (maxValue - minValue) : 0; }

  static void Describe(ClassInfo<Slider>& c) {
    c.Field("minValue", &Slider::minValue).Field("maxValue", &Slider::maxValue).Field("value", &Slider::current);
    c.Field("wholeNumbers", &Slider::wholeNumbers).Field("interactable", &Slider::interactable);
  }

 private:
  float Clamp(float v) const;
  float current = 0;
};

}  // namespace engine
