#include "platform/core/Sequence.h"

#include "platform/core/Time.h"

namespace engine {

namespace {

// Advances the innermost running step of `h`; a finished child hands control back to its parent
// in the same frame. Returns whether anything ran.
bool Advance(Sequence::Handle h) {
  auto& p = h.promise();
  if (p.child && !p.child.done()) {
    bool ran = Advance(p.child);
    if (!p.child.done()) return ran;
    p.child.destroy();
    p.child = {};
  } else if (p.ready && !p.ready()) {
    return false;
  }
  p.ready = nullptr;
  h.resume();
  return true;
}

}  // namespace

bool Sequence::Tick() { return !Done() && Advance(handle); }

Until Wait(double seconds) {
  double until = Time::time() + seconds;
  // A tolerance keeps accumulated frame time from missing the frame on which the wait ends.
  return WaitUntil([until] { return Time::time() + 1e-7 >= until; });
}

Until NextFrame() {
  uint64_t frame = Time::frameCount();
  return WaitUntil([frame] { return Time::frameCount() > frame; });
}

}  // namespace engine
