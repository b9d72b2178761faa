#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/mesh.h"
#include "platform/scene/component.h"
#include "turning/span_change.h"

namespace spindle {

class WoodShapeController;

// Keeps the flat silhouette of the piece (its profile mirrored about the axis), shown beside
// the target pattern during the Turn stage, up to date: a change rewrites the points it touched.
// It is drawn a few times smaller than the piece, so that a carved profile has many points to
// a pixel there: the main camera draws the runs of them that lie along one line as one band.
class TurningMeshProjectionBuilder : public platform::Component {
 public:
  platform::Ref<WoodShapeController> controller;  // scene data
  std::shared_ptr<platform::Mesh> mesh;

  // Brings `mesh` up to `controller`'s current profile.
  void UpdateMesh();

  // Writes the lighter triangles of a silhouette mesh laid out as this builder lays it out:
  // runs of points that lie within `tolerance` of the straight line between the run's ends are
  // drawn as one band.
  static void WriteLod(platform::Mesh& mesh, float tolerance);

 protected:
  void VisitRefs(platform::RefVisitor& visit) override { visit(controller); }
  void Start() override;
  void OnDestroy() override;
  // The lighter triangles for the main camera, after the frame's cuts.
  void LateUpdate() override;

 private:
  // For a profile that differs from the one of the last update by `change`.
  void UpdateMesh(SpanChange change);

  int subscription_ = 0;
  std::vector<glm::vec2> profile_;  // as of the last update
  glm::vec2 basePos_{0.0f};
  uint64_t lodVersion_ = 0;  // the mesh's version the lighter triangles were made for
  float lodPixel_ = 0;       // and the size of a pixel on the silhouette
};

}  // namespace spindle
