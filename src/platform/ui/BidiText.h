// Right-to-left label text: bidi reordering, Arabic joining and shaping, and wrapping to a width (libfribidi).
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Logical-order UTF-8 in, visual-order UTF-8 out, base direction right to left. Ill-formed UTF-8 reads as U+FFFD;
// zero-width fillers and bidi controls are dropped, so every code point of the output is meant to be drawn.
class BidiText {
 public:
  // Width of shaped text in logical order (the code points a line will draw, before reordering).
  using Measure = std::function<float(std::u32string_view)>;

  // One label's text; each '\n'-separated paragraph is reordered on its own and the breaks are kept.
  static std::string ToVisual(std::string_view logicalUtf8);
  // Splits at '\n' (a "\r\n" counts as one break), wraps each paragraph at spaces so that a line measures at
  // most maxWidth (a word wider than that gets a line of its own), and returns the lines top to bottom in visual
  // order. maxWidth <= 0: no wrapping.
  static std::vector<std::string> VisualLines(std::string_view logicalUtf8, const Measure& measure, float maxWidth);
};

}  // namespace engine
