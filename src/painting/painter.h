#pragma once

#include <memory>

#include "platform/render/color.h"
#include "platform/render/texture2d.h"
#include "platform/scene/component.h"

namespace spindle {

// The brush: what the painting controller stamps, and what the pickers choose.
class Painter : public platform::Component {
 public:
  // Side of the square brush on screen, in pixels.
  float brushSize = 50;
  // Tint of the brush image: the chosen colour, or the decal tint in decal mode.
  platform::Color color{0, 0, 0, 0};
  // The colour brush in colour mode, the chosen decal's image in decal mode.
  std::shared_ptr<platform::Texture2D> brushTexture;

  void SetColor(platform::Color value) { color = value; }
  void SetTexture(std::shared_ptr<platform::Texture2D> texture) {
    brushTexture = std::move(texture);
  }
};

}  // namespace spindle
