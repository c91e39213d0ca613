// Checks a content folder as a whole and reports every fault, not only the first that would stop a boot: the
// build list and every scene, template and data asset, then what the game checks on top; the warnings that
// loading logs (a record that its flags cannot play, ...) are reported with them.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct ContentReport {
  std::vector<std::string> errors, warnings;
};

class ContentCheck {
 public:
  // The game's checks of what the files make together (records loaded through the cache, the story's order).
  using GameCheck = std::function<void(const std::filesystem::path& assetsDir, ContentReport&)>;

  // Needs a current world (the asset cache belongs to it) with the content classes registered.
  static ContentReport Run(const std::filesystem::path& assetsDir, const GameCheck& game);
};

}  // namespace engine
