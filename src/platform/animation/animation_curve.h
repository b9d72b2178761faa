#pragma once

#include <vector>

namespace platform {

// One key of an animation curve: the value at `time`, and the slopes (value per unit of
// time) with which the curve arrives at the key and leaves it.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

// A float-to-float curve through keys, cubic Hermite between neighbouring keys, constant
// outside its first and last keys (the first key's value before it, the last key's after).
// An empty curve is 0 everywhere. Scenes tune gameplay with these (the evaluation's accuracy
// curve, the settings panel's ease), so a straight segment must stay exactly straight.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd): both tangents are
  // the line's slope.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

  float Evaluate(float time) const;

  // Inserts a key in time order; a key at the same time as an existing one replaces it.
  void AddKey(Keyframe key);
  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }

 private:
  std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace platform
