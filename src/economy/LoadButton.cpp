/*
 * A click reads the saved name, checks it and loads that scene; a rejected name is only logged.
 */
#include "economy/LoadButton.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/store/SavedKeys.h"

void LoadButton::Start() {
  if (loadButton) loadButton->AddListener(this, [this] { Load(); });
}

// Taking unsigned char keeps isalnum defined for bytes above 127. "Town_2" passes; "../Town" and
// an empty name fail.
bool LoadButton::IsPlainSceneName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-';
  });
}

void LoadButton::Load() {
  if (!engine::SavedKeys::HasKey("SavedScene")) return;
  std::string scene = engine::SavedKeys::GetString("SavedScene");
  if (!IsPlainSceneName(scene)) return engine::Log::Warning("LoadButton: \"SavedScene\" is not a scene name: " + scene);
  engine::SceneManager::LoadScene(scene);
}
