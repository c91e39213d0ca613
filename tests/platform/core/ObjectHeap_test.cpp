/*
 * Drives the raw allocator with 7,200 marked blocks (nine sizes over 800 rounds), checks their
 * alignment, placement and contents, frees them, then allocates the same batch again to see pooled
 * memory come back. Marks are written during allocation and read only once the whole batch exists,
 * so a later block laid over an earlier one is caught. A second test goes through make_unique to
 * cover a type that asks for more than the grain.
 */
#include "platform/core/ObjectHeap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

using namespace engine;

namespace {

struct Block {
  unsigned char* at;
  std::size_t size;
  unsigned char mark;
};

// Fills every block with its own byte, so any two that overlap show as a wrong byte.
std::vector<Block> AllocateMarked(const std::vector<std::size_t>& sizes, int rounds) {
  std::vector<Block> blocks;
  for (int r = 0; r < rounds; ++r)
    for (std::size_t size : sizes) {
      // The cast keeps the low byte: block 0 gets 1, block 1 gets 8, block 37 gets 260 - 256 = 4.
      // As 7 is odd, a mark repeats only after 256 blocks, so neighbours differ.
      auto mark = static_cast<unsigned char>(blocks.size() * 7 + 1);
      auto* at = static_cast<unsigned char*>(ObjectHeap::Allocate(size));
      std::memset(at, mark, size);
      blocks.push_back({at, size, mark});
    }
  return blocks;
}

bool Intact(const Block& b) {
  for (std::size_t i = 0; i < b.size; ++i)
    if (b.at[i] != b.mark) return false;
  return true;
}

// A pooled block crosses no more cache lines than its size needs: an object's first line is whole.
bool FewestLines(const Block& b) {
  auto at = reinterpret_cast<std::uintptr_t>(b.at);
  // With a grain of 16, 17 bytes round to 32 and may start at most 32 bytes into a line, while 72
  // round to 80 and must start on one.
  std::size_t rounded = (b.size + ObjectHeap::kGrain - 1) / ObjectHeap::kGrain * ObjectHeap::kGrain;
  return rounded > 64 ? at % 64 == 0 : at % 64 + rounded <= 64;
}

TEST(ObjectHeap, BlocksOfEverySizeAreAlignedApartAndReusedOverSeveralChunks) {
  // Small, grain-sized, odd, the largest pooled, just past it, large: over 2 chunks' worth in all.
  const std::vector<std::size_t> sizes = {1, 16, 17, 40, 72, 256, ObjectHeap::kLargest, ObjectHeap::kLargest + 1, 5000};
  std::vector<Block> blocks = AllocateMarked(sizes, 800);
  for (const Block& b : blocks) {
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.at) % ObjectHeap::kGrain, 0u) << b.size;
    if (ObjectHeap::pooled && b.size <= ObjectHeap::kLargest) {
      EXPECT_TRUE(FewestLines(b)) << "a block of " << b.size << " bytes crosses a line it need not";
    }
    ASSERT_TRUE(Intact(b)) << "a block of " << b.size << " bytes was overwritten";
  }
  std::set<std::pair<unsigned char*, std::size_t>> freed;
  for (const Block& b : blocks) {
    // Sizes that fill the same number of grains share a key, so with a grain of 16 a 1-byte block
    // may come back for a 16-byte request.
    freed.insert({b.at, (b.size - 1) / ObjectHeap::kGrain});
    ObjectHeap::Free(b.at, b.size);
  }
  std::vector<Block> again = AllocateMarked(sizes, 800);
  for (const Block& b : again) {
    ASSERT_TRUE(Intact(b)) << "a reused block of " << b.size << " bytes was overwritten";
    if (ObjectHeap::pooled && b.size <= ObjectHeap::kLargest) {
      EXPECT_TRUE(freed.count({b.at, (b.size - 1) / ObjectHeap::kGrain})) << "a freed block of its size was not reused";
    }
  }
  for (const Block& b : again) ObjectHeap::Free(b.at, b.size);
}

struct alignas(64) Wide : Object {
  char data[40];
};

TEST(ObjectHeap, ObjectsOfAnAlignmentAboveTheGrainGetIt) {
  std::vector<std::unique_ptr<Wide>> wides;
  for (int i = 0; i < 8; ++i) wides.push_back(std::make_unique<Wide>());
  for (const auto& w : wides) EXPECT_EQ(reinterpret_cast<std::uintptr_t>(w.get()) % 64, 0u);
}

}  // namespace
