/*
 * Keeps the quit flag among the current world's locals, so a new world starts with it unset, while
 * the address opener is a static that outlives worlds.
 */
#include "platform/host/Application.h"

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/core/World.h"

namespace engine {

namespace {
struct QuitFlag {
  bool requested = false;
};
}  // namespace

bool& Application::quitRequested() { return World::CurrentLocal<QuitFlag>().requested; }

std::function<void(const std::string&)>& Application::urlOpener() {
  static std::function<void(const std::string&)> opener;
  return opener;
}

void Application::OpenURL(const std::string& url) {
  // Traced before the opener is consulted, so a headless run records the request too.
  Trace::Emit("open_url", {{"url", url}});
  if (urlOpener())
    urlOpener()(url);
  else
    Log::Info("open url: " + url);
}

}  // namespace engine
