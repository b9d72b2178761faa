/*
 * Builds axis-aligned boxes from two corners and finds whether two of them meet by looking for a
 * gap on either axis.
 */
#include "turning/bounding_box.h"

#include <glm/common.hpp>

namespace spindle {

// Equal points still give a box about 0.02 wide and high.
BoundingBox::BoundingBox(glm::vec2 p1, glm::vec2 p2)
    : pointA(glm::min(p1, p2) - kMargin), pointB(glm::max(p1, p2) + kMargin) {}

void BoundingBox::SetPoints(glm::vec2 p1, glm::vec2 p2, float bias) {
  pointA = p1 - bias;
  pointB = p2 + bias;
}

void BoundingBox::SetPointNoBias(glm::vec2 p1, glm::vec2 p2) {
  pointA = p1;
  pointB = p2;
}

bool BoundingBox::Overlap(const BoundingBox& other) const {
  return !(other.pointA.x > pointB.x || other.pointB.x < pointA.x || other.pointB.y < pointA.y ||
           other.pointA.y > pointB.y);
}

}  // namespace spindle
