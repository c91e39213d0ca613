// The last turn of a pointer: what it started from and the local rotation it left. The same start turns it the
// same way, bit for bit, so a pointer that has settled while nothing moves is not worked out again every frame.
#pragma once
#include <cstring>
#include <optional>

#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"

// Inputs: plain floats only, compared byte for byte.
template <class Inputs>
class TurnMemo {
 public:
  // Where the last turn left the pointer, if it started from these very inputs below this parent.
  std::optional<engine::Quaternion> Recall(const engine::Transform* parent, const Inputs& from) const {
    if (known && parent == lastParent && std::memcmp(&from, &lastFrom, sizeof from) == 0) return to;
    return std::nullopt;
  }
  void Keep(const engine::Transform* parent, const Inputs& from, engine::Quaternion left) {
    lastParent = parent;
    lastFrom = from;
    to = left;
    known = true;
  }

 private:
  const engine::Transform* lastParent = nullptr;
  Inputs lastFrom{};
  engine::Quaternion to;
  bool known = false;
};
