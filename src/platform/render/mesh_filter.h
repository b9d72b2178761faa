#pragma once

#include <memory>

#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace platform {

// Holds the mesh that a MeshRenderer on the same object draws. Copies share the mesh.
class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> sharedMesh;
};

}  // namespace platform
