#include "platform/routine/routine_scheduler.h"

#include <algorithm>
#include <cassert>

#include "platform/scene/component.h"
#include "platform/time/time.h"

namespace platform {

namespace routine_detail {
void Suspend(Routine::Handle handle, RoutineWake wake) {
  RoutineScheduler* scheduler = handle.promise().scheduler;
  assert(scheduler && "a routine waits only inside Component::StartRoutine");
  scheduler->Park(handle, std::move(wake));
}
}  // namespace routine_detail

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  // The deadline is fixed by the scheduler, which knows the clock.
  routine_detail::Suspend(h, {RoutineWake::Kind::GameTime, seconds, {}});
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  routine_detail::Suspend(h, {RoutineWake::Kind::RealTime, seconds, {}});
}

RoutineScheduler::~RoutineScheduler() {
  // Frames may hold Refs and lambdas; destroy them while the scheduler still exists.
  entries_.clear();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (routine.done()) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = &owner;
  entry->root = std::move(routine);
  entry->root.handle().promise().scheduler = this;
  Entry& e = *entry;
  const RoutineHandle handle{e.id};
  entries_.push_back(std::move(entry));
  // The entry may be freed by the time this returns: the routine can end, or stop itself (by
  // deactivating its object, say), before its first wait.
  Resume(e, e.root.handle());
  return handle;
}

void RoutineScheduler::Resume(Entry& entry, std::coroutine_handle<> handle) {
  {
    // Put back the caller's state however the routine leaves, a throw included.
    struct Restore {
      RoutineScheduler& scheduler;
      Entry* outerEntry;
      ~Restore() {
        --scheduler.depth_;
        scheduler.current_ = outerEntry;
      }
    } restore{*this, current_};
    current_ = &entry;
    entry.waiting = {};
    ++depth_;
    try {
      handle.resume();
    } catch (...) {
      // The routine (or one it awaited) failed: all of it stops, and the throw goes on to
      // the frame.
      entry.stopped = true;
      throw;
    }
  }
  if (depth_ == 0) RemoveFinished();
}

void RoutineScheduler::Park(std::coroutine_handle<> handle, RoutineWake wake) {
  assert(current_);
  if (wake.kind == RoutineWake::Kind::GameTime) wake.until += time_.time();
  if (wake.kind == RoutineWake::Kind::RealTime) wake.until += time_.realtimeSinceStartup();
  current_->waiting = handle;
  current_->wake = std::move(wake);
  current_->parkedFrame = time_.frameCount();
}

bool RoutineScheduler::IsDue(const Entry& e) const {
  if (e.stopped || !e.waiting || time_.frameCount() <= e.parkedFrame) return false;
  switch (e.wake.kind) {
    case RoutineWake::Kind::NextFrame:
      return true;
    case RoutineWake::Kind::GameTime:
      return time_.time() >= e.wake.until;
    case RoutineWake::Kind::RealTime:
      return time_.realtimeSinceStartup() >= e.wake.until;
    case RoutineWake::Kind::Condition:
      return e.wake.condition();
  }
  return false;
}

void RoutineScheduler::Tick() {
  {
    struct Depth {
      int& depth;
      ~Depth() { --depth; }
    } depth{++depth_};
    // Routines started during this pass wait for the next one.
    for (size_t i = 0, n = entries_.size(); i < n; ++i) {
      Entry& e = *entries_[i];
      if (!e.owner) e.stopped = true;
      if (IsDue(e)) Resume(e, e.waiting);
    }
  }
  RemoveFinished();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& e : entries_)
    if (e->id == handle.id) e->stopped = true;
  if (depth_ == 0) RemoveFinished();
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (auto& e : entries_)
    if (e->owner.get() == &owner) e->stopped = true;
  if (depth_ == 0) RemoveFinished();
}

void RoutineScheduler::RemoveFinished() {
  // Destroying a frame can run destructors that stop more routines; collect first.
  std::vector<std::unique_ptr<Entry>> finished;
  auto keep = std::stable_partition(entries_.begin(), entries_.end(),
                                    [](const auto& e) { return !e->stopped && !e->root.done(); });
  std::move(keep, entries_.end(), std::back_inserter(finished));
  entries_.erase(keep, entries_.end());
}

size_t RoutineScheduler::runningCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
    return !e->stopped && !e->root.done();
  }));
}

}  // namespace platform
