/*
 * Forwards each static call to the settings store bound to the current world, so game code needs
 * no store object of its own.
 */
#include "platform/store/SavedKeys.h"

#include <stdexcept>

#include "platform/core/World.h"
#include "platform/store/SavedSettings.h"

namespace engine {
namespace {
// The store bound to the running world: a world of a test never writes into the last one's store.
struct Binding {
  SavedSettings* store = nullptr;
};
SavedSettings& Store() {
  SavedSettings* bound = World::CurrentLocal<Binding>().store;
  // Reached by any access before Bind, or after Bind with null.
  if (!bound) throw std::logic_error("no saved settings are open");
  return *bound;
}
}  // namespace

// Only the pointer is kept, so the store must outlive its use here or be unbound first.
void SavedKeys::Bind(SavedSettings* store) { World::CurrentLocal<Binding>().store = store; }

// The default also comes back when the key holds another type.
int SavedKeys::GetInt(const std::string& key, int def) { return Store().GetInt(key, def); }
float SavedKeys::GetFloat(const std::string& key, float def) { return Store().GetFloat(key, def); }
std::string SavedKeys::GetString(const std::string& key, const std::string& def) { return Store().GetString(key, def); }
bool SavedKeys::HasKey(const std::string& key) { return Store().HasKey(key); }
// Setters change memory only; the disk is written by Save or when the store is destroyed.
void SavedKeys::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
void SavedKeys::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
void SavedKeys::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
void SavedKeys::Save() { Store().Save(); }

}  // namespace engine
