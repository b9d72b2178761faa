#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

class Material;
class Mesh;

// RGBA8 texels, rows from the bottom up, as a render texture or an image holds them; `rgba`
// null reads as transparent black (a sampler with nothing bound, as the GL pass defaults).
struct TexelImage {
  const uint8_t* rgba = nullptr;
  int width = 0, height = 0;
  bool bilinear = true;
  bool repeat = false;
};

// The target of a draw: its texels and the viewport (pixels from the bottom-left).
struct TexelTarget {
  uint8_t* rgba = nullptr;
  int width = 0, height = 0;
  int viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;
};

// The shader whose pass 0 the processor can draw: a device with no pixels of its own (the
// headless backend) still paints, so that the paint of a run without a screen can be saved.
inline constexpr std::string_view kUvSpacePaintShader = "Spindle/UVSpacePaint";

// Pass 0 of kUvSpacePaintShader drawn on the processor, as the GL pass draws it on the device
// (platform/gl/uv_space_shader.cpp): `mesh` unwrapped onto the part "_UVRegion" of its layout
// that the viewport covers; each covered texel becomes the texel of `paint` ("_MainTex") at the
// same place with the brush `brush` ("_BrushTex", sampled across "_BrushUVRect", tinted by
// "_BrushColor") laid over it where the surface point, seen through "_PMatrix" × "_MVMatrix",
// faces the camera and lies inside "_BrushUVClamp". Texel centres inside a triangle are
// covered (edges included: a texel drawn twice gets the same value).
void DrawUvSpacePaint(const Mesh& mesh, const Material& material, const TexelImage& paint,
                      const TexelImage& brush, TexelTarget& target);

}  // namespace platform
