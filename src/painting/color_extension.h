#pragma once

#include "painting/color4b.h"
#include "platform/render/color.h"

namespace spindle {

// Conversions between byte and float colours.
struct ColorExtension {
  // Each byte over 255.
  static platform::Color ToColor4F(Color4B color);
  // Each channel times 255, truncated toward zero, its low 8 bits kept: 1.0 gives 255, and an
  // out-of-range channel wraps rather than clamps.
  static Color4B ToColor4B(platform::Color color);
};

}  // namespace spindle
