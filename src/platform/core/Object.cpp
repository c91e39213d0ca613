/*
 * Gives an object a slot at birth, reusing the last one freed, and on death raises the slot's
 * generation so older references to it stop resolving.
 */
#include "platform/core/Object.h"

namespace engine {

Object::Object() {
  if (slots.empty()) slots.emplace_back();
  if (freeSlots.empty()) {
    slot = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  } else {
    slot = freeSlots.back();
    freeSlots.pop_back();
  }
  slots[slot].object = this;
  generation = slots[slot].generation;
  ++live;
}

Object::~Object() {
  Entry& s = slots[slot];
  s.object = nullptr;
  ++s.generation;
  freeSlots.push_back(slot);
  --live;
}

std::size_t Object::LiveCount() { return live; }

}  // namespace engine
