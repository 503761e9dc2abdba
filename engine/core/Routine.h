#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Component;

// What a suspended routine waits for. Every wait except EndOfFrame resumes at the earliest in the frame
// after the one it was set in.
struct RoutineWait {
  enum class Kind { Frame, GameSeconds, RealSeconds, Until, EndOfFrame, FixedStep, Child };
  Kind kind = Kind::Frame;
  double until = 0;  // Time::time() or realtime deadline
  std::function<bool()> predicate;
  std::uint64_t child = 0;  // routine id for Child
  std::int64_t setInFrame = 0;
};

// A game routine: a C++20 coroutine owned by a component and resumed by the engine's frame loop.
//   Routine Blink() { while (true) { Toggle(); co_await WaitSeconds(0.5f); } }
//   StartCoroutine(Blink());
// It runs at once up to its first co_await. Deactivating or destroying its object stops it.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }
  bool Valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine from another routine starts it on the same owner and waits until it ends.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle parent);
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

using RoutineId = std::uint64_t;

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace detail

detail::WaitAwaiter NextFrame();
// A timed wait resumes on the first frame whose time reaches its end: 0.05 s at 60 frames a second is
// three frames, not four because 3 x (1/60) rounds a hair short of 0.05.
detail::WaitAwaiter WaitSeconds(double gameSeconds);      // stops while the time scale is 0
detail::WaitAwaiter WaitSecondsRealtime(double seconds);  // real time, ignores the time scale
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);
detail::WaitAwaiter WaitWhile(std::function<bool()> predicate);
detail::WaitAwaiter EndOfFrame();
detail::WaitAwaiter WaitForFixedUpdate();

}  // namespace engine
