#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace spindle {

// The target pattern of the state-machine level driver: the upper profile as a polyline with
// an offset and a scale. It supplies the flat band mesh shown on the pattern projections and
// the points the threshold accuracy compares the carved profile with.
class PatternShape : public platform::Component {
 public:
  // The pattern of `engine`'s level in progress of the state-machine driver (set by its level
  // loader at every level start); empty when there is none.
  static platform::Ref<PatternShape>& Current(platform::Engine& engine);

  glm::vec2 offset{0.0f};  // added to every point after scaling
  glm::vec2 scale{1.0f};   // multiplies every point, per axis
  // The upper profile, by strictly increasing x; y is the radius. Scene data.
  std::vector<glm::vec2> points;

  // `points` scaled, then offset; a new list of the same length.
  std::vector<glm::vec2> TransformedPoints() const;

  // The band between the transformed profile and its mirror image about the x axis: vertex 2i
  // on the profile, 2i + 1 mirrored below it, two triangles per pair of neighbouring points.
  // No normals or texture coordinates.
  static std::shared_ptr<platform::Mesh> BuildMeshFromShape(const PatternShape& shape);
};

}  // namespace spindle
