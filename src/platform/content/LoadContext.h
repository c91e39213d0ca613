// What a field reader needs while reading one content file: its name, its objects, the asset folder.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "platform/content/ContentError.h"

namespace engine {

class GameObject;

struct LoadContext {
  std::string file;                    // as shown in errors
  std::filesystem::path assetsDir;     // asset references are relative to it
  // Object of the file being loaded by its id, or nullptr.
  std::function<GameObject*(const std::string& id)> findObject;

  [[noreturn]] void Fail(const std::string& path, const std::string& what) const { throw ContentError(file, path, what); }
};

}  // namespace engine
