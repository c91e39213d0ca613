// Base of everything the engine owns; each live object holds a slot that weak references check.
#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t SlotIndex() const { return slot; }
  uint32_t SlotGeneration() const { return generation; }

  // The live object in a slot, or nullptr once it was destroyed (the generation moved on).
  static Object* Resolve(uint32_t slot, uint32_t generation);
  static std::size_t LiveCount();

 private:
  uint32_t slot;
  uint32_t generation;
};

}  // namespace engine
