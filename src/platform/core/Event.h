// Multicast event; handlers are removed by the identity (owner) they were added with. A handler whose owner
// is an engine object is also dropped once that object is destroyed, so a subscriber never outlives itself.
#pragma once
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/core/Ref.h"

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  // `owner` identifies the handler for Remove; one owner may add several handlers.
  void Add(const void* owner, Handler handler) {
    DropDead();
    handlers.push_back({owner, {}, false, std::move(handler)});
  }
  void Add(const Object* owner, Handler handler) {
    DropDead();
    handlers.push_back({owner, owner, true, std::move(handler)});
  }
  void Remove(const void* owner) {
    std::erase_if(handlers, [owner](const Entry& e) { return e.owner == owner; });
  }
  bool HasHandlers() const { return !handlers.empty(); }
  // Handlers held, those of owners destroyed since the last Add included.
  size_t HandlerCount() const { return handlers.size(); }
  void Clear() { handlers.clear(); }

  // Handlers added or removed while raising take effect from the next raise.
  // A handler whose owner dies during the raise is not called after that.
  void Invoke(Args... args) const {
    auto snapshot = handlers;
    for (auto& e : snapshot)
      if (!e.tracked || e.life) e.handler(args...);
  }

 private:
  struct Entry {
    const void* owner;
    Ref<const Object> life;
    bool tracked;
    Handler handler;
  };
  void DropDead() {
    std::erase_if(handlers, [](const Entry& e) { return e.tracked && !e.life; });
  }
  std::vector<Entry> handlers;
};

}  // namespace engine
