#include "platform/ui/Sprite.h"

#include <cstring>

#include "platform/content/AssetFiles.h"

namespace engine {

std::shared_ptr<const Sprite> AssetLoader<Sprite>::Load(const std::filesystem::path& file, const LoadContext& ctx,
                                                        const std::string& jsonPath) {
  // PNG signature, then the IHDR chunk with big-endian width and height.
  std::string bytes = AssetFiles::Read(file).value_or("");
  auto* h = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() < 24 || std::memcmp(h, "\x89PNG\r\n\x1a\n", 8) || std::memcmp(h + 12, "IHDR", 4))
    ctx.Fail(jsonPath, "\"" + file.filename().string() + "\" is not a PNG picture");
  auto be = [](const unsigned char* p) { return int((p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3]); };
  return std::make_shared<Sprite>(Sprite{file, be(h + 16), be(h + 20)});
}

}  // namespace engine
