/*
 * Builds a piecewise linear curve by setting the tangents of its keys to the slopes of the
 * adjoining segments.
 */
#include "evaluation/precision_curve.h"

#include <cstddef>
#include <vector>

namespace spindle {

platform::AnimationCurve PrecisionCurve() {
  // (closeness, accuracy) corners, joined by straight lines.
  const std::vector<platform::Keyframe> corners = {
      {0.0f, 0.0f}, {0.5f, 0.1f}, {0.7f, 0.5f}, {0.9f, 0.82f}, {1.0f, 1.0f}};
  std::vector<platform::Keyframe> keys = corners;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    auto slope = [&](std::size_t a, std::size_t b) {
      return (corners[b].value - corners[a].value) / (corners[b].time - corners[a].time);
    };
    // The key at 0.7 gets 0.4 / 0.2 = 2 coming in and 0.32 / 0.2 = 1.6 going out; the end keys
    // have a segment on one side only.
    if (i > 0) keys[i].inTangent = slope(i - 1, i);
    if (i + 1 < keys.size()) keys[i].outTangent = slope(i, i + 1);
  }
  return platform::AnimationCurve(std::move(keys));
}

}  // namespace spindle
