/*
 * Copies the non-null templates into a pool and draws from it without replacement, so spawning
 * ends when the points or the templates run out, whichever comes first.
 */
#include "player/AberSpawnerManager.h"

#include "platform/content/SceneLoader.h"
#include "platform/core/Random.h"

void AberSpawnerManager::SpawnCharacters() {
  std::vector<std::shared_ptr<const engine::TemplateAsset>> pool;
  for (auto& t : aberTemplates)
    if (t) pool.push_back(t);
  for (auto& point : spawnPoints) {
    if (pool.empty()) return;
    if (!point) continue;
    const int pick = engine::Random::Range(0, static_cast<int>(pool.size()));
    engine::SceneLoader::Instantiate(*pool[pick], *this, point->transform.position(), point->transform.rotation());
    pool.erase(pool.begin() + pick);
  }
}
