#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace spindle {

class WoodShapeController;

// Rebuilds the turned piece on the wood's object after every change of its shape: the
// profile revolved about the lathe axis, with caps, creased corners and the texture layout
// the painter paints into.
class TurningMeshBuilder : public platform::Component {
 public:
  // One ring of the mesh.
  struct EdgeVertexProp {
    glm::vec2 baseNormal;  // outward profile normal at the ring (not necessarily unit length)
    int edgeIndex;         // the profile point the ring is built on
    int skip;  // 1 for the second ring of a creased corner, not joined to the one before
  };

  platform::Ref<WoodShapeController> controller;
  std::shared_ptr<platform::Mesh> mesh;
  float width = 1;
  float height = 1;
  int circumferenceSegmentCount = 50;

  // Clears `mesh` and fills it with the piece turned from `profile` (points with x along the
  // axis and y the radius, ordered by x); `basePos` is the axis position in the profile plane.
  // A profile of fewer than 2 points leaves the mesh empty.
  static void BuildMesh(platform::Mesh& mesh, const std::vector<glm::vec2>& profile,
                        glm::vec2 basePos, float width, float height,
                        int circumferenceSegmentCount);

 protected:
  void VisitRefs(platform::RefVisitor& visit) override { visit(controller); }
  void Awake() override;

 private:
  void UpdateMesh();
};

}  // namespace spindle
