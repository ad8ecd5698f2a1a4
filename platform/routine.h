#pragma once
// Timed routines as C++20 coroutines.
//
//   Routine fight(Handle<Monster> target) {
//     while (alive) { hit(); co_await wait_seconds(interval); }
//   }
//   start_routine(fight(t));
//
// A routine belongs to the component that started it: hiding that component's object or
// destroying the component stops it (the coroutine frame is destroyed at its current wait).
// Waits:
//   wait_seconds(s)   s seconds of game time (scaled; never ends while the time scale is 0)
//   wait_frame()      until the routine phase of the next frame
//   wait_realtime(s)  s seconds of unscaled time
// A routine can also wait for another one: `co_await other_routine();` runs it to its end first.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace mf {

using RoutineId = std::uint64_t;

struct RoutineWait {
  enum class Kind { None, Frame, GameTime, RealTime };
  Kind kind = Kind::None;
  double until = 0;  // for GameTime/RealTime: the clock value at which the wait ends
  std::int64_t set_frame = 0;  // frame in which the wait began; a wait always lasts past it
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::coroutine_handle<promise_type> inner;   // a routine this one is awaiting
    std::coroutine_handle<promise_type> outer;   // the routine awaiting this one
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type>) noexcept {}
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { reset(); h_ = std::exchange(o.h_, {}); }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  // Hands the coroutine frame over (the scheduler takes ownership).
  Handle release() { return std::exchange(h_, {}); }

  // Awaiting a routine runs it as a nested step of the awaiting one.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  void await_suspend(Handle outer) noexcept {
    outer_ = outer;
    outer.promise().inner = h_;
    h_.promise().outer = outer;
    outer.promise().wait = RoutineWait{};
  }
  // The nested frame dies with this temporary right after; the outer must not point at it.
  void await_resume() noexcept {
    if (outer_) outer_.promise().inner = {};
  }

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
  Handle outer_;
};

// Awaitable that sets the current routine's wait; the scheduler resumes it when the wait ends.
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = wait; }
  void await_resume() const noexcept {}
};

WaitAwaiter wait_seconds(float seconds);
WaitAwaiter wait_frame();
WaitAwaiter wait_realtime(float seconds);

}  // namespace mf
