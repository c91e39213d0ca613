// A content file that cannot be used, named with the JSON path of the field at fault.
#pragma once
#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
 public:
  ContentError(const std::string& file, const std::string& path, const std::string& what)
      : std::runtime_error(OneLine(file + (path.empty() ? "" : ": " + path) + ": " + what)), inFile(file) {}
  const std::string& file() const { return inFile; }

 private:
  // A name or key with a line break in it must not split the error over two lines.
  static std::string OneLine(const std::string& text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
      if (c == '\n') out += "\\n";
      else if (c == '\r') out += "\\r";
      else if (c == '\t') out += "\\t";
      else if (c < 0x20 || c == 0x7f) out += std::string("\\x") + hex[c >> 4] + hex[c & 15];
      else out += static_cast<char>(c);
    }
    return out;
  }
  std::string inFile;
};

}  // namespace engine
