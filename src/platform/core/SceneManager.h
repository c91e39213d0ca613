// Scene loading as the game sees it: replace all, load on top, unload, and the loaded event.
#pragma once
#include <memory>
#include <string>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Event.h"

namespace engine {

class Scene;

class SceneManager {
 public:
  // Replaces every loaded scene at the end of the frame.
  static void LoadScene(const std::string& name);
  // Loads on top of the loaded scenes at the end of the frame; the operation reports when done.
  static std::shared_ptr<AsyncOperation> LoadSceneAdditive(const std::string& name);
  static std::shared_ptr<AsyncOperation> UnloadScene(const std::string& name);
  static bool IsLoaded(const std::string& name);
  static Scene* GetSceneByName(const std::string& name);
  // Raised with the scene's name once its objects are created and awake, before they start.
  static Event<const std::string&>& sceneLoaded();
};

}  // namespace engine
