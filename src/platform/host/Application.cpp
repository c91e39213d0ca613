#include "platform/host/Application.h"

#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace engine {

bool& Application::quitRequested() {
  static bool quit = false;
  return quit;
}

std::function<void(const std::string&)>& Application::urlOpener() {
  static std::function<void(const std::string&)> opener;
  return opener;
}

void Application::OpenURL(const std::string& url) {
  Trace::Emit("open_url", {{"url", url}});
  if (urlOpener())
    urlOpener()(url);
  else
    Log::Info("open url: " + url);
}

}  // namespace engine
