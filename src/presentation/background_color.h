#pragma once

#include <vector>

#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace spindle {

// Gives the scene background a new pair of colours at every level start.
class BackgroundColor : public platform::Component {
 public:
  struct ColorPair {
    platform::Color lightColor = platform::Color::White();
    platform::Color darkColor = platform::Color::White();
  };

  // Scene data; must hold at least one pair.
  std::vector<ColorPair> colorCache;

  // Sets "_LightColor" and "_DarkColor" of the background's shared material to the pair of
  // the current level.
  void ChangeColor();
};

}  // namespace spindle
