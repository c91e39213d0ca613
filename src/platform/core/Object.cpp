#include "platform/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

// Slot 0 is never used, so a default reference (slot 0) is always empty.
std::vector<Slot>& Slots() {
  static std::vector<Slot> slots(1);
  return slots;
}
std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}
std::size_t live = 0;

}  // namespace

Object::Object() {
  auto& slots = Slots();
  auto& free = FreeSlots();
  if (free.empty()) {
    slot = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  } else {
    slot = free.back();
    free.pop_back();
  }
  slots[slot].object = this;
  generation = slots[slot].generation;
  ++live;
}

Object::~Object() {
  auto& s = Slots()[slot];
  s.object = nullptr;
  ++s.generation;
  FreeSlots().push_back(slot);
  --live;
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
  auto& slots = Slots();
  if (slot == 0 || slot >= slots.size()) return nullptr;
  const Slot& s = slots[slot];
  return s.generation == generation ? s.object : nullptr;
}

std::size_t Object::LiveCount() { return live; }

}  // namespace engine
