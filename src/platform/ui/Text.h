// A plain text label: characters drawn left to right exactly as given.
#pragma once
#include <string>

#include "platform/content/ClassInfo.h"
#include "platform/ui/Graphic.h"

namespace engine {

enum class TextAlign { Left = 0, Center = 1, Right = 2 };
template <>
struct EnumNames<TextAlign> {
  static constexpr std::pair<TextAlign, const char*> values[] = {
      {TextAlign::Left, "Left"}, {TextAlign::Center, "Center"}, {TextAlign::Right, "Right"}};
};

class Text : public Graphic {
 public:
  // Labels start out of pointer hits, so one lying over another graphic doesn't take its tap by
  // default; raycastTarget is also a described field, so data can turn it back on.
  Text() { raycastTarget = false; }

  const std::string& text() const { return value; }
  void SetText(const std::string& v);
  float fontSize = 28;
  TextAlign alignment = TextAlign::Center;

  static void Describe(ClassInfo<Text>& c) { DescribeText(c); }

 protected:
  // A template so that a class derived from Text can register these same fields against its own
  // ClassInfo.
  template <class T>
  static void DescribeText(ClassInfo<T>& c) {
    c.Field("text", &T::value).Field("fontSize", &T::fontSize).Field("alignment", &T::alignment);
    c.Field("color", &T::color).Field("raycastTarget", &T::raycastTarget);
  }
  std::string value;
};

}  // namespace engine
