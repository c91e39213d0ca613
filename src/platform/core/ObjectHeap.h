// Where the engine's objects live. A scene's objects and components are walked every frame, one pointer after
// another: made from the system heap they lay among its other blocks on more pages than the address cache
// holds, and each walk waited on page-table reads. Here they sit close together, in order of making, in
// aligned chunks the system may back with huge pages, and no block crosses a cache line it need not, so each
// object's first line is whole. Main thread only, like the objects themselves.
#pragma once
#include <cstddef>

namespace engine {

class ObjectHeap {
 public:
  // Blocks are reused size by size; chunks are never given back, as a scene's objects make way for the next
  // one's. Blocks larger than kLargest come from the system heap.
  static constexpr std::size_t kGrain = 16, kLargest = 1024;
  // Under the address sanitizer every block comes from the system heap, so it still sees each object's life.
#ifdef ZARN_ADDRESS_SANITIZER
  static constexpr bool pooled = false;
#else
  static constexpr bool pooled = true;
#endif

  static void* Allocate(std::size_t size);
  static void Free(void* block, std::size_t size);

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  static bool FromSystem(std::size_t size) { return !pooled || size > kLargest; }
  static char* NewChunk();

  static inline FreeBlock* freeBlocks[kLargest / kGrain] = {};
  static inline char* next = nullptr;
  static inline char* end = nullptr;
};

}  // namespace engine
