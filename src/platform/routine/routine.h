#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace platform {

class RoutineScheduler;

// A routine that waits: a C++20 coroutine returning Routine, started with
// Component::StartRoutine. Inside it, co_await one of the waits below, or another Routine
// (which then runs to its end before the caller goes on).
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    std::coroutine_handle<> continuation;  // the routine that awaits this one, if any
    RoutineScheduler* scheduler = nullptr;  // runs it: set at the start, handed to children

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      struct ResumeCaller {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
          auto next = h.promise().continuation;
          return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
      };
      return ResumeCaller{};
    }
    void return_void() {}
    void unhandled_exception() { throw; }
  };

  Routine() = default;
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

  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }

  // Awaiting a routine runs it as a child of the awaiting one, on the same scheduler.
  bool await_ready() const noexcept { return done(); }
  std::coroutine_handle<> await_suspend(Handle caller) noexcept {
    handle_.promise().continuation = caller;
    handle_.promise().scheduler = caller.promise().scheduler;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// Identifies a started routine, to stop it early.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// What a suspended routine waits for.
struct RoutineWake {
  enum class Kind { NextFrame, GameTime, RealTime, Condition };
  Kind kind = Kind::NextFrame;
  double until = 0;                  // clock value for the time kinds
  std::function<bool()> condition;   // for Condition
};

namespace routine_detail {
// Called from the waits: parks the routine with `handle` on its scheduler until `wake`.
void Suspend(Routine::Handle handle, RoutineWake wake);
}  // namespace routine_detail

// Resumes on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { routine_detail::Suspend(h, {}); }
  void await_resume() const noexcept {}
};

// Resumes once `seconds` of game time have passed; stands still while the time scale is 0.
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes once `seconds` of real time have passed, whatever the time scale.
struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes on the first frame on which `condition` holds (checked from the next frame on).
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    routine_detail::Suspend(h, {RoutineWake::Kind::Condition, 0, condition});
  }
  void await_resume() const noexcept {}
};

}  // namespace platform
