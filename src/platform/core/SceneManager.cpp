/*
 * Forwards scene requests to the current world, which holds the loaded scenes; no state is kept
 * here. Loading on top and unloading give the same operation to the world and to the caller, who
 * can follow it.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/World.h"

namespace engine {

void SceneManager::LoadScene(const std::string& name) { World::Get().RequestLoad(name, false, nullptr); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAdditive(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  World::Get().RequestLoad(name, true, op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadScene(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  World::Get().RequestUnload(name, op);
  return op;
}

bool SceneManager::IsLoaded(const std::string& name) { return GetSceneByName(name) != nullptr; }

// The first match in the world's list, or null when no loaded scene has the name.
Scene* SceneManager::GetSceneByName(const std::string& name) {
  for (auto& s : World::Get().LoadedScenes())
    if (s->name() == name) return s.get();
  return nullptr;
}

Event<const std::string&>& SceneManager::sceneLoaded() { return World::Get().sceneLoaded; }

}  // namespace engine
