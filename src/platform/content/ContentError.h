// A content file that cannot be used, named with the JSON path of the field at fault.
#pragma once
#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
 public:
  ContentError(const std::string& file, const std::string& path, const std::string& what)
      : std::runtime_error(file + (path.empty() ? "" : ": " + path) + ": " + what) {}
};

}  // namespace engine
