/*
 * Gives the rectangle as four counter-clockwise corners, size (2, 1) reaching from (-1, -0.5) to
 * (1, 0.5) around the offset, and records that size for ShapeFieldsChanged.
 */
#include "platform/physics2d/box_collider_2d.h"

#include "platform/physics2d/world_state_2d.h"

namespace platform {

void BoxCollider2D::GetShape(physics2d_detail::ShapeSource& out) const {
  builtSize_ = size;
  const glm::vec2 h = size * 0.5f;
  out.kind = physics2d_detail::ShapeSource::Kind::kConvex;
  out.points = {offset + glm::vec2(-h.x, -h.y), offset + glm::vec2(h.x, -h.y),
                offset + glm::vec2(h.x, h.y), offset + glm::vec2(-h.x, h.y)};
}

}  // namespace platform
