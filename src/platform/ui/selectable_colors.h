#pragma once

#include "platform/render/color.h"

namespace platform {

// The tints a control puts on its target graphic in each of its states (multiplied into the
// graphic's own colour).
struct ColorBlock {
  Color normal = Color::White();
  Color pressed = {0.78f, 0.78f, 0.78f, 1};
  Color disabled = {0.78f, 0.78f, 0.78f, 0.5f};
};

}  // namespace platform
