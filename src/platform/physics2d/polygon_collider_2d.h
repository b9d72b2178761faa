#pragma once

#include <span>
#include <vector>

#include "platform/physics2d/collider_2d.h"

namespace platform {

// A convex outline (any number of points, either winding; the physics shape is cut into
// pieces of at most eight vertices). A non-convex, degenerate or non-finite outline gets no
// physics shape and an error in the log naming the object.
class PolygonCollider2D final : public Collider2D {
 public:
  PolygonCollider2D() = default;
  PolygonCollider2D(const PolygonCollider2D& other) = default;

  const std::vector<glm::vec2>& points() const { return points_; }
  // Replaces the outline; the physics shape follows before the next step. Setting the same
  // points again costs a comparison and nothing else.
  void SetPoints(std::span<const glm::vec2> points);

 private:
  void GetShape(physics2d_detail::ShapeSource& out) const override;
  const char* typeName() const override { return "PolygonCollider2D"; }

  std::vector<glm::vec2> points_;
};

}  // namespace platform
