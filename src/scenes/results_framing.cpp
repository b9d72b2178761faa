#include "scenes/results_framing.h"

#include <algorithm>

#include "presentation/lathe_plane.h"

namespace spindle {

ResultsFraming FrameResults(const platform::Camera& camera, const platform::UiRect& topBar,
                            const platform::UiRect& leftColumn, const platform::UiRect& card,
                            float length, float radius, float largest) {
  // A breath of space between the pieces and what frames them, in pixels.
  constexpr float kMargin = 10;
  const float top = topBar.min.y - kMargin, bottom = card.max().y + kMargin;
  // The band in the lathe's plane: pixels map linearly onto it (the camera is orthographic).
  const glm::vec2 high = lathe_plane::FromScreen(camera, {leftColumn.max().x + kMargin, top});
  const glm::vec2 low = lathe_plane::FromScreen(camera, {leftColumn.max().x, bottom});
  ResultsFraming framing;
  framing.scale = std::clamp((high.y - low.y) / length, 0.0f, largest);
  // The pattern's side just clear of the left column, the piece mirroring it about the lathe's
  // middle, x = 0 (the pattern stands at -x); never closer together than side by side.
  const float side = radius * framing.scale;
  framing.position = {std::max(-high.x - side, side), (high.y + low.y) / 2, 0};
  return framing;
}

}  // namespace spindle
