#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {
namespace {

uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Length of a RIFF/WAVE file from its fmt and data chunks; negative when the file is not one.
float WavLength(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[12];
  if (!in.read(reinterpret_cast<char*>(header), 12) || std::memcmp(header, "RIFF", 4) || std::memcmp(header + 8, "WAVE", 4))
    return -1;
  uint32_t byteRate = 0;
  unsigned char chunk[8];
  while (in.read(reinterpret_cast<char*>(chunk), 8)) {
    uint32_t size = U32(chunk + 4);
    if (!std::memcmp(chunk, "fmt ", 4)) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return -1;
      byteRate = U32(fmt + 8);
      (void)U16(fmt);
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (!std::memcmp(chunk, "data", 4)) {
      return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : -1;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return -1;
}

uint64_t U64(const unsigned char* p) { return U32(p) | (uint64_t(U32(p + 4)) << 32); }

// Length of an Ogg Vorbis file: the last page's granule position (samples) over the identification header's
// rate; negative when the file is not one. Only the head and the tail are read.
float OggLength(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  std::streamoff size = in.tellg();
  constexpr std::streamoff kHeadSize = 28 + 255 + 16;  // page header, largest segment table, id packet start
  if (!in || size < kHeadSize) return -1;
  unsigned char head[kHeadSize];
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(head), kHeadSize) || std::memcmp(head, "OggS", 4)) return -1;
  const unsigned char* packet = head + 27 + head[26];
  if (packet[0] != 1 || std::memcmp(packet + 1, "vorbis", 6)) return -1;
  uint32_t rate = U32(packet + 12);
  if (rate == 0) return -1;
  std::streamoff tailSize = std::min<std::streamoff>(size, 65536);
  std::vector<unsigned char> tail(static_cast<size_t>(tailSize));
  in.seekg(size - tailSize);
  if (!in.read(reinterpret_cast<char*>(tail.data()), tailSize)) return -1;
  for (size_t i = tail.size() >= 14 ? tail.size() - 14 : 0; i-- > 0;)
    if (!std::memcmp(&tail[i], "OggS", 4)) return static_cast<float>(static_cast<double>(U64(&tail[i + 6])) / rate);
  return -1;
}

}  // namespace

std::shared_ptr<const AudioClip> AssetLoader<AudioClip>::Load(const std::filesystem::path& file, const LoadContext& ctx,
                                                              const std::string& jsonPath) {
  float length = file.extension() == ".ogg" ? OggLength(file) : WavLength(file);
  if (length < 0) ctx.Fail(jsonPath, "\"" + file.filename().string() + "\" is not a WAV or Ogg Vorbis sound");
  return std::make_shared<AudioClip>(AudioClip{file.stem().string(), file, length});
}

}  // namespace engine
