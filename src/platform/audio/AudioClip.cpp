#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "platform/content/AssetFiles.h"

namespace engine {
namespace {

uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint64_t U64(const unsigned char* p) { return U32(p) | (uint64_t(U32(p + 4)) << 32); }

// The parts of a sound file its length is read from; only the head and, for Ogg, the end are read.
class SoundFile {
 public:
  explicit SoundFile(const std::filesystem::path& file) : file(file) {}

  // The bytes at `at`, from the head read first where it holds them; empty past the file's end or on a fault.
  std::string At(uint64_t at, size_t count) {
    if (!head) head = AssetFiles::ReadRange(file, 0, kHeadSize).value_or("");
    // A head shorter than asked for is the whole file.
    if (at + count <= head->size() || head->size() < kHeadSize) return at < head->size() ? head->substr(at, count) : "";
    return AssetFiles::ReadRange(file, at, count).value_or("");
  }
  uint64_t Size() { return AssetFiles::Size(file).value_or(0); }

 private:
  static constexpr size_t kHeadSize = 512;
  std::filesystem::path file;
  std::optional<std::string> head;
};

const unsigned char* Bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Length of a RIFF/WAVE file from its fmt and data chunks; negative when the bytes are not one.
float WavLength(SoundFile& sound) {
  std::string riff = sound.At(0, 12);
  if (riff.size() < 12 || riff.compare(0, 4, "RIFF") || riff.compare(8, 4, "WAVE")) return -1;
  uint32_t byteRate = 0;
  for (uint64_t at = 12;;) {
    std::string chunk = sound.At(at, 8 + 16);
    if (chunk.size() < 8) return -1;
    uint32_t length = U32(Bytes(chunk) + 4);
    if (!chunk.compare(0, 4, "fmt ")) {
      if (length < 16 || chunk.size() < 8 + 16) return -1;
      byteRate = U32(Bytes(chunk) + 8 + 8);
    } else if (!chunk.compare(0, 4, "data")) {
      return byteRate ? static_cast<float>(length) / static_cast<float>(byteRate) : -1;
    }
    at += 8 + uint64_t(length) + (length & 1);
  }
}

// The offset within `tail` of its last Ogg page (with room for its granule position), or npos.
size_t LastPage(const std::string& tail) { return tail.size() < 15 ? std::string::npos : tail.rfind("OggS", tail.size() - 15); }

// Length of an Ogg Vorbis file: the last page's granule position (samples) over the identification header's
// rate; negative when the bytes are not one. Only the head and the last 64 KiB (the largest page) are looked at,
// the last few KiB first: the last page is most often short.
float OggLength(SoundFile& sound) {
  constexpr size_t kHeadSize = 28 + 255 + 16;  // page header, largest segment table, id packet start
  const uint64_t size = sound.Size();
  std::string head = sound.At(0, kHeadSize);
  if (size < kHeadSize || head.size() < kHeadSize || head.compare(0, 4, "OggS")) return -1;
  const unsigned char* packet = Bytes(head) + 27 + Bytes(head)[26];
  if (packet[0] != 1 || std::memcmp(packet + 1, "vorbis", 6)) return -1;
  uint32_t rate = U32(packet + 12);
  if (rate == 0) return -1;
  for (size_t window : {size_t{8192}, size_t{65536}}) {
    const uint64_t from = size - std::min<uint64_t>(size, window);
    std::string tail = sound.At(from, static_cast<size_t>(size - from));
    if (size_t page = LastPage(tail); page != std::string::npos)
      return static_cast<float>(static_cast<double>(U64(Bytes(tail) + page + 6)) / rate);
    if (from == 0) break;
  }
  return -1;
}

}  // namespace

std::shared_ptr<const AudioClip> AssetLoader<AudioClip>::Load(const std::filesystem::path& file, const LoadContext& ctx,
                                                              const std::string& jsonPath) {
  SoundFile sound(file);
  float length = file.extension() == ".ogg" ? OggLength(sound) : WavLength(sound);
  if (length < 0) ctx.Fail(jsonPath, "\"" + file.filename().string() + "\" is not a WAV or Ogg Vorbis sound");
  return std::make_shared<AudioClip>(AudioClip{file.stem().string(), file, length});
}

}  // namespace engine
