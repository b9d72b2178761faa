/*
 * Small vector helpers that share nothing and give a defined result for a zero vector instead of
 * dividing by its length.
 */
#include "turning/math_extension.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace spindle {

glm::vec2 MathExtension::Cross(glm::vec2 v) {
  return {-v.y, v.x};
}

glm::vec2 MathExtension::CrossWithNormalization(glm::vec2 v) {
  const float length = glm::length(v);
  const glm::vec2 unit = length > kNormalizeEpsilon ? v / length : glm::vec2(0.0f);
  return Cross(unit);
}

float MathExtension::NormalizeOutLength(glm::vec2& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  // Unlike CrossWithNormalization, divides by every positive length, however small; only exact
  // zero yields the zero vector.
  if (length > 0.0f) {
    v /= length;
  } else {
    v = glm::vec2(0.0f);
  }
  return length;
}

glm::vec2 MathExtension::LimitLength(glm::vec2 v, float limit) {
  const float length = glm::length(v);
  if (length > limit) return v * (limit / length);
  return v;
}

}  // namespace spindle
