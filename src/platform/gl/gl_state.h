#pragma once

#include "platform/gl/gl_shaders.h"
#include "platform/render/color.h"

namespace platform::gl {

// Sets blending, depth and culling for a pass. `flippedWinding` is for cube faces, which are
// drawn upside down (cube maps read their faces top row first), turning the winding around.
void ApplyPassState(const ShaderPassSource& state, bool flippedWinding);
// What the user interface draws with: alpha blending, no depth, no culling.
void ApplyUiState();
// Clears the whole of the bound framebuffer, whatever masks the last pass left.
void ClearTarget(bool color, bool depth, Color value);

}  // namespace platform::gl
