#include "platform/physics2d/edge_collider_2d.h"

#include "platform/physics2d/world_state_2d.h"

namespace platform {

void EdgeCollider2D::SetPoints(std::span<const glm::vec2> points) {
  points_.assign(points.begin(), points.end());  // reuses the list's storage
  MarkShapeChanged();
}

void EdgeCollider2D::GetShape(physics2d_detail::ShapeSource& out) const {
  out.kind = physics2d_detail::ShapeSource::Kind::kChain;
  out.points.resize(points_.size());
  for (size_t i = 0; i < points_.size(); ++i) out.points[i] = points_[i] + offset;
}

}  // namespace platform
