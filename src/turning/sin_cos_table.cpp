/*
 * Fills three parallel arrays once, with one entry for each ring vertex, which later lookups read
 * by index.
 */
#include "turning/sin_cos_table.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace spindle {

void SinCosTable::Calculate(int n) {
  if (calculated) return;
  assert(n >= 1 && "a ring needs at least one segment");
  calculated = true;
  // One more than the segments, for the seam: 4 segments take 5 entries, at 0, 90, 180, 270 and
  // 360 degrees.
  const auto entries = static_cast<std::size_t>(n) + 1;
  sinValues.resize(entries);
  cosValues.resize(entries);
  quaternions.resize(entries);
  const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(n);
  const float degreeStep = 360.0f / static_cast<float>(n);
  for (std::size_t i = 0; i < entries; ++i) {
    const float index = static_cast<float>(i);
    const float theta = step * index;
    sinValues[i] = std::sin(theta);
    cosValues[i] = std::cos(theta);
    // 90° − θ plus a whole turn: maps (0, 1, 0) onto (0, sin θ, cos θ).
    const float degrees = (360.0f - degreeStep * index) + 90.0f;
    // For n = 4, entry 1 gets 360 − 90 + 90 = 360 degrees, which leaves (0, 1, 0) in place, as sin
    // 90° = 1 and cos 90° = 0 demand.
    quaternions[i] = glm::normalize(glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)));
  }
}

const glm::quat& SinCosTable::GetQuaternion(int idx) {
  assert(idx >= 0 && idx < Count());
  return quaternions[static_cast<std::size_t>(idx)];
}

}  // namespace spindle
