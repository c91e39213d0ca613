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
