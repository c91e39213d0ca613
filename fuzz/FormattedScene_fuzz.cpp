// Arbitrary bytes as a scene beside the real content: format -> load -> format never crashes, the canonical
// form loads whenever the original does, formatting it again changes nothing, and every error names the file
// and a JSON path.
#include <cstdlib>
#include <string>

#include "ContentFuzz.h"
#include "platform/content/ContentFormat.h"
#include "platform/content/SceneLoader.h"

namespace {

// Whether the scene passes the check that runs before the first frame.
bool Loads(const fuzz::ContentFolder& folder) {
  engine::World world;
  try {
    engine::SceneLoader::Check("ZzFuzz", folder.Assets());
    return true;
  } catch (const engine::ContentError& e) {
    folder.ExpectNamed(e);
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::ContentFolder folder("scenes/ZzFuzz.json");
  folder.Write(data, size);
  std::string canonical;
  try {
    canonical = engine::ContentFormat::Format(folder.File(), folder.Assets());
  } catch (const engine::ContentError& e) {
    folder.ExpectNamed(e);
    return 0;
  }
  const bool loaded = Loads(folder);
  folder.Write(reinterpret_cast<const uint8_t*>(canonical.data()), canonical.size());
  if (Loads(folder) != loaded) std::abort();
  if (engine::ContentFormat::Format(folder.File(), folder.Assets()) != canonical) std::abort();
  return 0;
}
