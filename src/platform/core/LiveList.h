// The enabled components of one kind, for systems that walk them (cameras, canvases, sound sources).
#pragma once
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class LiveList {
 public:
  static void Add(T* item) { Items().push_back(item); }
  static void Remove(T* item) { std::erase(Items(), item); }
  static std::vector<T*>& Items() {
    static std::vector<T*> items;
    return items;
  }
};

}  // namespace engine
