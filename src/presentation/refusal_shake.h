#pragma once

namespace platform {
class RectTransform;
}

namespace spindle {

// Shakes `widget` from side to side for a moment and leaves it where it was: the tap was
// heard, and what it asks for cannot be done. A shake over a running one starts it afresh.
void ShakeRefused(platform::RectTransform& widget);

}  // namespace spindle
