// Size of the window's drawable area in pixels; the reference size when there is no window.
#pragma once
#include "platform/core/World.h"

namespace engine {

class Screen {
 public:
  static int width() { return size().w; }
  static int height() { return size().h; }
  // Set by the window backend whenever the drawable area changes.
  static void SetSize(int w, int h) { size() = {w, h}; }

 private:
  struct Size {
    int w = 1280, h = 720;
  };
  static Size& size() { return World::CurrentLocal<Size>(); }
};

}  // namespace engine
