#pragma once

#include <span>
#include <vector>

#include <glm/vec2.hpp>

namespace platform {

// Ramer–Douglas–Peucker simplification of an open polyline: the indices of the points kept,
// ascending. The first and the last point are always kept (one index for a single point,
// none for none); a point between two kept ones is kept when it lies more than `tolerance`
// from the segment joining them (from the point, when both are the same).
std::vector<int> SimplifyLine(std::span<const glm::vec2> points, float tolerance);

}  // namespace platform
