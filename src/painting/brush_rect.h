#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace spindle {

// Where a brush lands on screen, in viewport units (0 to 1, origin bottom-left).
struct BrushRect {
  // (x, y, width, height): the square of the brush's full size centred on the pointer, even
  // where it runs off the screen, so the image is never squeezed at an edge.
  glm::vec4 rect{0.0f};
  // (min x, min y, max x, max y): the rect cut to the screen.
  glm::vec4 clamp{0.0f};
};

// The brush of `size` pixels centred on `pointer` (pixels from the bottom-left) on a screen of
// `screen` pixels.
BrushRect BrushRectAt(glm::vec2 pointer, float size, glm::vec2 screen);

}  // namespace spindle
