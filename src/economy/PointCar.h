// A spawn point of the car spawner; remembers that a model was placed on it.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"

class PointCar : public engine::Component {
 public:
  bool hasModel = false;

  static void Describe(engine::ClassInfo<PointCar>& c) { c.Field("hasModel", &PointCar::hasModel); }
};
