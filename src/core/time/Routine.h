#pragma once
// Timed routines: C++20 coroutines that suspend for scaled seconds, for one frame, for another
// routine, or until something wakes them (a web request). A routine is owned by the scheduler once
// started; it never runs on its own.
//
//   Routine Fade(float s) { co_await seconds(s); hide(); }   // member function, args by value
//   startRoutine(Fade(2));
//
// Write routines as member functions taking arguments by value: a coroutine lambda's captures
// can die before it resumes.
#include <coroutine>
#include <cstdint>
#include <utility>

namespace zf {

class Scheduler;
using RoutineId = std::uint64_t;  // 0 is no routine

class Routine {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    RoutineId id = 0;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    // Always suspends: the scheduler destroys the frame once it sees it done.
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();  // a routine never started is simply dropped

  // Hands the frame to the scheduler.
  Handle release() { return std::exchange(m_handle, {}); }

  // `co_await child()` runs the child in the parent's place and goes on when it ends.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

 private:
  explicit Routine(Handle h) : m_handle(h) {}
  Handle m_handle;
};

// co_await seconds(s): resumes in the first frame whose scaled time reaches the wait's end.
// A wait of 0 (or less) resumes in the next frame.
struct seconds {
  double duration;
  explicit seconds(double s) : duration(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// co_await nextFrame(): resumes in the next frame's routine step.
struct nextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

}  // namespace zf
