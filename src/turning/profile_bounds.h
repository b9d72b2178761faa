#pragma once

#include <limits>
#include <span>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace spindle {

// The box a profile's points span: x along the axis, y the radius. A cut that keeps the box's
// extremes only widens it by what it put in, so the wood keeps the box up to date without a
// look at the points the cut left alone.
struct ProfileBounds {
  glm::vec2 lo{std::numeric_limits<float>::infinity()};
  glm::vec2 hi{-std::numeric_limits<float>::infinity()};

  static ProfileBounds Of(std::span<const glm::vec2> points) {
    ProfileBounds box;
    box.Add(points);
    return box;
  }
  void Add(std::span<const glm::vec2> points) {
    for (const glm::vec2& p : points) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  }
  // True when one of `points` lies on the box's edge: the box without them may be smaller.
  bool Touches(std::span<const glm::vec2> points) const {
    for (const glm::vec2& p : points)
      if (p.x == lo.x || p.x == hi.x || p.y == lo.y || p.y == hi.y) return true;
    return false;
  }
};

}  // namespace spindle
