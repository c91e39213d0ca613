// Something drawn in a UI rectangle: a colour and whether it catches the pointer.
#pragma once
#include "platform/math/Color.h"
#include "platform/core/Component.h"

namespace engine {

class Graphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;
};

}  // namespace engine
