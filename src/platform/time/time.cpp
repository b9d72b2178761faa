/*
 * Advances the engine clock once a frame: real time counts in full, game time is capped, then
 * scaled.
 */
#include "platform/time/time.h"

#include <algorithm>

namespace platform {

void Time::BeginFrame(double realSeconds) {
  realSeconds = std::max(0.0, realSeconds);
  realtime_ += realSeconds;
  // A 1 s stall adds 1 s to `realtime_` but only a third to `time_` at scale 1.
  unscaledDeltaTime_ = static_cast<float>(std::min<double>(realSeconds, kMaximumDeltaTime));
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  time_ += deltaTime_;
  ++frameCount_;
}

}  // namespace platform
