// The enabled components of one kind in the running world, for kinds with many members whose walkers do not rely
// on their order (renderers): removal moves the last member into the freed slot, so unloading a scene of
// thousands costs no more than loading it. `T` keeps its slot in a `size_t liveSlot` member.
#pragma once
#include <vector>

#include "platform/core/World.h"

namespace engine {

template <class T>
class SlotList {
 public:
  static void Add(T* item) {
    std::vector<T*>& items = Items();
    item->liveSlot = items.size();
    items.push_back(item);
  }
  static void Remove(T* item) {
    std::vector<T*>& items = Items();
    size_t slot = item->liveSlot;
    if (slot >= items.size() || items[slot] != item) return;
    items[slot] = items.back();
    items[slot]->liveSlot = slot;
    items.pop_back();
  }
  static std::vector<T*>& Items() { return World::CurrentLocal<Storage>().items; }

 private:
  struct Storage {
    std::vector<T*> items;
  };
};

}  // namespace engine
