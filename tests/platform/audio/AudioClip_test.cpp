#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/content/ContentError.h"

using namespace engine;

namespace {

std::filesystem::path Asset(const std::string& name) { return std::filesystem::path(ZARN_SOURCE_DIR) / "assets/audio" / name; }

float LengthOf(const std::filesystem::path& file) {
  LoadContext ctx{file.string(), std::filesystem::path(ZARN_SOURCE_DIR) / "assets", {}};
  return AssetLoader<AudioClip>::Load(file, ctx, "clip")->length;
}

}  // namespace

TEST(AudioClip, LengthOfWavAndOggVorbis) {
  EXPECT_NEAR(LengthOf(Asset("phone_ring.wav")), 3.0, 1e-3);
  EXPECT_NEAR(LengthOf(Asset("music_town.ogg")), 32.0, 1e-3);
  EXPECT_NEAR(LengthOf(Asset("black_page.ogg")), 2.5, 1e-3);
}

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Only a sound's head and end are read: a chunk or a last page beyond the first bytes read is still found.
TEST(AudioClip, TheLengthIsFoundFarFromTheHeadAndTheEnd) {
  auto dir = std::filesystem::temp_directory_path() / "zarn-clip-far-test";
  std::filesystem::create_directories(dir);
  // A 3 s WAV with a 10 KB chunk of its maker's notes between its format and its samples.
  std::string wav = Bytes(Asset("phone_ring.wav"));
  ASSERT_EQ(wav.compare(36, 4, "data"), 0);
  std::string notes = "LIST" + std::string("\x10\x27\0\0", 4) + std::string(10000, 'n');
  std::ofstream(dir / "notes.wav", std::ios::binary) << wav.substr(0, 36) + notes + wav.substr(36);
  // An Ogg file followed by 20 KB that hold no page: its last page is still within the last 64 KiB.
  std::ofstream(dir / "padded.ogg", std::ios::binary) << Bytes(Asset("black_page.ogg")) + std::string(20000, 'x');
  EXPECT_NEAR(LengthOf(dir / "notes.wav"), 3.0, 1e-3);
  EXPECT_NEAR(LengthOf(dir / "padded.ogg"), 2.5, 1e-3);
  std::filesystem::remove_all(dir);
}

TEST(AudioClip, AFileThatIsNoSoundIsAContentErrorNamingIt) {
  auto dir = std::filesystem::temp_directory_path() / "zarn-clip-test";
  std::filesystem::create_directories(dir);
  std::ifstream music(Asset("music_town.ogg"), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(music)), {});
  struct Case { std::string name, bytes; };
  for (const Case& c : {Case{"empty.ogg", ""}, Case{"text.ogg", "not a sound at all, only some words of text"},
                        Case{"head.ogg", bytes.substr(0, 40)}, Case{"text.wav", "RIFF...."}}) {
    std::ofstream(dir / c.name, std::ios::binary) << c.bytes;
    try {
      LengthOf(dir / c.name);
      ADD_FAILURE() << c.name << " loaded";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove_all(dir);
}
