// Arbitrary bytes as the saved store: opening and reading it never crashes, whatever the file holds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/SavedSettings.h"

// Writes the input as settings.db in a per-process directory, opens a store on it, reads a few
// keys as int, float and string, then sets one value and saves. The directory is rebuilt for every
// input, so no file carries over from the previous one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("zarn-fuzz-settings-" + std::to_string(getpid()));
  engine::Log::SetEchoToStderr(false);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "settings.db", std::ios::binary).write(reinterpret_cast<const char*>(data), size);
  {
    // The inner scope destroys the store before its directory is removed.
    engine::SavedSettings settings(dir);
    for (const char* key : {"Coins", "MusicVolume", "SavedScene", ""}) {
      settings.HasKey(key);
      settings.GetInt(key);
      settings.GetFloat(key, 1);
      settings.GetString(key);
    }
    settings.SetInt("Coins", 1);
    settings.Save();
  }
  std::filesystem::remove_all(dir);
  return 0;
}
