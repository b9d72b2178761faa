#pragma once

#include <cstdint>

namespace platform {

// The engine clock. Nothing in the game reads the wall clock: the loop (or a test) advances
// this clock by a frame's real duration, and game time follows it through the time scale.
class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  // A frame longer than this (a stall, a debugger) counts as this long, so the physics
  // catches up in a bounded number of steps.
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  // Game seconds since start; stops while the time scale is 0.
  double time() const { return time_; }
  // Real seconds since start, unaffected by the time scale.
  double realtimeSinceStartup() const { return realtime_; }
  // Game seconds of this frame; inside a physics step, the fixed step itself (the time scale
  // already decides how many steps a frame runs, so it must not shorten each one as well).
  float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
  // Real seconds of this frame.
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return kFixedDeltaTime; }
  int64_t frameCount() const { return frameCount_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

  // Engine side: starts a frame that lasted `realSeconds`.
  void BeginFrame(double realSeconds);
  void SetInFixedStep(bool inStep) { inFixedStep_ = inStep; }

 private:
  double time_ = 0;
  double realtime_ = 0;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float timeScale_ = 1;
  int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace platform
