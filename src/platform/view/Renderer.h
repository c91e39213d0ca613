// Draws a primitive shape with a colour or material; switched on and off by `enabled`.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/content/ClassInfo.h"
#include "platform/math/Color.h"
#include "platform/core/Component.h"
#include "platform/view/Material.h"

namespace engine {

template <class T>
class SlotList;

// Roof: a gable, its ridge along x at the top, its eaves along z = ±0.5 at the bottom.
enum class Shape { Box = 0, Sphere = 1, Capsule = 2, Cylinder = 3, Plane = 4, Cone = 5, Roof = 6 };
template <>
struct EnumNames<Shape> {
  static constexpr std::pair<Shape, const char*> values[] = {{Shape::Box, "Box"},           {Shape::Sphere, "Sphere"},
                                                             {Shape::Capsule, "Capsule"},   {Shape::Cylinder, "Cylinder"},
                                                             {Shape::Plane, "Plane"},       {Shape::Cone, "Cone"},
                                                             {Shape::Roof, "Roof"}};
};

class Renderer : public Component {
 public:
  Shape shape = Shape::Box;
  Color color;
  std::shared_ptr<const Material> material;  // when set, its colour wins
  bool castShadow = false;                   // a soft blob on the ground under it, besides the light's shadow

  Color EffectiveColor() const { return material ? material->color : color; }
  // Renderers shown and enabled, in no set order (a frame sorts what it draws): what a frame draws, without a
  // walk over every object.
  static const std::vector<Renderer*>& allRenderers();

  static void Describe(ClassInfo<Renderer>& c) {
    c.Field("shape", &Renderer::shape).Field("color", &Renderer::color).Field("material", &Renderer::material);
    c.Field("castShadow", &Renderer::castShadow);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class SlotList<Renderer>;
  size_t liveSlot = 0;
};

}  // namespace engine
