// Arbitrary bytes as a scene file: loading it, checking it as a build scene and writing its canonical form each
// either succeed or fail with a content error, never crash.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "GameClasses.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentFormat.h"
#include "platform/content/EngineClasses.h"
#include "platform/core/Log.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path assets = [] {
    engine::Log::SetEchoToStderr(false);
    engine::RegisterEngineClasses();
    RegisterGameClasses();
    auto dir = std::filesystem::temp_directory_path() / ("zarn-fuzz-scene-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    return dir;
  }();
  std::ofstream(assets / "scenes" / "Fuzz.json", std::ios::binary).write(reinterpret_cast<const char*>(data), size);
  engine::World world;
  world.sceneBuilder = [](engine::Scene& s) { engine::SceneLoader::Build(s, assets); };
  try {
    world.LoadNow("Fuzz");
  } catch (const engine::ContentError&) {
  }
  try {
    engine::SceneLoader::Check("Fuzz", assets);
  } catch (const engine::ContentError&) {
  }
  try {
    engine::ContentFormat::Format(assets / "scenes" / "Fuzz.json", assets);
  } catch (const engine::ContentError&) {
  }
  return 0;
}
