// A car model template with the material the spawner puts on it.
#pragma once
#include <memory>

#include "platform/content/ClassInfo.h"
#include "platform/content/TemplateAsset.h"
#include "platform/view/Material.h"

struct ModelWithMaterial {
  std::shared_ptr<const engine::TemplateAsset> model;
  std::shared_ptr<const engine::Material> material;

  static void Describe(engine::ClassInfo<ModelWithMaterial>& c) {
    c.Field("model", &ModelWithMaterial::model).Field("material", &ModelWithMaterial::material);
  }
};
