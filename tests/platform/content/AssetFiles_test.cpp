/*
 * Checks the size, the whole read and the range read of a ten-byte file, then of the same path
 * once the file is removed.
 */
#include "platform/content/AssetFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;

TEST(AssetFiles, ARangeIsCutWhereTheFileEndsAndAMissingFileReadsAsNothing) {
  auto file = std::filesystem::temp_directory_path() / "zarn-asset-files-test.bin";
  std::ofstream(file, std::ios::binary) << "0123456789";
  struct Case { uint64_t offset; size_t count; std::string bytes; };
  // An offset at or past the end of an existing file gives an empty string, not nullopt; offset 8
  // with count 100 is cut to the last two bytes.
  for (const Case& c : {Case{0, 4, "0123"}, Case{6, 4, "6789"}, Case{8, 100, "89"}, Case{10, 4, ""}, Case{99, 1, ""}})
    EXPECT_EQ(AssetFiles::ReadRange(file, c.offset, c.count), c.bytes) << c.offset << "+" << c.count;
  EXPECT_EQ(AssetFiles::Size(file), 10u);
  EXPECT_EQ(AssetFiles::Read(file), "0123456789");
  std::filesystem::remove(file);
  EXPECT_EQ(AssetFiles::ReadRange(file, 0, 4), std::nullopt);
  EXPECT_EQ(AssetFiles::Size(file), std::nullopt);
  EXPECT_EQ(AssetFiles::Read(file), std::nullopt);
}
