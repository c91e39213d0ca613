// Quitting the running world, and opening web addresses with the platform's opener (one per process).
#pragma once
#include <functional>
#include <string>

namespace engine {

class Application {
 public:
  static void OpenURL(const std::string& url);
  static void Quit() { quitRequested() = true; }
  static bool& quitRequested();
  // Set by the backend; headless, the address is only logged.
  static std::function<void(const std::string&)>& urlOpener();
};

}  // namespace engine
