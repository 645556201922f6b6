#pragma once
// Frame routines: C++ coroutines that a component starts and the engine resumes once per
// frame, after the per-frame callbacks.
//
// See examples/routine.cpp.
//
// Waits: wait::nextFrame(), wait::seconds(s) (scaled game time: never ends while the time
// scale is 0), wait::realSeconds(s) (real time, whatever the time scale). A wait always
// lasts at least until the next frame, so seconds(0) resumes on the next frame. A routine
// stops when its component's object is deactivated or destroyed (not when only the
// component is disabled), or by its handle; a stopped routine never resumes, and the
// objects it holds on its frame are released at once.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

enum class WaitKind : std::uint8_t { None, Frame, Scaled, Real };

// The clocks of whoever resumes the routines (the world's scheduler): read when a wait
// begins, to know when it ends.
struct RoutineClock {
  std::uint64_t frame = 0;
  double scaledTime = 0.0;
  double realTime = 0.0;
};

class Routine {
public:
  struct promise_type {
    const RoutineClock* clock = nullptr;
    WaitKind wait = WaitKind::None;
    double until = 0.0;             // the clock value at which a timed wait ends
    std::uint64_t waitFrame = 0;    // frame in which the wait began
    std::exception_ptr failure;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine over to the scheduler.
  Handle release() { return std::exchange(handle_, {}); }

private:
  Handle handle_;
};

namespace detail {
// Records a wait on the routine's promise, from the clocks of its scheduler.
inline void beginWait(Routine::promise_type& promise, WaitKind kind, double seconds) {
  promise.wait = kind;
  const RoutineClock* c = promise.clock;
  promise.waitFrame = c != nullptr ? c->frame : 0;
  if (c == nullptr) return;
  if (kind == WaitKind::Scaled) promise.until = c->scaledTime + seconds;
  if (kind == WaitKind::Real) promise.until = c->realTime + seconds;
}

struct WaitAwaiter {
  WaitKind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { beginWait(h.promise(), kind, seconds); }
  void await_resume() const noexcept {}
};
}  // namespace detail

namespace wait {
inline detail::WaitAwaiter nextFrame() { return {WaitKind::Frame, 0.0}; }
inline detail::WaitAwaiter seconds(float s) { return {WaitKind::Scaled, static_cast<double>(s)}; }
inline detail::WaitAwaiter realSeconds(float s) { return {WaitKind::Real, static_cast<double>(s)}; }
}  // namespace wait

}  // namespace engine
