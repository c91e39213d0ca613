#include "platform/store/SavedKeys.h"

#include <stdexcept>

#include "platform/store/SavedSettings.h"

namespace engine {
namespace {
SavedSettings* bound = nullptr;
SavedSettings& Store() {
  if (!bound) throw std::logic_error("no saved settings are open");
  return *bound;
}
}  // namespace

void SavedKeys::Bind(SavedSettings* store) { bound = store; }

int SavedKeys::GetInt(const std::string& key, int def) { return Store().GetInt(key, def); }
float SavedKeys::GetFloat(const std::string& key, float def) { return Store().GetFloat(key, def); }
std::string SavedKeys::GetString(const std::string& key, const std::string& def) { return Store().GetString(key, def); }
bool SavedKeys::HasKey(const std::string& key) { return Store().HasKey(key); }
void SavedKeys::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
void SavedKeys::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
void SavedKeys::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
void SavedKeys::Save() { Store().Save(); }

}  // namespace engine
