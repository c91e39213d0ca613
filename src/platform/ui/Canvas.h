// Root of a UI tree, laid out over the reference resolution and drawn over the 3D view.
#pragma once
#include <vector>

#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/math/Rect.h"

namespace engine {

class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;
  int sortingOrder = 0;

  // Forced layout pass over every canvas.
  static void ForceUpdateCanvases();
  // Enabled canvases, lowest sorting order first (drawn first, hit last).
  static std::vector<Canvas*> Sorted();

  static void Describe(ClassInfo<Canvas>& c) { c.Field("sortingOrder", &Canvas::sortingOrder); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
