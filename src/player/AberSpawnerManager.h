// Places one passer-by at each spawn point when the scene starts, each from a different template.
#pragma once
#include <memory>
#include <vector>

#include "platform/content/ClassInfo.h"
#include "platform/content/TemplateAsset.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class AberSpawnerManager : public engine::Component {
 public:
  std::vector<std::shared_ptr<const engine::TemplateAsset>> aberTemplates;
  std::vector<engine::Ref<engine::GameObject>> spawnPoints;

  void SpawnCharacters();

  static void Describe(engine::ClassInfo<AberSpawnerManager>& c) {
    c.Field("aberTemplates", &AberSpawnerManager::aberTemplates).Field("spawnPoints", &AberSpawnerManager::spawnPoints);
  }

 protected:
  void Start() override { SpawnCharacters(); }
};
