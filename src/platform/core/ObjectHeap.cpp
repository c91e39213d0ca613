#include "platform/core/ObjectHeap.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace engine {
namespace {

constexpr std::size_t kChunk = std::size_t(2) << 20;  // a huge page
constexpr std::size_t kLine = 64;

}  // namespace

char* ObjectHeap::NewChunk() {
  // Twice the size, trimmed to one aligned chunk: only an aligned one can be a huge page.
  void* mapped = mmap(nullptr, 2 * kChunk, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  auto start = reinterpret_cast<std::uintptr_t>(mapped);
  std::uintptr_t chunk = (start + kChunk - 1) & ~(kChunk - 1);
  if (chunk > start) munmap(mapped, chunk - start);
  if (std::uintptr_t tail = start + 2 * kChunk - (chunk + kChunk)) munmap(reinterpret_cast<void*>(chunk + kChunk), tail);
#ifdef MADV_HUGEPAGE
  madvise(reinterpret_cast<void*>(chunk), kChunk, MADV_HUGEPAGE);  // a hint: without it, plain pages
#endif
  return reinterpret_cast<char*>(chunk);
}

void* ObjectHeap::Allocate(std::size_t size) {
  if (FromSystem(size)) return ::operator new(size);
  std::size_t kind = (size - 1) / kGrain;
  if (FreeBlock* block = freeBlocks[kind]) {
    freeBlocks[kind] = block->next;
    return block;
  }
  std::size_t rounded = (kind + 1) * kGrain;
  // A block crosses no more cache lines than its size needs: up to a line it sits within one, larger it starts
  // one. The first line of every object is then whole, and an object's fields read together come in together.
  std::size_t offset = reinterpret_cast<std::uintptr_t>(next) % kLine;
  std::size_t pad = (rounded > kLine ? offset != 0 : offset + rounded > kLine) ? kLine - offset : 0;
  if (static_cast<std::size_t>(end - next) < pad + rounded) {
    next = NewChunk();  // aligned: no pad
    end = next + kChunk;
    pad = 0;
  }
  void* block = next + pad;
  next += pad + rounded;
  return block;
}

void ObjectHeap::Free(void* block, std::size_t size) {
  if (!block) return;
  if (FromSystem(size)) return ::operator delete(block, size);
  std::size_t kind = (size - 1) / kGrain;
  freeBlocks[kind] = ::new (block) FreeBlock{freeBlocks[kind]};
}

}  // namespace engine
