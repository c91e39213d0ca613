// Multicast event; handlers are removed by the identity (owner) they were added with.
#pragma once
#include <algorithm>
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  // `owner` identifies the handler for Remove; one owner may add several handlers.
  void Add(const void* owner, Handler handler) { handlers.push_back({owner, std::move(handler)}); }
  void Remove(const void* owner) {
    std::erase_if(handlers, [owner](const Entry& e) { return e.owner == owner; });
  }
  bool HasHandlers() const { return !handlers.empty(); }
  void Clear() { handlers.clear(); }

  // Handlers added or removed while raising take effect from the next raise.
  void Invoke(Args... args) const {
    auto snapshot = handlers;
    for (auto& e : snapshot) e.handler(args...);
  }

 private:
  struct Entry {
    const void* owner;
    Handler handler;
  };
  std::vector<Entry> handlers;
};

}  // namespace engine
