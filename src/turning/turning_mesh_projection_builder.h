#pragma once

#include <memory>

#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace spindle {

class WoodShapeController;

// Rebuilds the flat silhouette of the piece (its profile mirrored about the axis), shown beside
// the target pattern during the Turn stage.
class TurningMeshProjectionBuilder : public platform::Component {
 public:
  platform::Ref<WoodShapeController> controller;  // scene data
  std::shared_ptr<platform::Mesh> mesh;

  // Rewrites `mesh` as the silhouette of `controller`'s current profile.
  void UpdateMesh();

 protected:
  void VisitRefs(platform::RefVisitor& visit) override { visit(controller); }
  void Start() override;
  void OnDestroy() override;

 private:
  int subscription_ = 0;
};

}  // namespace spindle
