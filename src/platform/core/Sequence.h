// Delayed sequences as C++20 coroutines: `co_await Wait(2.15f)`, `co_await WaitUntil(pred)`,
// `co_await NextFrame()`, `co_await request` (anything with IsDone()), `co_await OtherSequence()`.
#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class Sequence {
 public:
  struct promise_type {
    // Tested once per frame; the sequence resumes when it holds.
    std::function<bool()> ready;
    // A nested sequence this one waits for.
    std::coroutine_handle<promise_type> child;
    ~promise_type() {
      if (child) child.destroy();
    }

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    // The first step runs at once, inside the call that makes the sequence.
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle(h) {}
  Sequence(Sequence&& o) noexcept : handle(std::exchange(o.handle, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      Reset();
      handle = std::exchange(o.handle, {});
    }
    return *this;
  }
  ~Sequence() { Reset(); }

  bool Done() const { return !handle || handle.done(); }
  // Advances the innermost waiting step if its condition holds; returns whether it ran.
  bool Tick();
  Handle Release() { return std::exchange(handle, {}); }

  // Awaiting a sequence waits for it to finish.
  bool await_ready() const noexcept { return Done(); }
  void await_suspend(std::coroutine_handle<promise_type> parent) { parent.promise().child = Release(); }
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle) handle.destroy();
    handle = {};
  }
  Handle handle;
};

// An awaiter over a predicate, tested once per frame from the next frame on. GCC 12 destroys twice a
// temporary that a co_await expression builds by aggregate initialisation (a braced awaiter, a lambda's
// closure), so awaiters come only from the functions below, returned by value and never copied, and a
// predicate that owns something (a shared_ptr capture) is named before it is awaited.
class Until {
 public:
  Until(const Until&) = delete;
  Until& operator=(const Until&) = delete;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) { h.promise().ready = std::move(pred); }
  void await_resume() const noexcept {}

 private:
  explicit Until(std::function<bool()> p) : pred(std::move(p)) {}
  template <class Pred>
    requires std::is_lvalue_reference_v<Pred> || std::is_trivially_destructible_v<std::remove_cvref_t<Pred>>
  friend Until WaitUntil(Pred&& pred);
  std::function<bool()> pred;
};

// Waits until `pred` holds. An unnamed predicate may capture only what needs no destruction (numbers,
// pointers); one that owns something is passed by name.
template <class Pred>
  requires std::is_lvalue_reference_v<Pred> || std::is_trivially_destructible_v<std::remove_cvref_t<Pred>>
Until WaitUntil(Pred&& pred) {
  return Until(std::function<bool()>(std::forward<Pred>(pred)));
}

// Waits `seconds` of scaled game time (frozen while the time scale is 0).
Until Wait(double seconds);
// Waits one frame.
Until NextFrame();

// Anything that reports IsDone() (a web request) can be awaited.
template <class R>
  requires requires(const R& r) { r.IsDone(); }
Until operator co_await(const std::shared_ptr<R>& request) {
  auto done = [request] { return request->IsDone(); };
  return WaitUntil(done);
}

}  // namespace engine
