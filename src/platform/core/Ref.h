// Weak handle to an engine object: reads as empty once its target is destroyed.
#pragma once
#include <type_traits>

#include "platform/core/Object.h"

namespace engine {

// Holds a slot number and generation instead of a pointer, so it neither owns its target nor keeps
// it alive.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) {
      const Object* o = target;
      slot = o->SlotIndex();
      generation = o->SlotGeneration();
    }
  }
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  // Looked up afresh on each call, so the result may turn null between two calls.
  T* Get() const { return static_cast<T*>(Object::Resolve(slot, generation)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  // Compares identity, not liveness: a reference to a destroyed object differs from a default one,
  // though both read as empty.
  friend bool operator==(const Ref& a, const Ref& b) { return a.slot == b.slot && a.generation == b.generation; }

 private:
  uint32_t slot = 0;
  uint32_t generation = 0;
};

}  // namespace engine
