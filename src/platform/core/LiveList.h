// The enabled components of one kind in the running world, for systems that walk them (cameras, canvases,
// sound sources).
#pragma once
#include <algorithm>
#include <vector>

#include "platform/core/World.h"

namespace engine {

template <class T>
class LiveList {
 public:
  static void Add(T* item) { Items().push_back(item); }
  static void Remove(T* item) { std::erase(Items(), item); }
  static std::vector<T*>& Items() { return World::CurrentLocal<Storage>().items; }

 private:
  struct Storage {
    std::vector<T*> items;
  };
};

}  // namespace engine
