// The game's door to the saved settings of the running world (one store per installation).
#pragma once
#include <string>

namespace engine {

class SavedSettings;

class SavedKeys {
 public:
  static void Bind(SavedSettings* store);

  static int GetInt(const std::string& key, int def = 0);
  static float GetFloat(const std::string& key, float def = 0);
  static std::string GetString(const std::string& key, const std::string& def = "");
  static bool HasKey(const std::string& key);
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  // Forces every changed key to disk.
  static void Save();
};

}  // namespace engine
