/*
 * Maps the rate of wood removal to a strength, then to two loop volumes.
 */
#include "turning/carve_mix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace spindle {

float CarveMix::Level(float rate) {
  if (!(rate > 0)) return 0;  // also a NaN
  return std::min(rate / kFullRate, 1.0f);
}

CarveMix CarveMix::AtLevel(float level) {
  level = std::clamp(level, 0.0f, 1.0f);
  CarveMix mix;
  mix.loudness = std::sqrt(level);
  mix.brightness = level;
  // Level 0.25 gives loudness 0.5 and an angle of 22.5°: dull is about 0.46, bright about 0.19.
  const float angle = mix.brightness * std::numbers::pi_v<float> / 2;
  mix.dull = mix.loudness * std::cos(angle);
  mix.bright = mix.loudness * std::sin(angle);
  return mix;
}

}  // namespace spindle
