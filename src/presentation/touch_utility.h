#pragma once

#include "platform/input/input.h"

namespace spindle {

// Touch helpers of every touch-driven tool.
class TouchUtility {
 public:
  // The global touch switch; nothing in the game turns it off.
  static bool Enabled() { return enabled; }
  static void SetEnabled(bool value) { enabled = value; }
  static int TouchCount();
  static const platform::Touch& GetTouch(int index);
  // True when finger `fingerId` is over a user-interface widget.
  static bool TouchedUI(int fingerId);

 private:
  static inline bool enabled = true;
};

}  // namespace spindle
