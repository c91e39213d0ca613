// A UI picture, or a plain coloured rectangle when it has no sprite.
#pragma once
#include <memory>

#include "platform/content/ClassInfo.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
 public:
  std::shared_ptr<const Sprite> sprite;
  bool preserveAspect = false;

  static void Describe(ClassInfo<Image>& c) {
    c.Field("sprite", &Image::sprite).Field("color", &Image::color).Field("raycastTarget", &Image::raycastTarget);
    c.Field("preserveAspect", &Image::preserveAspect);
  }
};

}  // namespace engine
