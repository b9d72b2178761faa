/*
 * Recomputes the outline from the current fields on every update and keeps no copy, so an edited
 * field reaches the collider by the next one; an object without a collider is passed over.
 */
#include "turning/turning_shape_creator.h"

#include <cmath>

#include "platform/physics2d/physics_2d.h"
#include "platform/scene/game_object.h"

namespace spindle {

std::vector<glm::vec2> TurningShapeCreator::Outline(glm::vec2 offset, int segment, float width,
                                                    float height) {
  std::vector<glm::vec2> points;
  points.reserve(static_cast<size_t>(segment) + 3);
  const float radius = width / 2;
  for (int i = 0; i <= segment; ++i) {
    // With segment = 8 each step is 22.5°, so i = 4 gives the tip at height + radius above the
    // offset.
    const float phi = 180.0f / static_cast<float>(segment) * static_cast<float>(i) * 0.017453292f;
    points.emplace_back(radius * std::cos(phi) + offset.x,
                        radius * std::sin(phi) + height + offset.y);
  }
  points.emplace_back(-radius, 0.0f);
  points.emplace_back(radius, 0.0f);
  return points;
}

void TurningShapeCreator::Update() {
  if (auto* collider = gameObject().GetComponent<platform::PolygonCollider2D>())
    collider->SetPoints(Outline());
}

}  // namespace spindle
