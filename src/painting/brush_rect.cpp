/*
 * Turns a square pixel brush into full and screen-cut rectangles, as fractions of the screen.
 */
#include "painting/brush_rect.h"

#include <algorithm>

namespace spindle {

BrushRect BrushRectAt(glm::vec2 pointer, float size, glm::vec2 screen) {
  const float x0 = (pointer.x - size / 2) / screen.x;
  const float y0 = (pointer.y - size / 2) / screen.y;
  const float w = size / screen.x;
  const float h = size / screen.y;
  // A 50-pixel brush at x 10 on a 1000-pixel screen starts at -0.015 and is cut to 0 through
  // 0.035.
  return {{x0, y0, w, h},
          {std::max(0.0f, x0), std::max(0.0f, y0), std::min(1.0f, x0 + w), std::min(1.0f, y0 + h)}};
}

}  // namespace spindle
