#pragma once

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace platform {
class Mesh;
}  // namespace platform

namespace spindle {

// A rectangle of texels, from the bottom-left.
struct TexelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};

// The texels of a square texture of `size` laid out by `mesh`'s first texture channel that a
// brush cut to `clamp` (min x, min y, max x, max y in viewport units) can reach: those of the
// triangles that face the camera and reach into the clamp on screen, seen through
// `projection` × `modelView`, with a texel to spare. A stamp draws and copies only these, a
// small fraction of the whole texture. Two rectangles that never overlap (either may be
// empty), one for each half of the layout: a brush across the seam where the side's layout
// wraps around reaches both of its ends. `scratch` holds per-vertex work between calls.
std::array<TexelRect, 2> StampRegion(const platform::Mesh& mesh, const glm::mat4& projection,
                                     const glm::mat4& modelView, glm::vec4 clamp, int size,
                                     std::vector<glm::vec4>& scratch);

}  // namespace spindle
