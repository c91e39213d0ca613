#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/content/AssetFiles.h"

namespace engine {
namespace {

uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint64_t U64(const unsigned char* p) { return U32(p) | (uint64_t(U32(p + 4)) << 32); }

// Length of a RIFF/WAVE file from its fmt and data chunks; negative when the bytes are not one.
float WavLength(std::string_view bytes) {
  auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t size = bytes.size();
  if (size < 12 || std::memcmp(p, "RIFF", 4) || std::memcmp(p + 8, "WAVE", 4)) return -1;
  uint32_t byteRate = 0;
  for (size_t at = 12; at + 8 <= size;) {
    uint32_t chunk = U32(p + at + 4);
    if (!std::memcmp(p + at, "fmt ", 4)) {
      if (chunk < 16 || at + 8 + 16 > size) return -1;
      byteRate = U32(p + at + 8 + 8);
    } else if (!std::memcmp(p + at, "data", 4)) {
      return byteRate ? static_cast<float>(chunk) / static_cast<float>(byteRate) : -1;
    }
    at += 8 + size_t(chunk) + (chunk & 1);
  }
  return -1;
}

// Length of an Ogg Vorbis file: the last page's granule position (samples) over the identification header's
// rate; negative when the bytes are not one. Only the head and the last 64 KiB are looked at.
float OggLength(std::string_view bytes) {
  auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t size = bytes.size();
  constexpr size_t kHeadSize = 28 + 255 + 16;  // page header, largest segment table, id packet start
  if (size < kHeadSize || std::memcmp(p, "OggS", 4)) return -1;
  const unsigned char* packet = p + 27 + p[26];
  if (packet[0] != 1 || std::memcmp(packet + 1, "vorbis", 6)) return -1;
  uint32_t rate = U32(packet + 12);
  if (rate == 0) return -1;
  size_t tailStart = size - std::min<size_t>(size, 65536);
  for (size_t i = size - 14; i-- > tailStart;)
    if (!std::memcmp(p + i, "OggS", 4)) return static_cast<float>(static_cast<double>(U64(p + i + 6)) / rate);
  return -1;
}

}  // namespace

std::shared_ptr<const AudioClip> AssetLoader<AudioClip>::Load(const std::filesystem::path& file, const LoadContext& ctx,
                                                              const std::string& jsonPath) {
  std::string bytes = AssetFiles::Read(file).value_or("");
  float length = file.extension() == ".ogg" ? OggLength(bytes) : WavLength(bytes);
  if (length < 0) ctx.Fail(jsonPath, "\"" + file.filename().string() + "\" is not a WAV or Ogg Vorbis sound");
  return std::make_shared<AudioClip>(AudioClip{file.stem().string(), file, length});
}

}  // namespace engine
