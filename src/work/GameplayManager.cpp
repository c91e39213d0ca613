#include "work/GameplayManager.h"

#include "platform/content/SceneLoader.h"
#include "platform/core/Random.h"
#include "platform/core/Trace.h"
#include "platform/math/Quaternion.h"

void GameplayManager::Start() {
  if (gameplayCapacity) gameplayCapacity->SetCirclesEmpty();
  SpawnTriggerAtRandomPoint();
}

void GameplayManager::SpawnTriggerAtRandomPoint() {
  // Drawing among the points that differ from the last one is the redraw-until-different rule without
  // its endless loop when only one point (or one object, listed twice) is there to draw.
  std::vector<engine::GameObject*> fresh, all;
  for (auto& point : triggerGameplay) {
    if (!point) continue;
    all.push_back(point.Get());
    if (point != lastGameplayTrigger) fresh.push_back(point.Get());
  }
  const std::vector<engine::GameObject*>& pool = fresh.empty() ? all : fresh;
  if (pool.empty() || !Template_gameplayTrigger) return;
  engine::GameObject* point = pool[engine::Random::Range(0, static_cast<int>(pool.size()))];
  lastGameplayTrigger = point;
  const engine::Vector3 at{point->transform.position().x, 4.4f, point->transform.position().z};
  engine::SceneLoader::Instantiate(*Template_gameplayTrigger, *this, at, engine::Quaternion::Euler(-89, 0, 0));
  if (engine::Trace::Enabled()) engine::Trace::Emit("dropoff", {{"point", point->Path()}, {"pos", {at.x, at.z}}});
}
