#pragma once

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
class TurningMeshProjectionBuilder : public platform::Component {
 public:
  platform::Ref<WoodShapeController> controller;  // scene data
  std::shared_ptr<platform::Mesh> mesh;

  // Brings `mesh` up to `controller`'s current profile.
  void UpdateMesh();

 protected:
  void VisitRefs(platform::RefVisitor& visit) override { visit(controller); }
  void Start() override;
  void OnDestroy() override;

 private:
  // For a profile that differs from the one of the last update by `change`.
  void UpdateMesh(SpanChange change);

  int subscription_ = 0;
  std::vector<glm::vec2> profile_;  // as of the last update
  glm::vec2 basePos_{0.0f};
};

}  // namespace spindle
