/*
 * Forwards static preference calls to one bound settings object, so Bind must come before any
 * read, write or save.
 */
#include "platform/PlayerPrefs.h"

#include <stdexcept>

#include "platform/SavedSettings.h"

namespace engine {
namespace {
SavedSettings* bound = nullptr;
SavedSettings& Store() {
  // Even a read that was given a default throws while nothing is bound, rather than returning that
  // default.
  if (!bound) throw std::logic_error("no saved settings are open");
  return *bound;
}
}  // namespace

// Stores the raw pointer without owning it, so the store must outlive its binding; binding null
// makes later calls throw again.
void PlayerPrefs::Bind(SavedSettings* store) { bound = store; }

int PlayerPrefs::GetInt(const std::string& key, int def) { return Store().GetInt(key, def); }
float PlayerPrefs::GetFloat(const std::string& key, float def) { return Store().GetFloat(key, def); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) { return Store().GetString(key, def); }
bool PlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }
void PlayerPrefs::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
void PlayerPrefs::Save() { Store().Save(); }

}  // namespace engine
