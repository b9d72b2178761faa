#include "platform/geometry/line_simplification.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace platform {
namespace {

// Squared distance from p to the segment a–b.
float SquaredDistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  const float t = length2 > 0 ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
  const glm::vec2 d = p - (a + ab * t);
  return glm::dot(d, d);
}

}  // namespace

std::vector<int> SimplifyLine(std::span<const glm::vec2> points, float tolerance) {
  const int count = static_cast<int>(points.size());
  if (count == 0) return {};
  if (count == 1) return {0};
  std::vector<char> keep(points.size(), 0);
  keep.front() = keep.back() = 1;
  const float tolerance2 = tolerance * tolerance;
  // An explicit stack of spans still to split: carved profiles of thousands of points would
  // recurse that deep on a smooth curve.
  struct Span {
    int first, last;
  };
  std::vector<Span> pending{{0, count - 1}};
  while (!pending.empty()) {
    const Span span = pending.back();
    pending.pop_back();
    float farthest2 = -1;
    int farthest = -1;
    for (int i = span.first + 1; i < span.last; ++i) {
      const float d2 = SquaredDistanceToSegment(points[i], points[span.first], points[span.last]);
      if (d2 > farthest2) {
        farthest2 = d2;
        farthest = i;
      }
    }
    if (farthest < 0 || farthest2 <= tolerance2) continue;
    keep[static_cast<size_t>(farthest)] = 1;
    pending.push_back({span.first, farthest});
    pending.push_back({farthest, span.last});
  }
  std::vector<int> kept;
  for (int i = 0; i < count; ++i)
    if (keep[static_cast<size_t>(i)]) kept.push_back(i);
  return kept;
}

}  // namespace platform
