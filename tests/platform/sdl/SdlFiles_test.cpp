/*
 * Checks that AssetFiles gives the same bytes and sizes once SdlFiles has routed it through SDL,
 * also for reads past the end and for a deleted file.
 */
#include "platform/sdl/SdlFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/content/AssetFiles.h"

using namespace engine;

// Through SDL's streams a file reads as it does from the file system, whole and in parts.
TEST(SdlFiles, RoutedReadsGiveTheFileSystemsBytes) {
  auto file = std::filesystem::temp_directory_path() / "zarn-sdl-files-test.bin";
  std::string bytes;
  for (int i = 0; i < 40000; ++i) bytes += static_cast<char>(i * 7);
  std::ofstream(file, std::ios::binary) << bytes;
  struct Case { uint64_t offset; size_t count; };
  // The file holds 40000 bytes: {30000, 20000} gives its last 10000, {39999, 5} one byte, and a
  // start at or past the end an empty string rather than nullopt.
  const Case cases[] = {{0, 24}, {30000, 20000}, {39999, 5}, {40000, 1}, {50000, 1}};
  sdl::SdlFiles::Route();
  for (const Case& c : cases)
    EXPECT_EQ(AssetFiles::ReadRange(file, c.offset, c.count), bytes.substr(std::min<uint64_t>(c.offset, bytes.size()), c.count))
        << c.offset;
  EXPECT_EQ(AssetFiles::Size(file), bytes.size());
  EXPECT_EQ(AssetFiles::Read(file), bytes);
  std::filesystem::remove(file);
  EXPECT_EQ(AssetFiles::ReadRange(file, 0, 4), std::nullopt);
  EXPECT_EQ(AssetFiles::Size(file), std::nullopt);
  sdl::SdlFiles::Unroute();
}
