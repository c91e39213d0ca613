#include "platform/Sequence.h"

#include "platform/Time.h"

namespace engine {

bool Sequence::Tick() {
  if (Done()) return false;
  // Walk down to the innermost nested sequence that is still running.
  Handle h = handle;
  std::vector<Handle> chain{h};
  while (h.promise().child && !h.promise().child.done()) {
    h = h.promise().child;
    chain.push_back(h);
  }
  auto& p = h.promise();
  if (p.ready && !p.ready()) return false;
  p.ready = nullptr;
  h.resume();
  // A finished child hands control back to its parent in the same frame.
  for (size_t i = chain.size(); i-- > 1 && chain[i].done();) {
    auto& parent = chain[i - 1].promise();
    parent.child.destroy();
    parent.child = {};
    parent.ready = nullptr;
    chain[i - 1].resume();
  }
  return true;
}

WaitUntil Wait(double seconds) {
  double until = Time::time() + seconds;
  // A tolerance keeps accumulated frame time from missing the frame on which the wait ends.
  return WaitUntil{[until] { return Time::time() + 1e-7 >= until; }};
}

WaitUntil NextFrame() {
  uint64_t frame = Time::frameCount();
  return WaitUntil{[frame] { return Time::frameCount() > frame; }};
}

}  // namespace engine
