#include "platform/ui/Sprite.h"

#include <cstring>
#include <fstream>

namespace engine {

std::shared_ptr<const Sprite> AssetLoader<Sprite>::Load(const std::filesystem::path& file, const LoadContext& ctx,
                                                        const std::string& jsonPath) {
  // PNG signature, then the IHDR chunk with big-endian width and height.
  unsigned char h[24];
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(h), 24) || std::memcmp(h, "\x89PNG\r\n\x1a\n", 8) || std::memcmp(h + 12, "IHDR", 4))
    ctx.Fail(jsonPath, "\"" + file.filename().string() + "\" is not a PNG picture");
  auto be = [](const unsigned char* p) { return int((p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3]); };
  return std::make_shared<Sprite>(Sprite{file, be(h + 16), be(h + 20)});
}

}  // namespace engine
