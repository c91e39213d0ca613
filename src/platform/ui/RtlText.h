// A right-to-left label: takes Persian (mixed with Latin and digits) in logical order and
// shapes and orders it by itself, wrapped to its rectangle's width.
#pragma once
#include <string>
#include <vector>

#include "platform/ui/BidiText.h"
#include "platform/ui/Text.h"

namespace engine {

class RtlText : public Text {
 public:
  RtlText() { alignment = TextAlign::Right; }

  // Visual lines, top to bottom, each in drawing order (left to right) with joined letter forms.
  std::vector<std::string> VisualLines(const BidiText::Measure& measure) const;

  static void Describe(ClassInfo<RtlText>& c) { DescribeText(c); }
};

}  // namespace engine
