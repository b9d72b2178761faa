#pragma once

// The carved profiles the cutting benchmark and the cutting tests share: a blank with the area
// below a profile of a given number of points taken away, the profile a gentle double wave or a
// zigzag between two radii from one point to the next.

#include <cmath>
#include <vector>

#include <glm/vec2.hpp>

#include "turning/int_polygon.h"
#include "turning/vector_ex.h"

namespace testing_support {

// The radius of the carved profile at x, the i-th of its points.
inline float CarvedRadius(bool jagged, int i, float x) {
  if (jagged) return i % 2 == 0 ? 0.85f : 0.55f;
  return 0.7f + 0.15f * std::sin(2 * 3.14159265f * 2 * x);
}

// The area below a profile of `points` points across the unit blank at the origin, to be taken
// from it.
inline spindle::IntPolygon CarvePolygon(int points, bool jagged) {
  spindle::IntPolygon clip;
  auto add = [&clip](float x, float y) {
    clip.push_back(spindle::VectorEx::ToVector2i(glm::vec2(x, y)));
  };
  add(-0.7f, -2);
  add(0.7f, -2);
  std::vector<glm::vec2> curve;
  for (int i = 0; i < points; ++i) {
    const float x = -0.5f + (static_cast<float>(i) + 0.5f) / static_cast<float>(points);
    curve.emplace_back(x, -CarvedRadius(jagged, i, x));
  }
  add(0.7f, curve.back().y);
  for (auto it = curve.rbegin(); it != curve.rend(); ++it) add(it->x, it->y);
  add(-0.7f, curve.front().y);
  return clip;
}

}  // namespace testing_support
