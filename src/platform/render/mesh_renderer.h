#pragma once

#include "platform/render/renderer.h"

namespace platform {

// Draws the mesh of its object's MeshFilter with a material shared with other renderers,
// through every renderer pass of the material's shader.
class MeshRenderer : public Renderer {};

}  // namespace platform
