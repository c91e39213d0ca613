// Named bool and float parameters that renderers and UI read ("walk", "run", "appear", "isOpen", ...).
#pragma once
#include <array>
#include <map>
#include <string>

#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class Animator : public Component {
 public:
  void SetBool(const std::string& name, bool value) { bools[name] = value; }
  bool GetBool(const std::string& name) const {
    auto it = bools.find(name);
    return it != bools.end() && it->second;
  }
  // Where a bool parameter is kept, for a reader that polls it every frame (false until set): it stays put for
  // the animator's life.
  const bool* BoolSlot(const std::string& name) { return &bools[name]; }
  void SetFloat(const std::string& name, float value) { floats[name] = value; }
  float GetFloat(const std::string& name) const {
    auto it = floats.find(name);
    return it == floats.end() ? 0.0f : it->second;
  }
  static void Describe(ClassInfo<Animator>&) {}

 private:
  std::map<std::string, bool> bools;
  std::map<std::string, float> floats;
};

// Some of an animator's bool parameters as kept slots, for code that sets them every frame and writes one only
// when it changes: found again only for another animator.
template <size_t N>
class BoolSlots {
 public:
  explicit BoolSlots(std::array<const char*, N> names) : names(names) {}
  // The slots of `a`'s parameters, in the order named.
  const std::array<const bool*, N>& Of(Animator& a) {
    if (of.Get() != &a) {
      of = &a;
      for (size_t i = 0; i < N; ++i) slots[i] = a.BoolSlot(names[i]);
    }
    return slots;
  }

 private:
  std::array<const char*, N> names;
  Ref<Animator> of;
  std::array<const bool*, N> slots{};
};

}  // namespace engine
