#pragma once

#include <glm/vec2.hpp>

namespace spindle {

// An axis-aligned 2D box; the sponge tests its reach against profile groups with it.
struct BoundingBox {
  // Grown on every side by the constructor so that a flat run of points still has an area.
  static constexpr float kMargin = 0.01f;

  glm::vec2 pointA{0.0f};  // lower-left corner
  glm::vec2 pointB{0.0f};  // upper-right corner

  BoundingBox() = default;
  // The box around p1 and p2 in any order, grown by kMargin.
  BoundingBox(glm::vec2 p1, glm::vec2 p2);

  // p1 must be the lower-left and p2 the upper-right corner: they are not reordered.
  void SetPoints(glm::vec2 p1, glm::vec2 p2, float bias);
  void SetPointNoBias(glm::vec2 p1, glm::vec2 p2);

  // Boxes that only touch overlap.
  bool Overlap(const BoundingBox& other) const;
};

}  // namespace spindle
