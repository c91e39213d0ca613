// assets/build.json: the scenes of the build, the first one the start-up scene.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class BuildList {
 public:
  // The scene names, each checked completely with what it refers to, before anything is live; the first fault
  // is a content error naming build.json's entry and the field at fault in the scene. With a data folder, a
  // check that passes is recorded there, and the same content started by the same program is not checked again.
  static std::vector<std::string> Load(const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir = {});
  // The scene names alone, the list itself checked (present, not empty, no name twice); the scenes are not read.
  static std::vector<std::string> Names(const std::filesystem::path& assetsDir);
};

}  // namespace engine
