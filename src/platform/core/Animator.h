// Named bool and float parameters that renderers and UI read ("walk", "run", "appear", "isOpen", ...).
#pragma once
#include <map>
#include <string>

#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"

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

}  // namespace engine
