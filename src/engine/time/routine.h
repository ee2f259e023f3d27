#pragma once
#include <exception>
#include <utility>

#include "engine/core/coroutine.h"

namespace engine {

/// A routine: a coroutine run by the frame loop, which may wait scaled seconds, real seconds,
/// one frame, or another routine. Start it with Component::StartRoutine.
class Routine {
 public:
  enum class Wait { None, NextFrame, ScaledUntil, RealUntil };

  struct promise_type {
    Wait wait = Wait::None;
    double until = 0;                            // deadline on the scaled or real clock
    long frame = 0;                              // frame in which a NextFrame wait began
    coro::coroutine_handle<promise_type> child;  // a routine being awaited
    std::exception_ptr error;

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    ~promise_type() {
      if (child) child.destroy();
    }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : _handle(handle) {}
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (_handle) _handle.destroy();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (_handle) _handle.destroy();
  }

  bool done() const { return !_handle || _handle.done(); }
  Handle release() { return std::exchange(_handle, {}); }

  /// Awaiting a routine runs it at once up to its first wait; the awaiter goes on when it ends.
  auto operator co_await() && {
    struct Awaiter {
      Handle child;
      bool await_ready() const noexcept { return false; }
      bool await_suspend(Handle parent) {
        child.resume();
        if (child.promise().error) {
          auto error = child.promise().error;
          child.destroy();
          std::rethrow_exception(error);
        }
        if (child.done()) {
          child.destroy();
          return false;
        }
        parent.promise().child = child;
        return true;
      }
      void await_resume() const noexcept {}
    };
    return Awaiter{release()};
  }

 private:
  Handle _handle;
};

/// Waits this many seconds of scaled time (stops while the time scale is 0).
struct WaitForSeconds {
  float seconds;
};
/// Waits this many seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
  float seconds;
};
/// Waits until the next frame.
struct WaitForNextFrame {};

namespace detail {
/// Clocks of the scene whose routines are running; set by the scene around each resume.
struct RoutineClock {
  double scaled = 0;
  double real = 0;
  long frame = 0;
};
RoutineClock& CurrentRoutineClock();

struct TimedAwaiter {
  Routine::Wait wait;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& clock = CurrentRoutineClock();
    auto& p = h.promise();
    p.wait = wait;
    p.frame = clock.frame;
    p.until = (wait == Routine::Wait::RealUntil ? clock.real : clock.scaled) + seconds;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::TimedAwaiter operator co_await(const WaitForSeconds& w) {
  return {Routine::Wait::ScaledUntil, w.seconds};
}
inline detail::TimedAwaiter operator co_await(const WaitForSecondsRealtime& w) {
  return {Routine::Wait::RealUntil, w.seconds};
}
inline detail::TimedAwaiter operator co_await(WaitForNextFrame) { return {Routine::Wait::NextFrame, 0}; }

/// Names a running routine so that it can be stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(unsigned long id) : _id(id) {}
  unsigned long id() const { return _id; }
  explicit operator bool() const { return _id != 0; }

 private:
  unsigned long _id = 0;
};

}  // namespace engine
