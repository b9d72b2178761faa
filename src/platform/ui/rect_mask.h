#pragma once

#include "platform/scene/component.h"

namespace platform {

// Clips the drawing and the touches of everything under its object to its object's rect (a
// scroll view's viewport). Nested masks clip to their overlap.
class RectMask : public Component {};

}  // namespace platform
