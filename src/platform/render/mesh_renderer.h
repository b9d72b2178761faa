#pragma once

#include <memory>

#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace platform {

// Draws its object's mesh with a material shared with other renderers.
class MeshRenderer : public Component {
 public:
  std::shared_ptr<Material> sharedMaterial;
};

}  // namespace platform
