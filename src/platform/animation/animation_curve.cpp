#include "platform/animation/animation_curve.h"

#include <algorithm>

namespace platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
  const float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0;
  return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

void AnimationCurve::AddKey(Keyframe key) {
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (at != keys_.end() && at->time == key.time)
    *at = key;
  else
    keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The segment [k0, k1] with k0.time < time < k1.time.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k0 = *(next - 1);
  const Keyframe& k1 = *next;
  const float dt = k1.time - k0.time;
  const float s = (time - k0.time) / dt;
  const float rise = k1.value - k0.value;
  // The Hermite cubic written as the straight line plus each tangent's departure from the
  // chord: with both tangents on the chord the departures are exactly 0, so a straight
  // segment gives the straight line without rounding (an accuracy of exactly 60 % stays 60 %).
  const float s2 = s * s, s3 = s2 * s;
  const float h10 = s3 - 2 * s2 + s;
  const float h11 = s3 - s2;
  return k0.value + rise * s + h10 * (k0.outTangent * dt - rise) + h11 * (k1.inTangent * dt - rise);
}

}  // namespace platform
