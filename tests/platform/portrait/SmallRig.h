// A three-bone rig written into a test's assets folder: root, an arm turned a quarter, a hand of double size.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/Asset.h"
#include "platform/content/Resources.h"
#include "platform/portrait/SkeletonData.h"
#include "support/GameFixture.h"

// Bones are listed parent first, which the loader insists on. The arm's attachment names no region
// and takes the one that shares its name, while open and shut name theirs. Tests in several files
// rely on these numbers, so changing one here changes their expected values.
inline const char* kSmallRig = R"({
  "atlas": "portraits/small.png",
  "regions": {"arm": [0, 0, 20, 10], "eye-open": [20, 0, 8, 8], "eye-shut": [28, 0, 8, 4]},
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "position": [10, 0], "rotation": 90},
    {"name": "hand", "parent": "arm", "position": [5, 0], "scale": [2, 2]}
  ],
  "slots": [
    {"name": "arm", "bone": "arm", "attachment": "arm"},
    {"name": "eye", "bone": "hand", "attachment": "open"}
  ],
  "skin": {
    "arm": {"arm": {"position": [10, 0]}},
    "eye": {"open": {"region": "eye-open"}, "shut": {"region": "eye-shut"}}
  },
  "animations": {
    "wave": {"bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]},
                       "hand": {"translate": [{"time": 0, "value": [0, 3]}]}}},
    "frown": {"bones": {"arm": {"rotate": [{"time": 0, "value": 10, "curve": "stepped"}, {"time": 1, "value": 20}]}}},
    "blink": {"slots": {"eye": {"attachment": [{"time": 0, "value": "open"}, {"time": 0.5, "value": "shut"}],
                                "color": [{"time": 0, "value": [1, 1, 1, 1]}, {"time": 1, "value": [0, 0, 0, 0]}]}}}
  }
})";

// Just the PNG header: the loaders read the size from it and nothing draws in the tests.
inline void WritePngHeader(const std::filesystem::path& file, uint32_t w, uint32_t h) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  // The length is given because the text contains zero bytes, which would end it early if it were
  // written as a plain string.
  out.write("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // PNG stores sizes with the highest byte first: 64 becomes 0, 0, 0, 64.
  for (uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) out.put(char((v >> shift) & 0xff));
}

class SmallRigTest : public GameFixture {
 protected:
  SmallRigTest() {
    engine::AssetCache::Clear();
    // Must be set before the files are written, since WriteRig builds its path from it.
    world.assetsDir = dir / "assets";
    WritePngHeader(world.assetsDir / "portraits" / "small.png", 64, 32);
    WriteRig("small", kSmallRig);
  }
  // Each test writes its own small.json, so a rig left in the cache could reach the next test.
  ~SmallRigTest() override { engine::AssetCache::Clear(); }
  void WriteRig(const std::string& name, const std::string& json) {
    std::filesystem::create_directories(world.assetsDir / "resources");
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // loader opens it.
    std::ofstream(world.assetsDir / "resources" / (name + ".json")) << json;
  }
  std::shared_ptr<const engine::SkeletonData> Rig() { return engine::Resources::Load<engine::SkeletonData>("small"); }
};
