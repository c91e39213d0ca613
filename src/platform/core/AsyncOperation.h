// Progress of a scene load or unload started "on top"; polled through isDone.
#pragma once

namespace engine {

struct AsyncOperation {
  bool isDone = false;
};

}  // namespace engine
