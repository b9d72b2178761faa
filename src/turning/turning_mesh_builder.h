#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/mesh.h"
#include "platform/scene/component.h"
#include "turning/lathe_mesh_writer.h"
#include "turning/span_change.h"

namespace spindle {

class WoodShapeController;

// Keeps the turned piece on the wood's object up to date after every change of its shape:
// the profile revolved about the lathe axis, with caps, creased corners and the texture
// layout the painter paints into. A change rewrites the rings it touched, not the piece.
class TurningMeshBuilder : public platform::Component {
 public:
  using EdgeVertexProp = LatheRing;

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
  // The lighter triangles for the main camera, after the frame's cuts.
  void LateUpdate() override;

 private:
  // Brings `mesh` up to the controller's profile.
  void UpdateMesh();

  std::optional<LatheMeshWriter> writer_;
  std::vector<glm::vec2> profile_;  // as of the last update
  uint64_t lodVersion_ = 0;          // the mesh's version the lighter triangles were made for
  float lodPixel_ = 0;               // and the size of a pixel on the piece
};

}  // namespace spindle
