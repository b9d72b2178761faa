#include "platform/physics2d/polygon_collider_2d.h"

#include <algorithm>

#include "platform/physics2d/world_state_2d.h"

namespace platform {

void PolygonCollider2D::SetPoints(std::span<const glm::vec2> points) {
  // Outlines generated every frame are mostly the same as before: rebuild only on a change.
  if (std::equal(points.begin(), points.end(), points_.begin(), points_.end())) return;
  points_.assign(points.begin(), points.end());
  MarkShapeChanged();
}

void PolygonCollider2D::GetShape(physics2d_detail::ShapeSource& out) const {
  out.kind = physics2d_detail::ShapeSource::Kind::kConvex;
  out.points.resize(points_.size());
  for (size_t i = 0; i < points_.size(); ++i) out.points[i] = points_[i] + offset;
}

}  // namespace platform
