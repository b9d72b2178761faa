#pragma once

#include "platform/gl/gl_shaders.h"

namespace platform::gl {

// "Spindle/UVSpacePaint": paints a brush into a texture laid out by a mesh's texture
// coordinates. Pass 0 draws the mesh at its first texture channel, the part "_UVRegion" of the
// layout (x, y, width, height in texture units) over the viewport; for
// each covered texel it writes "_MainTex" at that texel with the brush laid over it where the
// surface point, seen through "_PMatrix" × "_MVMatrix", lies inside "_BrushUVClamp" and faces
// the camera. The brush is "_BrushTex" sampled across "_BrushUVRect" (x, y, width, height in
// viewport units) and tinted by "_BrushColor". The headless backend draws the same pass on the
// processor (platform/render/uv_space_paint.h): a change here is made there too.
ShaderSource UvSpacePaintShader();

}  // namespace platform::gl
