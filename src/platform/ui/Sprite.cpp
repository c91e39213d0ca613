/*
 * Takes a picture's size from its first 24 bytes, without decoding any pixels.
 */
#include "platform/ui/Sprite.h"

#include "platform/content/AssetFiles.h"

namespace engine {

std::optional<Sprite> PngSprite(const std::filesystem::path& file, std::string_view head) {
  // PNG signature, then the IHDR chunk with big-endian width and height.
  if (head.size() < 24 || head.substr(0, 8) != "\x89PNG\r\n\x1a\n" || head.substr(12, 4) != "IHDR") return std::nullopt;
  // Reads four bytes, highest first: 00 00 05 00 gives 1280. The unsigned cast keeps bytes from
  // 0x80 up from turning negative.
  auto be = [&](size_t at) {
    auto b = [&](size_t i) { return static_cast<unsigned char>(head[at + i]); };
    return int((b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3));
  };
  return Sprite{file, be(16), be(20)};
}

std::shared_ptr<const Sprite> AssetLoader<Sprite>::Load(const std::filesystem::path& file, const LoadContext& ctx,
                                                        const std::string& jsonPath) {
  // A failed read becomes an empty head, which the length check rejects, so it is reported like a
  // file that is not PNG.
  std::string head = AssetFiles::ReadRange(file, 0, 24).value_or("");
  auto sprite = PngSprite(file, head);
  if (!sprite) ctx.Fail(jsonPath, "\"" + file.filename().string() + "\" is not a PNG picture");
  return std::make_shared<Sprite>(*sprite);
}

}  // namespace engine
