// Base of everything the engine owns; each live object holds a slot that weak references check.
#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "platform/core/ObjectHeap.h"

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t SlotIndex() const { return slot; }
  uint32_t SlotGeneration() const { return generation; }

  // The live object in a slot, or nullptr once it was destroyed (the generation moved on). Inline: every
  // weak reference resolves through it, many times a frame.
  static Object* Resolve(uint32_t slot, uint32_t generation) {
    if (slot == 0 || slot >= slots.size()) return nullptr;
    const Entry& s = slots[slot];
    return s.generation == generation ? s.object : nullptr;
  }
  static std::size_t LiveCount();

  // Every object, of whatever class, is made in the engine's object heap; over-aligned ones in the system's.
  static void* operator new(std::size_t size) { return ObjectHeap::Allocate(size); }
  static void operator delete(void* block, std::size_t size) { ObjectHeap::Free(block, size); }
  static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
  static void operator delete(void* block, std::size_t size, std::align_val_t align) {
    ::operator delete(block, size, align);
  }

 private:
  struct Entry {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  // Slot 0 is never handed out, so a default reference (slot 0) is always empty. Constant-initialised, so
  // objects made during static initialisation find it ready.
  static inline std::vector<Entry> slots;
  static inline std::vector<uint32_t> freeSlots;
  static inline std::size_t live = 0;

  uint32_t slot;
  uint32_t generation;
};

}  // namespace engine
