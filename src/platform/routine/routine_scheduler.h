#pragma once

#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/routine/routine.h"

namespace platform {

class Component;
class Time;

// Runs the routines of all components: starts them, resumes them when what they wait for has
// come, and stops them with their owner.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component& owner);
  // Resumes every routine whose wait is over; runs once a frame after the Update calls.
  void Tick();
  size_t runningCount() const;

  // Called by the waits of the running routine.
  void Park(std::coroutine_handle<> handle, RoutineWake wake);

 private:
  struct Entry {
    uint64_t id;
    Ref<Component> owner;
    Routine root;
    std::coroutine_handle<> waiting;  // the innermost routine that is suspended
    RoutineWake wake;
    int64_t parkedFrame = 0;
    bool stopped = false;
  };

  void Resume(Entry& entry, std::coroutine_handle<> handle);
  bool IsDue(const Entry& entry) const;
  void RemoveFinished();

  const Time& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t nextId_ = 1;
  Entry* current_ = nullptr;  // the entry being resumed
  int depth_ = 0;             // nesting of Resume calls (a routine starting another)
};

}  // namespace platform
