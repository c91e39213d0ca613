// Asking the memory for a line before it is read, so misses on data scattered over the heap overlap.
#pragma once

namespace engine {

// The empty asm keeps the prefetch: the compiler otherwise drops a loop that does nothing but prefetch.
inline void Prefetch(const void* p) {
  __builtin_prefetch(p);
  asm volatile("" : : "r"(p));
}

}  // namespace engine
