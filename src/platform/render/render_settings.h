#pragma once

#include "platform/render/color.h"

namespace platform {

// A scene's lighting settings, read by the lit shaders when that scene is drawn.
struct RenderSettings {
  Color ambientLight{0.36f, 0.35f, 0.38f, 1};
};

}  // namespace platform
