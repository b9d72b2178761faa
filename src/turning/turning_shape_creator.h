#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/scene/component.h"

namespace spindle {

// Writes the outline of a round-nosed chisel into the polygon collider of its object every
// frame: a rectangle of `width` from y = 0 up to `height`, topped by a half disc.
class TurningShapeCreator : public platform::Component {
 public:
  glm::vec2 offset{0.0f};
  int segment = 8;  // arc steps, at least 1
  float width = 1;
  float height = 1;

  // The outline, counter-clockwise: the half circle from right to left, then the two base
  // corners (which do not include `offset`).
  std::vector<glm::vec2> Outline() const { return Outline(offset, segment, width, height); }
  static std::vector<glm::vec2> Outline(glm::vec2 offset, int segment, float width, float height);

 protected:
  void Update() override;
};

}  // namespace spindle
