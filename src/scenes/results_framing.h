#pragma once

#include <glm/vec3.hpp>

#include "platform/ui/ui_rect.h"

namespace platform {
class Camera;
}

namespace spindle {

// Where the results stand the finished piece (at `position`) and its pattern (mirrored, at
// -x): upright, side by side, scaled by `scale`.
struct ResultsFraming {
  glm::vec3 position{0.0f};
  float scale = 1;
};

// Frames the two pieces of `length` and `radius` (world units, at scale 1) in the free band of
// the screen: below `topBar` (the bar's controls) and above `card` (the top of what the results
// show under the pieces), right of `leftColumn` (what hangs under the bar's left end) and as
// far from the lathe's middle on the other side, all in screen pixels. As large as the band
// lets them be, and never larger than `largest`.
ResultsFraming FrameResults(const platform::Camera& camera, const platform::UiRect& topBar,
                            const platform::UiRect& leftColumn, const platform::UiRect& card,
                            float length, float radius, float largest);

}  // namespace spindle
