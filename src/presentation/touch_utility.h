#pragma once

#include "platform/input/input.h"

namespace platform {
class Engine;
}

namespace spindle {

// Touch helpers of every touch-driven tool, on the touches of one engine.
class TouchUtility {
 public:
  // The engine's touch switch; nothing in the game turns it off.
  static bool Enabled(platform::Engine& engine);
  static void SetEnabled(platform::Engine& engine, bool value);
  static int TouchCount(platform::Engine& engine);
  static const platform::Touch& GetTouch(platform::Engine& engine, int index);
  // True when finger `fingerId` is over a user-interface widget.
  static bool TouchedUI(platform::Engine& engine, int fingerId);
};

}  // namespace spindle
