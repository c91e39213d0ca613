// A right-to-left label: takes Persian (mixed with Latin and digits) in logical order and
// shapes and orders it by itself when drawn.
#pragma once
#include "platform/Text.h"

namespace engine {

class RtlText : public Text {
 public:
  RtlText() { alignment = TextAlign::Right; }
  static void Describe(ClassInfo<RtlText>& c) { DescribeText(c); }
};

}  // namespace engine
